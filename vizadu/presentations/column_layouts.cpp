/*
 * Maps the shown presentation kind to a layout row of column borders and writes single positions
 * back. The row is read from the document's stored tables when it passes LayoutRowSound, and from
 * the built-in table otherwise. GetLayoutIndex chooses the row from the kind and its parameter
 * blocks, GetLayoutRow checks the stored copy, and GetColumnPositions builds an even split instead
 * for kinds 10, 18 and 24. InitColumnLayouts rewrites every stored row from the defaults;
 * CorrectColumns rewrites only the rows that fail the check. Only rows below DocColonnes::kLayouts
 * are stored, so rows from there up to 61 always come from the built-in table.
 */
#include "vizadu/presentations/column_layouts.h"

#include <algorithm>

#include "libquessa/trace_file.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace pres {
namespace {

// Serves both as the third border pushed for kinds 10, 18 and 24 and as the point where their even
// split starts.
constexpr int kFixedEven = 350;  // the third fixed position of the kinds split evenly

// The balance sheet and the profit and loss take the row 4 further with one half or one column.
constexpr std::int32_t kUneMoitie = 0x6000;
// Budget, previous year or comparison column.
constexpr std::uint32_t kColonnesComparaison = 0x80000600;

// A row is sound when its count is 1 to kValeurs - 1, it starts at 0, position[count] is 1000 and
// no position is lower than the one before it. Equal neighbours pass, so a zero-width column is
// accepted. Entries past count are not looked at.
bool LayoutRowSound(const std::array<std::int32_t, DocColonnes::kValeurs>& table, int count)
{
    // The upper bound keeps table[count] inside the array of kValeurs entries.
    if (count <= 0 || count >= DocColonnes::kValeurs) return false;
    if (table[0] != 0 || table[static_cast<std::size_t>(count)] != 1000) return false;
    for (int i = 0; i < count; ++i)
        if (table[static_cast<std::size_t>(i)] > table[static_cast<std::size_t>(i) + 1]) return false;
    return true;
}

// A stored count of zero or below is replaced by the built-in count, and the table is then checked
// against that count; for example, stored 0 for row 8 gives count 3.
int LayoutStoredCount(const CVedrinDoc& doc, int row)
{
    const int stored = doc.Blocs().colonnes.nombres[static_cast<std::size_t>(row)];
    return stored > 0 ? stored : DefaultLayoutRow(row).count;
}

// Zeroes the whole stored table before copying the count + 1 built-in positions, so the entries
// past the last border hold 0 rather than earlier values.
void LayoutStoreDefault(CVedrinDoc& doc, int row)
{
    DocColonnes& store = doc.Blocs().colonnes;
    const LayoutRow& def = DefaultLayoutRow(row);
    auto& table = store.tables[static_cast<std::size_t>(row)];
    table.fill(0);
    std::copy(def.positions.begin(), def.positions.begin() + def.count + 1, table.begin());
    store.nombres[static_cast<std::size_t>(row)] = def.count;
}

// A custom definition or the reconciliation aid with n columns other than 3 takes row n + 31 below
// 3 and n + 30 above, so 2 columns give 33 and 5 give 35. Every other case, including a custom
// definition of exactly 3 columns, takes row 34 when column code 25 is among the first n
// definitions, else row 3.
int LayoutIndexExtrait(const CVedrinDoc& doc)
{
    const auto& o = const_cast<CVedrinDoc&>(doc).Params().compte.o;
    const int n = o.m_nColonnes;
    const auto first = o.m_Colonnes.begin();
    // Clamping n to 0..24 keeps a negative or oversized stored count from sending the search past
    // that range.
    const bool leading = std::find(first, first + std::clamp(n, 0, 24), 25) != first + std::clamp(n, 0, 24);
    const bool custom = o.m_bPersonnalise != 0 || o.m_bPointage != 0;
    if (custom && n != 3) return n < 3 ? n + 31 : n + 30;
    return leading ? 34 : 3;
}

}  // namespace

// Each built-in row lists count + 1 borders from 0 to 1000. An index outside 0..61 gets a static
// empty row with count 0, whose Positions() is the single value 0.
const LayoutRow& DefaultLayoutRow(int row)
{
    static const LayoutRow rows[kLayoutRows] = {
        {7, {0, 120, 220, 320, 400, 800, 950, 1000}},  // 0
        {9, {0, 100, 400, 500, 600, 680, 750, 850, 880, 1000}},  // 1
        {7, {0, 100, 375, 500, 625, 750, 875, 1000}},  // 2
        {7, {0, 100, 200, 300, 625, 750, 875, 1000}},  // 3
        {7, {0, 80, 350, 485, 515, 620, 865, 1000}},  // 4
        {7, {0, 80, 350, 485, 515, 620, 865, 1000}},  // 5
        {9, {0, 70, 300, 390, 485, 515, 590, 820, 910, 1000}},  // 6
        {9, {0, 70, 300, 390, 485, 515, 590, 820, 910, 1000}},  // 7
        {3, {0, 180, 800, 1000}},  // 8
        {3, {0, 180, 800, 1000}},  // 9
        {4, {0, 150, 700, 850, 1000}},  // 10
        {4, {0, 150, 700, 850, 1000}},  // 11
        {6, {0, 100, 500, 625, 750, 875, 1000}},  // 12
        {8, {0, 100, 400, 500, 600, 700, 800, 900, 1000}},  // 13
        {1, {0, 1000}},  // 14
        {4, {0, 150, 600, 890, 1000}},  // 15
        {9, {0, 80, 170, 220, 310, 380, 740, 840, 920, 1000}},  // 16
        {6, {0, 100, 170, 240, 700, 880, 1000}},  // 17
        {4, {0, 150, 670, 870, 1000}},  // 18
        {4, {0, 650, 720, 860, 1000}},  // 19
        {6, {0, 100, 500, 625, 750, 875, 1000}},  // 20
        {3, {0, 400, 600, 1000}},  // 21
        {7, {0, 100, 200, 260, 750, 850, 950, 1000}},  // 22
        {4, {0, 150, 700, 850, 1000}},  // 23
        {10, {0, 100, 200, 300, 370, 650, 770, 810, 900, 970, 1000}},  // 24
        {11, {0, 90, 380, 470, 560, 640, 700, 790, 820, 890, 970, 1000}},  // 25
        {7, {0, 100, 200, 250, 350, 420, 875, 1000}},  // 26
        {10, {0, 90, 175, 225, 320, 410, 600, 700, 800, 900, 1000}},  // 27
        {6, {0, 100, 600, 700, 800, 900, 1000}},  // 28
        {4, {0, 100, 600, 800, 1000}},  // 29
        {5, {0, 100, 600, 750, 900, 1000}},  // 30
        {5, {0, 100, 600, 750, 900, 1000}},  // 31
        {5, {0, 150, 300, 450, 850, 1000}},  // 32
        {6, {0, 100, 200, 300, 700, 850, 1000}},  // 33
        {8, {0, 100, 200, 300, 600, 700, 800, 900, 1000}},  // 34
        {9, {0, 90, 180, 270, 520, 620, 730, 820, 910, 1000}},  // 35
        {10, {0, 90, 180, 270, 520, 600, 680, 760, 840, 920, 1000}},  // 36
        {11, {0, 80, 150, 220, 510, 580, 650, 720, 790, 860, 930, 1000}},  // 37
        {12, {0, 80, 160, 240, 440, 510, 580, 650, 720, 790, 860, 930, 1000}},  // 38
        {13, {0, 70, 140, 210, 370, 440, 510, 580, 650, 720, 790, 860, 930, 1000}},  // 39
        {14, {0, 60, 120, 180, 300, 370, 440, 510, 580, 650, 720, 790, 860, 930, 1000}},  // 40
        {9, {0, 100, 200, 300, 370, 650, 770, 810, 900, 1000}},  // 41
        {12, {0, 90, 180, 270, 340, 580, 710, 750, 810, 870, 900, 950, 1000}},  // 42
        {5, {0, 50, 200, 700, 950, 1000}},  // 43
        {6, {0, 50, 200, 700, 825, 950, 1000}},  // 44
        {4, {0, 80, 750, 875, 1000}},  // 45
        {5, {0, 80, 750, 875, 990, 1000}},  // 46
        {6, {0, 80, 700, 797, 894, 990, 1000}},  // 47
        {7, {0, 80, 625, 717, 809, 901, 990, 1000}},  // 48
        {8, {0, 100, 200, 260, 600, 700, 800, 900, 1000}},  // 49
        {9, {0, 90, 180, 230, 500, 600, 700, 800, 900, 1000}},  // 50
        {10, {0, 80, 160, 210, 400, 500, 600, 700, 800, 900, 1000}},  // 51
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 52
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 53
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 54
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 55
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 56
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 57
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 58
        {11, {0, 70, 140, 180, 400, 486, 572, 658, 744, 830, 916, 1000}},  // 59
        {8, {0, 55, 115, 390, 444, 511, 564, 919, 1000}},  // 60
        {11, {0, 44, 91, 266, 314, 375, 422, 695, 767, 850, 932, 1000}},  // 61
    };
    static const LayoutRow none{};
    return row >= 0 && row < kLayoutRows ? rows[row] : none;
}

int GetLayoutIndex(const CVedrinDoc& doc)
{
    auto& d = const_cast<CVedrinDoc&>(doc);
    const bool analytique = doc.IsAnalytique() != 0;
    // Either the text-field or the extra-column option moves the journal to its wider rows, 41
    // plain or 42 analytic.
    const bool options = doc.Reglages().defGen.optionTextFields != 0 || doc.Reglages().defGen.optionExtraColumns != 0;
    const int kind = doc.GetPresentationKind();
    switch (kind) {
    case 0: return analytique ? (options ? 42 : 24) : (options ? 41 : 0);
    case 1: return analytique ? 25 : 1;
    case 2: return 2;
    case 3: return LayoutIndexExtrait(doc);
    case 4: {
        const auto& o = d.Params().bilan.o;
        // Any comparison flag moves the balance sheet from row 4 to 6, and the half or single
        // column option adds 4, giving rows 4, 6, 8 and 10. The profit and loss does the same from
        // row 5, with 7, 9 and 11.
        int row = (static_cast<std::uint32_t>(o.m_nFlags) & kColonnesComparaison) != 0 ? 6 : 4;
        if ((o.m_nFlags & kUneMoitie) != 0 || o.m_bUneColonne != 0) row += 4;
        return row;
    }
    case 5: {
        const auto& o = d.Params().pp.o;
        // Periodic budgets and budgets by centre also count as extra columns for the profit and
        // loss.
        const bool more = (static_cast<std::uint32_t>(o.m_nFlags) & kColonnesComparaison) != 0 ||
                          o.m_bBudgetPeriodique != 0 || o.m_bBudgetsCentres != 0;
        int row = more ? 7 : 5;
        if ((o.m_nFlags & kUneMoitie) != 0 || o.m_bUneColonne != 0) row += 4;
        return row;
    }
    case 6: return 12;
    case 7: case 8: case 9: return 13;
    case 10: return 14;
    case 11: return 15;
    case 12: {
        const auto& o = d.Params().resumeTVA.o;
        // Entries take precedence over the by-account choice: entries give 16, otherwise by
        // accounts gives 18, otherwise 17.
        return o.m_bEcritures != 0 ? 16 : o.m_nParComptes != 0 ? 18 : 17;
    }
    case 13: return 19;
    // Budget modes 2 and 3 use row 30; every other mode uses 20.
    case 14: return d.Params().budget.o.m_nMode == 2 || d.Params().budget.o.m_nMode == 3 ? 30 : 20;
    case 15: return 21;
    case 17: {
        // The row whose columns the table's layout writes: every entry (with the extra title column,
        // one more), or the sums by centre or by account.
        const auto& o = d.Params().analyt.o;
        if (o.m_bEcritures != 0) return o.m_bColonneTitres != 0 || o.m_bBudget != 0 ? 61 : 27;
        return 28;
    }
    case 19: return 29;
    // The clamp maps 1 to 4 result columns to rows 45 to 48, so an out-of-range count still lands
    // on a built-in row.
    case 23: return 44 + std::clamp(d.Params().compteResultat.o.m_nColonnes, 1, 4);
    default: return kind;
    }
}

// A stored row is used only when it is sound and has no more than kLayoutMaxColumns columns, since
// that is what the LayoutRow array holds. Otherwise, and for rows kLayouts to 61, the built-in row
// is returned; a row outside 0..61 gives an empty one.
LayoutRow GetLayoutRow(const CVedrinDoc& doc, int row)
{
    if (row < 0 || row >= kLayoutRows) return {};
    if (row < DocColonnes::kLayouts) {
        const auto& table = doc.Blocs().colonnes.tables[static_cast<std::size_t>(row)];
        const int count = LayoutStoredCount(doc, row);
        if (LayoutRowSound(table, count) && count <= kLayoutMaxColumns) {
            LayoutRow stored;
            stored.count = count;
            std::copy(table.begin(), table.begin() + count + 1, stored.positions.begin());
            return stored;
        }
    }
    return DefaultLayoutRow(row);
}

// Integer division drops the remainder, so the last border can stop short of 1000: fixed 350 and 3
// columns give a step of 216 and borders 566, 782 and 998. Zero or fewer columns give an empty
// list.
std::vector<std::int32_t> EvenSplitPositions(std::int32_t fixed, int evenColumns)
{
    std::vector<std::int32_t> out;
    if (evenColumns <= 0) return out;
    const std::int32_t step = (1000 - fixed) / evenColumns;
    for (int i = 0; i < evenColumns; ++i) out.push_back(fixed + step * (i + 1));
    return out;
}

std::vector<std::int32_t> GetColumnPositions(const CVedrinDoc& doc, int evenColumns)
{
    const int kind = doc.GetPresentationKind();
    // These kinds bypass the stored rows entirely: the borders are 0, 70 and 350 followed by the
    // even split, so with evenColumns 0 the list ends at 350.
    if (kind == 10 || kind == 18 || kind == 24) {
        std::vector<std::int32_t> out{0, 70, kFixedEven};
        for (std::int32_t p : EvenSplitPositions(kFixedEven, evenColumns)) out.push_back(p);
        return out;
    }
    return GetLayoutRow(doc, GetLayoutIndex(doc)).Positions();
}

// Only rows that the document stores can be changed. The current row, stored or built-in, is
// written back in full before position i is replaced, so a row that was falling back on its
// default becomes stored. If the value breaks the order with its neighbours, the row fails
// LayoutRowSound and GetLayoutRow returns the built-in row from then on.
bool SetColumnPosition(CVedrinDoc& doc, int i, std::int32_t value)
{
    const int row = GetLayoutIndex(doc);
    if (row < 0 || row >= DocColonnes::kLayouts) return false;
    LayoutRow current = GetLayoutRow(doc, row);
    // Position 0 and position count are the fixed 0 and 1000 ends.
    if (i <= 0 || i >= current.count) return false;
    DocColonnes& store = doc.Blocs().colonnes;
    auto& table = store.tables[static_cast<std::size_t>(row)];
    table.fill(0);
    std::copy(current.positions.begin(), current.positions.begin() + current.count + 1, table.begin());
    table[static_cast<std::size_t>(i)] = value;
    store.nombres[static_cast<std::size_t>(row)] = current.count;
    doc.SetModifiedFlag(true);
    return true;
}

// Overwrites every stored row, including ones the user has adjusted.
void InitColumnLayouts(CVedrinDoc& doc)
{
    for (int row = 0; row < DocColonnes::kLayouts; ++row) LayoutStoreDefault(doc, row);
}

// Each unsound stored row is traced and replaced by its built-in row. Sound rows wider than
// kLayoutMaxColumns are left as stored, even though GetLayoutRow does not use them.
int CorrectColumns(CVedrinDoc& doc)
{
    int mended = 0;
    for (int row = 0; row < DocColonnes::kLayouts; ++row) {
        const auto& table = doc.Blocs().colonnes.tables[static_cast<std::size_t>(row)];
        if (LayoutRowSound(table, LayoutStoredCount(doc, row))) continue;
        TraceMessage("CorrectColumns: needs adjustment for show = %d\n", row);
        LayoutStoreDefault(doc, row);
        ++mended;
    }
    return mended;
}

}  // namespace pres
