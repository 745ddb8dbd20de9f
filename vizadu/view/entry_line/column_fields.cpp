/*
 * Places the entry line's fields under the view's columns and decides which fields a presentation
 * kind hides. FieldVisibility only returns (field, shown) pairs; the caller applies them.
 */
#include "vizadu/view/entry_line/column_fields.h"

#include <algorithm>
#include <array>

#include "vizadu/ui/parsed_edit.h"

namespace ventry {

namespace {

// The field of each column of the plain templates: column i edits the i-th field.
constexpr std::array<int, 20> kFieldsOfColumns{101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                               111, 112, 128, 129, 130, 131, 132, 133, 134, 135};

void HideFromColumn(std::vector<std::pair<int, bool>>& out, int first, int last)
{
    // The range is clamped to columns 0 to 19, so a last of 20 acts as 19. A first of 4 hides
    // fields 105 to 135.
    for (int i = std::max(first, 0); i <= std::min(last, static_cast<int>(kFieldsOfColumns.size()) - 1); ++i)
        out.emplace_back(kFieldsOfColumns[static_cast<std::size_t>(i)], false);
}

}  // namespace

int ColumnAreaWidth(int barWidth, int lineHeight)
{
    return barWidth - (lineHeight - 1) - (vizui::kVerticalScrollBarWidth - 1);
}

std::pair<int, int> FieldSpanUnderColumn(const std::vector<std::int32_t>& positions, int column, int width,
                                         int lineHeight)
{
    const auto at = static_cast<std::size_t>(column);
    // Worked example: positions 0 and 250, width 780 and lineHeight 20 give the edges 21 and 215
    // for column 0, so the next field starts at 216. column + 1 must be a valid index of
    // positions.
    return {positions[at] * width / 1000 + lineHeight + 1, positions[at + 1] * width / 1000 + lineHeight};
}

std::vector<std::pair<int, bool>> FieldVisibility(const FieldShowRules& rules)
{
    std::vector<std::pair<int, bool>> out;
    switch (rules.kind) {
    // Kind 0 follows the file's cost-centre and text-field settings.
    case 0:
        for (int id : {129, 130, 131}) out.emplace_back(id, rules.costAccounting);
        for (int id : {132, 133}) out.emplace_back(id, rules.textFields);
        break;
    case 1:
        // Kind 1 hides fields 112 to 135 whatever the settings.
        for (int id : {110, 111}) out.emplace_back(id, rules.costAccounting);
        for (int id : {112, 128, 129, 130, 131, 132, 133, 134, 135}) out.emplace_back(id, false);
        break;
    case 14: {
        // The cost centres' annual budgets end at column 4 (whose field goes too); the accounts' at 6.
        const bool centres = rules.budgetMode == 2 || rules.budgetMode == 3;
        HideFromColumn(out, centres ? 4 : 6, 19);
        break;
    }
    case 18:
    // Kinds 18 and 24 hide every field from columnCount on: a columnCount of 5 hides fields 106 to
    // 135.
    case 24: HideFromColumn(out, rules.columnCount, 19); break;
    case 21: HideFromColumn(out, rules.columnCount, 20); break;
    default: break;
    }
    return out;
}

}  // namespace ventry
