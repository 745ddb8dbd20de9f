// What a column of the shown presentation is, as the view, the entry line, the header band and the
// search ask it: its descriptor (display type, search kind, entry field, minimum width, border, flags,
// entry-line edit id and help text), its title and the number of columns the title covers, and whether
// it is too narrow to show text. Computed on every call from the shown kind and its parameter blocks.
#pragma once

#include <cstdint>
#include <string>

class CVedrinDoc;

namespace pres {

// Display types of a column.
inline constexpr int kTypeTexte = 1;
inline constexpr int kTypeCompte = 2;
inline constexpr int kTypeMontant = 3;
inline constexpr int kTypeSolde = 4;
inline constexpr int kTypePeriode = 5;
inline constexpr int kTypeDate = 6;
inline constexpr int kTypeStatut = 7;   // a letter drawn as an icon
inline constexpr int kTypeCategorie = 8;
inline constexpr int kTypeGenre = 9;
inline constexpr int kTypeChoixTVA = 10;

// A column is narrow (shows no text) at this width in thousandths or below.
inline constexpr int kColonneEtroite = 20;

struct ColonneInfo {
    std::int32_t type = kTypeTexte;
    std::int32_t recherche = 0;     // search kind, -1 none
    std::int32_t champ = 0;         // entry field shown (journal and extract)
    std::int32_t reserve1 = 0;
    std::int32_t reserve2 = 0;
    std::int32_t largeurMin = 40;   // thousandths
    std::int32_t bordure = 1;       // right border: 1 thin, 2 strong
    std::uint8_t saisie = 0;        // edited in the entry line
    std::uint8_t reductible = 0;    // the band lets the user narrow it to 6 thousandths
    std::uint8_t deborde = 0;       // the cell on its left may run into it
    std::uint8_t libre = 0;
    std::int32_t editId = -1;       // entry-line edit id 101 to 135, -1 none
    std::int32_t aide = -1;         // help text string id, -1 none
};

// The descriptor of a column of the shown presentation; the initial one beyond the kind's table.
ColonneInfo GetColumnInfo(const CVedrinDoc& doc, int column);

// The extract's value columns start at 4; the standard ones are debit, credit and balance. A custom
// column definition (or the reconciliation aid) chooses its own; the leading column comes first when
// the definition holds it.
bool ExtraitPersonnalise(const CVedrinDoc& doc);
bool ExtraitColonneTete(const CVedrinDoc& doc);

// The string id of logical title column b of the shown kind; 0 when the kind has no such title.
int GetColumnTitleId(const CVedrinDoc& doc, int b);
// The title of a column and the number of columns it covers: -1 for a column covered by the title on
// its left (the title is then empty), else 1 to 3.
std::string GetColumnTitle(const CVedrinDoc& doc, int column, int& span);
// A title of the shown presentation runs on two lines: a line break, or a backslash and an n, after
// its first character.
bool HaveMultiLineTitles(const CVedrinDoc& doc);

// The entry-line edit id of a column (0 for the custom extract's columns 0 to 3, -1 none), and the
// column an entry-line field edits (-1 none).
int GetColumnEditId(const CVedrinDoc& doc, int column);
int GetColumnForEditId(const CVedrinDoc& doc, int editId);

// Position[column + extra + 1] - position[column] is at most 20 thousandths (false outside the row).
bool IsColumnNarrow(const CVedrinDoc& doc, int column, int extra = 0);

}  // namespace pres
