// The entry line's fields follow the view: the fields a kind does not use by the file's options are
// hidden, and each column's field goes under its column, keeping its own top and height; a narrow
// column hides its field, and a resize of the bar or a change of the columns lays the fields anew.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/column_fields.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/view_ids.h"

namespace entrytest {
namespace {

using namespace ventry;

class FieldLayout : public EntryDoc {
protected:
    void Make(int kind, int templateId, bool costAccounting, bool textFields)
    {
        doc.SetPresentationKind(kind);
        doc.SetAnalytique(costAccounting);
        doc.Reglages().defGen.optionTextFields = textFields ? 1 : 0;
        frame = std::make_unique<ui::FrameWnd>();
        frame->MoveWindow({0, 0, 1000, 500});
        line = vizui::CMyDialogBar::AddTo(*frame, std::make_unique<CVedrinWdoDown>(templateId, doc, false));
        ASSERT_NE(line, nullptr);
    }
    bool Shown(int id) const
    {
        const ui::Window* w = line->GetDlgItem(id);
        return w != nullptr && (w->GetStyle() & ui::WS_VISIBLE) != 0;
    }

    ui::HeadlessDriver driver;
    std::unique_ptr<ui::FrameWnd> frame;
    CVedrinWdoDown* line = nullptr;
};

TEST_F(FieldLayout, KindAndOptionsChooseTheFieldsShown)
{
    struct Case {
        int kind;
        int templateId;
        bool costAccounting;
        bool textFields;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {0, kTemplateJournal, false, false, {101, 102, 105, 106}, {129, 130, 131, 132, 133}},
        {0, kTemplateJournal, true, false, {129, 130, 131}, {132, 133}},
        {0, kTemplateJournal, false, true, {132, 133}, {129, 130, 131}},
        {0, kTemplateJournal, true, true, {129, 130, 131, 132, 133}, {}},
        {1, kTemplatePlan, false, false, {101, 102, 109}, {110, 111, 112, 128, 129, 130, 131, 132, 133, 134, 135}},
        {1, kTemplatePlan, true, false, {110, 111}, {112, 128, 129, 135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cost " << c.costAccounting << " texts " << c.textFields);
        Make(c.kind, c.templateId, c.costAccounting, c.textFields);
        for (int id : c.shown) EXPECT_TRUE(Shown(id)) << id;
        for (int id : c.hidden) {
            EXPECT_FALSE(Shown(id)) << id;
            EXPECT_TRUE(line->IsFieldHidden(id)) << id;
        }
    }
}

TEST_F(FieldLayout, ExtraColumnsOfTheJournalAreNotTypedInto)
{
    for (const bool extra : {false, true}) {
        doc.Reglages().defGen.optionExtraColumns = extra ? 1 : 0;
        Make(0, kTemplateJournal, false, true);
        EXPECT_EQ(line->IsFieldReadOnly(132), extra);
        EXPECT_EQ(line->IsFieldReadOnly(133), extra);
        EXPECT_FALSE(line->IsFieldReadOnly(105));
        // Loading a stored line frees its fields: these stay locked.
        line->GetEdit(102)->UserType("1000");
        line->GetEdit(103)->UserType("1020");
        line->GetEdit(105)->UserType("Essai");
        line->GetEdit(106)->UserType("10.00");
        EXPECT_EQ(line->OnEnter(), entryline::kStocke);
        ASSERT_TRUE(line->LoadLine(0, 4));
        EXPECT_EQ(line->IsFieldReadOnly(132), extra) << "after a load";
    }
}

TEST_F(FieldLayout, BudgetAndSpreadsheetKindsHideTheFieldsBeyondTheirColumns)
{
    struct Case {
        int kind, columnCount, budgetMode;
        int firstHidden;  // index of the first hidden field of 101 ... 135
        int lastHidden;
    };
    const Case cases[] = {{14, 0, 0, 6, 19}, {14, 0, 2, 4, 19}, {14, 0, 3, 4, 19},
                          {18, 9, 1, 9, 19}, {24, 5, 0, 5, 19}, {21, 12, 0, 12, 19}};
    for (const Case& c : cases) {
        FieldShowRules rules;
        rules.kind = c.kind;
        rules.columnCount = c.columnCount;
        rules.budgetMode = c.budgetMode;
        std::vector<int> hidden;
        for (const auto& [id, show] : FieldVisibility(rules)) {
            EXPECT_FALSE(show);
            hidden.push_back(id);
        }
        std::vector<int> expected(kFieldIds.begin() + c.firstHidden, kFieldIds.begin() + c.lastHidden + 1);
        EXPECT_EQ(hidden, expected) << "kind " << c.kind << " mode " << c.budgetMode;
    }
}

TEST_F(FieldLayout, EachFieldLiesUnderItsColumnAndANarrowColumnHidesIt)
{
    Make(0, kTemplateJournal, true, false);
    const int lineHeight = doc.GetHauteurLigne();
    const auto check = [&](const char* when) {
        const int width = ColumnAreaWidth(line->GetRect().Width(), lineHeight);
        const std::vector<std::int32_t> pos = pres::GetColumnPositions(doc);
        ASSERT_GE(pos.size(), 9u) << when;
        // Column 0 the date, 1 and 2 the accounts, 4 the label, 5 the amount, 7 to 9 the cost centres.
        const std::pair<int, int> columns[] = {{0, 101}, {1, 102}, {2, 103}, {4, 105}, {5, 106}, {7, 129}, {8, 130}};
        for (const auto& [column, id] : columns) {
            const ui::Rect r = line->GetDlgItem(id)->GetRect();
            if (pos[static_cast<std::size_t>(column) + 1] - pos[static_cast<std::size_t>(column)] <= 20) {
                EXPECT_FALSE(Shown(id)) << when << " " << id;
                continue;
            }
            EXPECT_TRUE(Shown(id)) << when << " " << id;
            EXPECT_EQ(r.left, pos[static_cast<std::size_t>(column)] * width / 1000 + lineHeight + 1) << when << " " << id;
            EXPECT_EQ(r.right, pos[static_cast<std::size_t>(column) + 1] * width / 1000 + lineHeight) << when << " " << id;
        }
    };
    const ui::Rect before = line->GetDlgItem(105)->GetRect();
    check("created");
    // The columns change (the label narrowed to nothing): the view tells its panes, the fields follow.
    const std::vector<std::int32_t> pos = pres::GetColumnPositions(doc);
    ASSERT_TRUE(pres::SetColumnPosition(doc, 5, pos[4] + 10));
    frame->SendMessageToDescendants(vview::kMsgRedrawOn);
    EXPECT_FALSE(Shown(105));
    check("narrowed");
    // The bar grows with the window: the fields spread with the columns, their top and height kept.
    frame->MoveWindow({0, 0, 1400, 500});
    frame->RecalcLayout();
    const ui::Rect after = line->GetDlgItem(106)->GetRect();
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.Height(), before.Height());
    check("resized");
    ASSERT_TRUE(pres::SetColumnPosition(doc, 5, pos[5]));
    frame->SendMessageToDescendants(vview::kMsgRedrawOn);
    EXPECT_TRUE(Shown(105));
}

}  // namespace
}  // namespace entrytest
