// A change of the number of decimals of amounts or quantities: the stored integers count units of
// the last decimal, so keeping the values means rescaling every stored amount by a power of ten.
// Every product is tested before anything changes: a rescale that would overflow is refused and the
// books stay as they were.
#pragma once

#include <cstdint>
#include <string>

class CVedrinDoc;

inline constexpr int kReponseOui = 6;  // the message box's "Yes"

// Multiplies (multiply set) or divides, truncating toward zero, every stored amount, or with
// quantities every entry quantity, by factor. 0, or 41404 when a product would overflow (nothing
// changed). Pre-entered entries and absent quantities or bounds keep their values.
int AjusteMontants(CVedrinDoc& doc, std::int32_t factor, bool multiply, bool quantities);
// The count of decimals of amounts (of quantities) goes from oldCount to newCount; with the answer
// "Yes" the stored values are rescaled to keep their meaning. The format takes the new count unless
// the rescale is refused. 0, or 41404 (format and books unchanged).
int ChangeNbDecimalesMontants(CVedrinDoc& doc, int oldCount, int newCount, int answer);
int ChangeNbDecimalesQuantites(CVedrinDoc& doc, int oldCount, int newCount, int answer);
// The question asked when the count of decimals of amounts (of quantities) changes: whether the
// stored values are rescaled, and what "No" does to them.
std::string QuestionNbDecimales(int oldCount, int newCount, bool quantities);
