// What a new file keeps of its model's content: the example entries chosen by the VAT answers and
// moved into the new period, the journals those entries use, the VAT codes and texts in the file's
// language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CVedrinDoc;

namespace newfile {

inline constexpr const char* kProblemeExemples = "Probl\xE8me avec les exemples";

struct ContenuModele {
    std::int32_t debutModele = 0;   // the model's first day of the period, day number
    int sansTVA = 0;                // the file has no VAT (as the VAT set-up left it)
    bool exemples = false;          // example entries wanted
    std::string journalAvecTVA, journalSansTVA, journalAvecTVANew, journalSAN;  // key values
    bool analytique = false;        // cost accounting wanted
    bool codesAlternatifs = false;  // switch to the alternative VAT codes
    int langue = 0;                 // the chart language of the new file
    std::string nomPremierJournal;  // name given to the first journal, in that language
};

// The day of an example entry in the new period: the same day and month, moved by the whole months
// between the two starts when both start on the same day of the month (29 February becoming 28
// February in a common year), else by the days between them; a day after the period's last day
// becomes the day before the last. Day numbers.
std::int32_t DecaleDateExemple(std::int32_t day, std::int32_t modelStart, std::int32_t newStart, std::int32_t newEnd);

// Adapts the loaded model (the new period already set in the document). message shows a text to the
// user ("Problème avec les exemples" when the example journals are missing).
void AdaptModelContent(CVedrinDoc& doc, const ContenuModele& content, const std::function<void(const std::string&)>& message);

// Deletes every entry of every journal (their amounts leave the accounts) and starts the automatic
// document number again at 1.
void SupprimeToutesEcritures(CVedrinDoc& doc);

// Stores the analytics choice; without examples or analytics every cost centre goes.
void ApplyAnalytiqueChoice(CVedrinDoc& doc, bool examples, bool analytics);

}  // namespace newfile
