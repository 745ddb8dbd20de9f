/*
 * Describes the columns of each presentation kind: type, search key, field, editability, whether
 * the column may narrow, border, edit id, and title. GetColumnInfo checks the column against
 * ColumnCount, which comes from the column positions, and dispatches by presentation kind to a
 * per-kind function. It then sets the last column's border to 2. Titles come from the stored grid
 * headings for grid-built presentations and from the value type for custom statements. Otherwise
 * TitreId gives a string id or a negative text code, which TitreTexte resolves. GetColumnTitle
 * computes spans from "*" titles, and GetColumnEditId and GetColumnForEditId map columns and edit
 * ids both ways.
 */
#include "vizadu/presentations/column_descriptors.h"

#include <algorithm>
#include <vector>

#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

// Titles without a string of their own: the text stands in the table instead of an id.
constexpr int kTitreHorodatage = -1;
// Negative so they never clash with string ids; GetColumnTitleId turns them into 0.
constexpr int kTitreNumero = -2;
constexpr int kTitreModeAnalyt = -3;
constexpr int kTitreAnneePrecedente = -4;

// The entry-line edit ids in column order of most kinds.
constexpr int kEditIds[20] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                              111, 112, 128, 129, 130, 131, 132, 133, 134, 135};

// The names of the extract's value types 0 to 18, "ME" standing for the foreign currency.
constexpr const char* kNomsTypesValeur[19] = {
    "D\xE9" "bit",  "Cr\xE9" "dit",     "Solde",     "D\xE9" "bit ME",  "Cr\xE9" "dit ME", "Solde ME", "Taux TVA",
    "Code TVA", "Net / TVA", "Brut / Net", "D\xE9" "bit Qty", "Cr\xE9" "dit Qty", "Solde Qty", "Change",
    "Analyt.", "D/C",       "D/C ME",    "Groupe",    "R\xE9" "f.",
};

// Either option adds journal columns, which shifts the later visible columns onto other table
// rows.
bool JournalOptions(const CVedrinDoc& doc)
{
    return doc.Reglages().defGen.optionTextFields != 0 || doc.Reglages().defGen.optionExtraColumns != 0;
}

struct Ligne {
    int type;
    int recherche;
    int champ;
    bool reductible;
    int bordure;
};

ColonneInfo Journal(const CVedrinDoc& doc, int c)
{
    static const Ligne table[12] = {
        {kTypeDate, 1, 1, false, 1},   {kTypeCompte, 2, 2, false, 1}, {kTypeCompte, 2, 3, false, 1},
        {kTypeTexte, 5, 6, true, 1},   {kTypeTexte, 3, 4, false, 1},  {kTypeMontant, 4, 5, false, 1},
        {kTypeStatut, -1, 0, true, 1}, {kTypeTexte, 7, 9, true, 1},   {kTypeMontant, 10, 13, true, 1},
        {kTypePeriode, -1, 12, true, 1}, {kTypeTexte, 6, 7, true, 1}, {kTypeTexte, 0, 8, true, 1},
    };
    const bool analytique = doc.IsAnalytique() != 0;
    // With the options on and outside analytic mode, visible columns from 7 move to table rows 10
    // and 11: column 7 maps to row 10, column 8 to row 11, and column 9 to 12, which gets a
    // default info.
    const int f = JournalOptions(doc) && !analytique && c >= 7 ? c + 3 : c;
    ColonneInfo info;
    if (f < 0 || f >= 12) return info;
    const Ligne& l = table[f];
    info.type = l.type;
    info.recherche = l.recherche;
    info.champ = l.champ;
    info.saisie = 1;
    info.reductible = l.reductible ? 1 : 0;
    // Row 10 takes its search key and field from the extra columns option; row 11's search key
    // depends on the text fields option.
    if (f == 10) {
        const bool extra = doc.Reglages().defGen.optionExtraColumns != 0;
        info.recherche = extra ? 11 : 6;
        info.champ = extra ? 15 : 7;
    }
    if (f == 11) info.recherche = doc.Reglages().defGen.optionTextFields != 0 ? 6 : 0;
    // The edit id is looked up from the visible column, not the table row.
    info.editId = GetColumnEditId(doc, c);
    return info;
}

ColonneInfo Plan(int c)
{
    static const Ligne table[11] = {
        {kTypeCompte, 2, 0, false, 1},    {kTypeTexte, 3, 0, false, 1},  {kTypeCategorie, -1, 0, false, 1},
        {kTypeGenre, -1, 0, true, 2},     {kTypeCompte, 9, 0, true, 1},  {kTypeChoixTVA, 8, 0, true, 2},
        {kTypeCompte, 9, 0, true, 1},     {kTypePeriode, -1, 0, true, 2}, {kTypeTexte, -1, 0, true, 1},
        {kTypeTexte, 7, 0, true, 1},      {kTypeTexte, -1, 0, true, 2},
    };
    ColonneInfo info;
    if (c < 0 || c >= 11) return info;
    const Ligne& l = table[c];
    info.type = l.type;
    info.recherche = l.recherche;
    info.bordure = l.bordure;
    info.saisie = 1;
    info.reductible = l.reductible ? 1 : 0;
    info.editId = kEditIds[c];
    return info;
}

// Columns 2 and 4 get a thin border and 3, 5 and 6 a thick one, which groups the balance amounts
// in pairs.
ColonneInfo Balance(int c)
{
    ColonneInfo info;
    switch (c) {
    case 0: info.type = kTypeCompte; info.recherche = 2; info.reductible = 1; break;
    case 1: info.recherche = 3; info.bordure = 2; break;
    case 2: case 3: case 4: case 5: case 6:
        info.type = kTypeSolde;
        info.recherche = 4;
        info.reductible = 1;
        info.bordure = c == 2 || c == 4 ? 1 : 2;
        break;
    default: break;
    }
    return info;
}

// The value type of the custom definition's value column i (the leading column first when shown).
int TypeValeurPersonnalise(const CVedrinDoc& doc, int i)
{
    const auto& o = const_cast<CVedrinDoc&>(doc).Params().compte.o;
    // The stored column count is clamped to 0 to 24; an index outside it gives -1.
    if (i < 0 || i >= std::clamp(o.m_nColonnes, 0, 24)) return -1;
    return o.m_Colonnes[static_cast<std::size_t>(i)];
}

ColonneInfo Extrait(const CVedrinDoc& doc, int c)
{
    ColonneInfo info;
    switch (c) {
    case 0: info.type = kTypeDate; info.recherche = 1; return info;
    case 1: info.type = kTypeCompte; info.recherche = 2; info.champ = 14; return info;
    case 2: info.recherche = 5; info.champ = 6; info.reductible = 1; return info;
    case 3: info.recherche = 3; info.champ = 4; info.bordure = 2; return info;
    default: break;
    }
    // Columns 0 to 3 return inside the switch, so only negative columns reach this return.
    if (c < 4) return info;
    // Every custom value column is an amount with search key 4; the value type then adjusts the
    // field, the search key or the type. Types 2, 5 and 12 keep no field, and any type above 18 is
    // a balance.
    if (ExtraitPersonnalise(doc)) {
        info.type = kTypeMontant;
        info.recherche = 4;
        const int type = TypeValeurPersonnalise(doc, c - 4);
        switch (type) {
        case 2: case 5: case 12: break;
        case 6: info.champ = 11; break;
        case 7: info.recherche = 8; info.champ = 10; break;
        case 8: case 9: case 13: info.type = kTypeSolde; break;
        case 10: case 11: info.champ = 13; break;
        case 14: info.recherche = 7; info.champ = 9; break;
        case 17: info.recherche = 6; info.champ = 7; break;
        case 18: info.recherche = 6; info.champ = 8; break;
        default:
            if (type > 18) info.type = kTypeSolde;
            else info.champ = 5;
            break;
        }
        return info;
    }
    // Without the leading column, the logical index is shifted by one, so visible column 4 reads
    // as logical 5.
    const int logique = ExtraitColonneTete(doc) ? c : c + 1;
    if (logique == 4) {
        info.type = kTypeSolde;
        info.recherche = 4;
    } else if (logique == 5 || logique == 6) {
        info.type = kTypeSolde;
        info.recherche = 4;
        info.champ = 5;
    } else if (logique == 7) {
        info.type = kTypeMontant;
        info.recherche = 4;
    }
    return info;
}

// Balance sheet and profit and loss: three or four columns per half around a gap, or one half.
ColonneInfo Etat(int row, int c)
{
    ColonneInfo info;
    // Layout rows 4 to 7 show two halves. Rows 6 and 7 have four columns per half, the others
    // three, and the column between the halves is a gap with a minimum width.
    const bool deuxMoities = row == 4 || row == 5 || row == 6 || row == 7;
    const int parMoitie = row == 6 || row == 7 ? 4 : 3;
    if (deuxMoities && c == parMoitie) {
        info.recherche = -1;
        info.bordure = 2;
        info.largeurMin = 22;
        return info;
    }
    // Columns after the gap restart from 0. For example, row 6 column 6 gives 6 − 4 − 1 = 1, and
    // row 4 column 5 gives 1.
    const int k = deuxMoities && c > parMoitie ? c - parMoitie - 1 : c;
    switch (k) {
    case 0: info.type = kTypeCompte; info.recherche = 2; info.reductible = 1; break;
    case 1: info.recherche = 3; break;
    case 2:
        info.type = kTypeMontant;
        info.recherche = 4;
        // In three-column halves the amount ends the half and takes the thick border; otherwise it
        // may narrow.
        if (parMoitie == 3 && deuxMoities) info.bordure = 2;
        else info.reductible = 1;
        break;
    case 3: info.type = kTypeSolde; info.recherche = 4; info.bordure = 2; break;
    default: break;
    }
    return info;
}

ColonneInfo Autre(int kind, int c)
{
    ColonneInfo info;
    const auto montant = [&info] {
        info.type = kTypeMontant;
        info.recherche = 4;
    };
    // Only kinds 9, 11, 13 and 15 are described here; any other kind gets a default info for every
    // column.
    switch (kind) {
    case 9:
        if (c == 0) { info.type = kTypeCompte; info.recherche = 2; }
        else if (c == 1) { info.recherche = 3; info.bordure = 2; }
        else if (c == 2) { info.recherche = -1; info.bordure = 2; }
        else if (c <= 7) montant();
        break;
    case 11:
        if (c == 0) { info.type = kTypeCompte; info.recherche = 2; }
        else if (c == 1) { info.recherche = 3; info.bordure = 2; }
        else montant();
        break;
    case 13:
        if (c == 0) info.recherche = 3;
        else if (c == 1) { info.recherche = 3; info.bordure = 2; }
        else montant();
        break;
    case 15:
        if (c == 0) { info.type = kTypeCompte; info.recherche = 2; }
        else if (c == 1) { info.recherche = 3; info.bordure = 2; }
        else if (c == 2 || c == 3 || c == 4) {
            info.type = kTypeSolde;
            info.recherche = 4;
            if (c == 3) info.bordure = 2;
        }
        break;
    default: break;
    }
    return info;
}

int ColumnCount(const CVedrinDoc& doc)
{
    const std::vector<std::int32_t> positions = GetColumnPositions(doc);
    // The positions include both edges, so n columns have n+1 positions; no positions means no
    // columns.
    return positions.empty() ? 0 : static_cast<int>(positions.size()) - 1;
}

std::string TitreTexte(int id)
{
    // Id 0 gives an empty title, the negative codes give fixed texts, and other ids load their
    // resource string.
    switch (id) {
    case 0: return {};
    case kTitreHorodatage: return "Horodatage";
    case kTitreNumero: return "No.";
    case kTitreModeAnalyt: return "Mode Analyt..";
    case kTitreAnneePrecedente: return "Ann\xE9" "e pr\xE9" "c.";
    default: return rc::LoadString(id);
    }
}

// The title id of logical column b, or one of the texts without a string.
int TitreId(const CVedrinDoc& doc, int b)
{
    const int kind = doc.GetPresentationKind();
    const bool analytique = doc.IsAnalytique() != 0;
    const bool textes = doc.Reglages().defGen.optionTextFields != 0;
    int id = 0;
    switch (kind) {
    case 0:
        // In analytic mode the journal names columns 7 to 9 from the list. Columns 10 and 11 take
        // list titles with the text fields option and the fixed texts without it.
        if (analytique && b >= 7) {
            static const int ids[5] = {IDS_COLUMN_COST_CENTRE, IDS_COLUMN_QUANTITY, IDS_COLUMN_PERIOD, IDS_COLUMN_GROUP, IDS_COLUMN_REFERENCE};
            if (b <= 9) return ids[b - 7];
            if (b <= 11) return textes ? ids[b - 7] : b == 10 ? kTitreHorodatage : kTitreNumero;
            return 0;
        }
        if (b == 7 || b == 8) return textes ? (b == 7 ? IDS_COLUMN_GROUP : IDS_COLUMN_REFERENCE) : b == 7 ? kTitreHorodatage : kTitreNumero;
        if (b > 8) return 0;
        id = 40010 + b;
        break;
    case 1:
        if (analytique && b == 9) return IDS_COLUMN_COST_CENTRE;
        if (analytique && b == 10) return kTitreModeAnalyt;
        id = 40020 + b;
        break;
    case 2:
        if (b == 6) {
            static const int derniere[3] = {IDS_COLUMN_BUDGET, IDS_COLUMN_BUDGET_NEXT, kTitreAnneePrecedente};
            const int mode = const_cast<CVedrinDoc&>(doc).Params().balance.o.m_nDerniereColonne;
            // The balance's last column depends on a mode clamped to 0 to 2, and returns before
            // the currency swap below.
            return derniere[std::clamp(mode, 0, 2)];
        }
        id = 40030 + b;
        break;
    case 3:
        if (b > 3 && ExtraitPersonnalise(doc)) return 0;  // named by their value type
        // Without the leading column, titles from logical column 4 shift by one, matching the
        // logical index used by Extrait.
        if (b >= 4 && !ExtraitColonneTete(doc)) ++b;
        id = 40040 + b;
        break;
    case 4:
    case 5: id = (kind == 4 ? 40050 : 40060) + b; break;
    case 9: id = 43122 + b; break;
    case 10: id = 43130 + b; break;
    case 11: id = 43200 + b; break;
    case 13: id = 43180 + b; break;
    case 15: id = 43212 + b; break;
    default: return 0;
    }
    // Any computed id equal to the budget title shows the currency title instead.
    return id == IDS_COLUMN_BUDGET ? IDS_COLUMN_CURRENCY : id;
}

std::string TitreLogique(const CVedrinDoc& doc, int b)
{
    // The presentations built as a grid name their columns as they build them.
    const int kind = doc.GetPresentationKind();
    // These presentations are built as a grid and read the headings the build stored; an index
    // outside them gives an empty title.
    if (kind == kind::kBalanceJournal || kind == kind::kAnalyt || kind == kind::kCompteResultat) {
        const auto& titles = const_cast<CVedrinDoc&>(doc).PresentationEtat().grille.entetes;
        return b >= 0 && b < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(b)] : std::string{};
    }
    // A custom statement's value columns are named by their value type; a type outside 0 to 18
    // gives an empty title.
    if (doc.GetPresentationKind() == 3 && b > 3 && ExtraitPersonnalise(doc)) {
        const int type = TypeValeurPersonnalise(doc, b - 4);
        return type >= 0 && type <= 18 ? kNomsTypesValeur[type] : std::string{};
    }
    return TitreTexte(TitreId(doc, b));
}

}  // namespace

bool ExtraitPersonnalise(const CVedrinDoc& doc)
{
    const auto& o = const_cast<CVedrinDoc&>(doc).Params().compte.o;
    return o.m_bPersonnalise != 0 || o.m_bPointage != 0;
}

bool ExtraitColonneTete(const CVedrinDoc& doc)
{
    const auto& o = const_cast<CVedrinDoc&>(doc).Params().compte.o;
    // The leading column is shown when value type 25 appears among the first n configured columns.
    const int n = std::clamp(o.m_nColonnes, 0, 24);
    return std::find(o.m_Colonnes.begin(), o.m_Colonnes.begin() + n, 25) != o.m_Colonnes.begin() + n;
}

ColonneInfo GetColumnInfo(const CVedrinDoc& doc, int column)
{
    ColonneInfo info;
    const int count = ColumnCount(doc);
    // Columns outside the count get a default info.
    if (column < 0 || column >= count) return info;
    switch (doc.GetPresentationKind()) {
    case 0: info = Journal(doc, column); break;
    case 1: info = Plan(column); break;
    case 2: info = Balance(column); break;
    case 3: info = Extrait(doc, column); break;
    case 4:
    case 5: info = Etat(GetLayoutIndex(doc), column); break;
    default: info = Autre(doc.GetPresentationKind(), column); break;
    }
    // The last column always takes the thick border, whatever the per-kind function set.
    if (column == count - 1) info.bordure = 2;
    return info;
}

int GetColumnTitleId(const CVedrinDoc& doc, int b)
{
    const int id = TitreId(doc, b);
    // The negative text codes have no string, so they come back as 0.
    return id > 0 ? id : 0;
}

// A "*" title continues the title on its left: such a column returns span -1 and an empty text. A
// title followed by one or two "*" titles spans 2 or 3 columns.
std::string GetColumnTitle(const CVedrinDoc& doc, int column, int& span)
{
    span = 1;
    const int count = ColumnCount(doc);
    const std::string title = TitreLogique(doc, column);
    if (title == "*") {
        span = -1;
        return {};
    }
    if (column + 1 < count && TitreLogique(doc, column + 1) == "*") {
        span = 2;
        if (column + 2 < count && TitreLogique(doc, column + 2) == "*") span = 3;
    }
    return title;
}

bool HaveMultiLineTitles(const CVedrinDoc& doc)
{
    const int count = ColumnCount(doc);
    for (int i = 0; i < count; ++i) {
        int span = 0;
        const std::string title = GetColumnTitle(doc, i, span);
        // A title is multi-line when it has a written "\n" sequence or a newline after its first
        // character; one at position 0 does not count.
        const std::size_t written = title.find("\\n");
        const std::size_t line = title.find('\n');
        if ((written != std::string::npos && written > 0) || (line != std::string::npos && line > 0)) return true;
    }
    return false;
}

int GetColumnEditId(const CVedrinDoc& doc, int column)
{
    if (column < 0) return -1;
    const auto listed = [](int i) { return i >= 0 && i < 20 ? kEditIds[i] : -1; };
    switch (doc.GetPresentationKind()) {
    case 0:
        if (column <= 6) return listed(column);
        // Later journal columns index the list further on: by 9 with the options in non-analytic
        // mode, otherwise by 6. Indices past the list give -1.
        return listed(JournalOptions(doc) && doc.IsAnalytique() == 0 ? column + 9 : column + 6);
    case 3: {
        const bool flagged = doc.IsExtraitFlagged();
        // A plain, unflagged statement uses the list directly. Otherwise columns 0 to 3 get edit
        // id 0 and value columns go by their type.
        if (!ExtraitPersonnalise(doc) && !flagged) return listed(column);
        if (column <= 3) return 0;
        // The plain statement's value columns are debit, credit and balance behind its leading column.
        const int logique = ExtraitColonneTete(doc) ? column : column + 1;
        // For the plain statement, logical columns 5, 6 and 7 give types 0, 1 and 2.
        const int type = ExtraitPersonnalise(doc) ? TypeValeurPersonnalise(doc, column - 4) : logique - 5;
        switch (type) {
        case 0: return 106;
        case 1: return 105;
        case 2: return 102;
        case 17: return 103;
        case 18: return 104;
        default: return -1;
        }
    }
    default: return listed(column);
    }
}

int GetColumnForEditId(const CVedrinDoc& doc, int editId)
{
    const int kind = doc.GetPresentationKind();
    // Only edit ids 103 and 104 lead back to a custom statement column: the first value column of
    // type 17 or 18, counted from column 4.
    if (kind == 3 && ExtraitPersonnalise(doc)) {
        const int type = editId == 103 ? 17 : editId == 104 ? 18 : -1;
        if (type < 0) return -1;
        const auto& o = const_cast<CVedrinDoc&>(doc).Params().compte.o;
        for (int i = 0; i < std::clamp(o.m_nColonnes, 0, 24); ++i)
            if (TypeValeurPersonnalise(doc, i) == type) return 4 + i;
        return -1;
    }
    if (kind == 0) {
        if (editId >= 101 && editId <= 107) return editId - 101;
        if (editId == 112) return 5;
        if (editId == 128) return 6;
        // Reverses the journal offsets. For example, 130 gives column 8, and 132 gives 10 in
        // analytic mode and 7 otherwise.
        if (editId >= 129 && editId <= 131) return editId - 122;
        if (editId >= 132 && editId <= 135) return editId - (doc.IsAnalytique() != 0 ? 122 : 125);
        return -1;
    }
    for (int i = 0; i < 20; ++i)
        if (kEditIds[i] == editId) return i;
    return -1;
}

bool IsColumnNarrow(const CVedrinDoc& doc, int column, int extra)
{
    const std::vector<std::int32_t> positions = GetColumnPositions(doc);
    // The width runs from the column's left edge to the right edge of `extra` further columns. For
    // example, column 2 with extra 1 measures positions[4] − positions[2]. Out of range gives
    // false.
    const int end = column + extra + 1;
    if (column < 0 || end >= static_cast<int>(positions.size())) return false;
    return positions[static_cast<std::size_t>(end)] - positions[static_cast<std::size_t>(column)] <= kColonneEtroite;
}

}  // namespace pres
