// The entry line's template commands: Ctrl+M (and F2 in the date or label field) lets the user choose a
// template in the compact choice or the full list, whichever the document's entry options put first,
// switching between them, and applies the chosen one; the document command shows the full list to
// define the templates.
#pragma once

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;

// True when a template was chosen and applied.
bool ChoisitModele(CVedrinDoc& doc, CVedrinWdoDown& line);
// The template list in definition mode.
void DefinitModeles(CVedrinDoc& doc);

}  // namespace ventry
