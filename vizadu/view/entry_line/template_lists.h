// What the two template choices share: the line each shows for a template, the filling of the list
// with the typed code as a filter or as a search, and the template of a line.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

class CEcritTemplate;
class CIDObList;
class CVedrinDoc;
namespace ui {
class Dialog;
class ListBox;
}

namespace ventry {

inline constexpr int kResultatAutreListe = 116;  // the user switches to the other template dialog

// The compact choice's parts: code, "Ctrl+" and the digit (empty without shortcut), label.
std::vector<std::string> PartiesChoixModele(const CEcritTemplate& modele);
// The full list's parts: code, shortcut, debit, credit, piece, label, the amount in the document's
// format (a blank for 0), centre.
std::vector<std::string> PartiesListeModele(const CVedrinDoc& doc, const CEcritTemplate& modele);
// One list line of the parts, each padded with blanks (in the list's font) so that it starts under its
// heading static; a part that reaches the next heading keeps one blank before it.
std::string LigneAlignee(const ui::Dialog& dialog, const ui::ListBox& list, const std::vector<std::string>& parts,
                         std::span<const int> headings);

// The code starts with the typed text, without regard to case and accents and after its own blanks.
bool CodeCommencePar(const std::string& code, const std::string& typed);
// Empties the list and adds the templates in list order (with filtrer and a typed text, only those
// whose code starts with it); with a typed text, selects the first line in sorted order that starts
// with it. Each line's item data is its template.
void RemplitListeModeles(ui::ListBox& list, const CIDObList& modeles, const std::string& typed, bool filtrer,
                         const std::function<std::string(const CEcritTemplate&)>& ligne);
// The template of a line; null for no line.
CEcritTemplate* ModeleDeLigne(const ui::ListBox& list, int index);

}  // namespace ventry
