// The presentation settings a stored file or a favourite may carry out of range, brought back into
// range before a presentation is switched to, so that no builder reads a mode it has no layout for.
#pragma once

class CVedrinDoc;

namespace pres {

// The budget presentations' mode (0 to 4): a value above 4 becomes 4, a negative one 0.
void ClampPresentationOptions(CVedrinDoc& doc);

}  // namespace pres
