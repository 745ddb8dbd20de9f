// The names of the presentation kinds as lists of presentations show them, in the normal and the
// municipal mode, and the display text of a cost-centre code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;

namespace pres {

// A row of the presentation table of the running mode.
struct PresentationNom {
    int kind;
    int stringId;       // its name is the string's first line
    int command;        // the main window's command whose image the lists show
};
// The table of the running mode (normal or municipal), in list order.
const std::vector<PresentationNom>& PresentationTable();

// The name of a kind (the first line of its string) and its command; an empty name and command 0 for a
// kind that is not in the table.
std::string GetPresentationNom(int kind, int* command = nullptr);

// One item of a presentation list: its text and its data.
struct PresentationItem {
    std::string texte;
    int data;           // the kind; -1 and -2 the extra texts, -3 the external municipal tables
};
// The presentation list: the mode's table, the first extra text at position 0 and the second at
// position 1 when not empty, "<Tableaux MCH2 externes>" in the municipal mode when asked. selected
// receives the item of the shown kind (11 shows as 12, 24 as 14), the first item when none matches.
std::vector<PresentationItem> FillPresentationList(const CVedrinDoc& doc, const std::string& first,
                                                   const std::string& second, bool externalTables, int& selected);

// The text of a cost-centre code: empty for 0; a manual distribution is "(Manuel)" in the short form,
// else "(Manuel,n)" with its number of distribution lines; any other code its name.
std::string GetCentreTexte(CVedrinDoc& doc, std::uint16_t code, bool shortForm);

}  // namespace pres
