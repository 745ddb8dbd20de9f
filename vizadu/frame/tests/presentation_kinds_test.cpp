// The switching table: every kind the program uses, the budget mapping and the entry line of each kind.
#include <gtest/gtest.h>

#include <set>

#include "vizadu/document/core/parts.h"
#include "vizadu/frame/presentation_kinds.h"

namespace {

// The check that each kind is strictly greater than the one before catches duplicates and
// out-of-order rows at once; `previous` starts at -1 so kind 0 passes.
TEST(PresentationKinds, TableHoldsEveryKindOnceInValueOrder)
{
    std::set<int> kinds;
    int previous = -1;
    for (const frame::KindRow& row : frame::KindTable()) {
        EXPECT_GT(row.kind, previous) << row.nom;
        previous = row.kind;
        kinds.insert(row.kind);
    }
    // Each value from 0 to 24 must appear exactly once, and `kPlanSansValidation` must be in the
    // table too. `FindKind` answers nullptr just outside that range.
    for (int kind = 0; kind <= 24; ++kind) EXPECT_EQ(kinds.count(kind), 1u) << kind;
    EXPECT_EQ(kinds.count(frame::kPlanSansValidation), 1u);
    EXPECT_EQ(frame::FindKind(25), nullptr);
    EXPECT_EQ(frame::FindKind(-1), nullptr);
}

TEST(PresentationKinds, BudgetMappingByModeTable)
{
    struct Row {
        const char* name;
        int kind;
        int mode;
        int shown;
    };
    // As the row names show, mode 1 turns budgets (14) into by-period (18) and mode 2 turns the
    // menu (24) into budgets (14). Every other pair stays as it is, and out-of-range modes are
    // clamped first, so 9 acts as 4 and -5 as 0.
    const Row rows[] = {
        {"budgets_mode0_stays", 14, 0, 14},     {"budgets_mode1_by_period", 14, 1, 18},
        {"budgets_mode2_stays", 14, 2, 14},     {"budgets_mode4_stays", 14, 4, 14},
        {"menu_mode0_stays", 24, 0, 24},        {"menu_mode1_stays", 24, 1, 24},
        {"menu_mode2_budgets", 24, 2, 14},      {"menu_mode3_stays", 24, 3, 24},
        {"by_period_never_maps", 18, 1, 18},    {"journal_never_maps", 0, 1, 0},
        {"mode_above_4_clamps", 14, 9, 14},     {"negative_mode_clamps_to_0", 24, -5, 24},
    };
    for (const Row& row : rows) EXPECT_EQ(frame::MapBudgetKind(row.kind, row.mode), row.shown) << row.name;
    // `ClampModeBudget` keeps the mode within 0 to 4: 7 gives 4 and -1 gives 0.
    EXPECT_EQ(frame::ClampModeBudget(7), 4);
    EXPECT_EQ(frame::ClampModeBudget(-1), 0);
}

TEST(PresentationKinds, EntryLineTemplateByKindTable)
{
    struct Row {
        const char* name;
        frame::EntreeLigneSaisie in;
        int index;
        int templateId;
    };
    // Each input is the kind, then the flags, then the boolean fields in order. When both flag
    // values are set, as in 0x20000020, the entry-types choice (index 1) wins.
    const Row rows[] = {
        {"journal_plain", {0, 0}, 0, 156},
        {"journal_entry_types", {0, 0x20}, 1, 102},
        {"journal_vat_codes", {0, 0x20000000}, 2, 1551},
        {"journal_entry_types_win_over_vat_codes", {0, 0x20000020}, 1, 102},
        {"chart", {1, 0}, 3, 103},
        {"chart_without_commit", {101, 0}, 3, 103},
        {"budgets", {14, 0}, 3, 103},
        {"budgets_by_period", {18, 0}, 3, 103},
        {"budgets_menu", {24, 0}, 3, 103},
        {"flagged_extract", {3, 0, true}, 4, 1654},
        {"spreadsheet_edited_as_columns", {21, 0, false, false, true, true}, 5, 1659},
        {"spreadsheet_editable", {21, 0, false, false, true, false}, 3, 103},
        {"vat_statement", {13, 0}, 6, 1695},
        {"vat_statement_saved", {13, 0, false, true}, 7, 1696},
    };
    for (const Row& row : rows) {
        const int index = frame::ChoixLigneSaisie(row.in);
        EXPECT_EQ(index, row.index) << row.name;
        // Only a non-negative index is looked up in `kTemplatesLigneSaisie`, since -1 means the
        // kind has no entry line.
        if (index >= 0) EXPECT_EQ(frame::kTemplatesLigneSaisie[static_cast<std::size_t>(index)], row.templateId) << row.name;
    }
    // The kinds without entry line, the unused ones included.
    for (int kind : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 19, 20, 22, 23}) {
        frame::EntreeLigneSaisie in;
        in.kind = kind;
        EXPECT_EQ(frame::ChoixLigneSaisie(in), -1) << kind;
    }
    // Kind 21 with its default fields gets no entry line; per the rows above, it gets one only
    // when its fifth field is true.
    frame::EntreeLigneSaisie readOnlyTable;
    readOnlyTable.kind = 21;
    EXPECT_EQ(frame::ChoixLigneSaisie(readOnlyTable), -1);
}

TEST(PresentationKinds, TitleTemplatesOfTheChartAndTheExtract)
{
    // Kinds 1 and 101 share the chart's title template and 3 has the extract's; the other kinds
    // listed all get 1564.
    EXPECT_EQ(frame::TitleTemplate(1), 1707);
    EXPECT_EQ(frame::TitleTemplate(101), 1707);
    EXPECT_EQ(frame::TitleTemplate(3), 1708);
    for (int kind : {0, 2, 13, 20, 24}) EXPECT_EQ(frame::TitleTemplate(kind), 1564) << kind;
}

}  // namespace
