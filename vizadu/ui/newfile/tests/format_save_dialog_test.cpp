// The save-format dialog on books that use what older formats cannot hold: each format lists what it
// loses; a format below what the books need shows the causes and cannot be confirmed.
#include "vizadu/ui/newfile/format_save_dialog.h"

#include <gtest/gtest.h>

#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/format_version.h"
// The resources last: their header defines command ids as macros.
#include "vizadu/res/res.h"

namespace {

using namespace vizui;

// Books with a debtor/creditor account, a grouped and a marked entry, and a chart sorted by hand.
class FeatureBooks : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        vizadu::res::InstallProgramResources();
        Add("1000", kCatActif)->debtorCreditor = 1;
        Add("3000", kCatProduit);
        Ecriture* grouped = Post(docfiletest::Day(2026, 1, 5), "1000", "3000", 12345);
        grouped->SetGroupe("G1");
        Post(docfiletest::Day(2026, 1, 6), "1000", "3000", 500)->SetMarquee(true);
    }
    // Moves the first account to the end of the chart: the chart is no longer in number order.
    void SortByHand()
    {
        PtrList& chart = Core()->comptes;
        void* first = PtrListAt(&chart, 0);
        PtrListRemoveAt(&chart, 0);
        PtrListAppend(&chart, first);
    }
    // The lines of both lists and the dialog's state for each format row.
    struct Row {
        std::vector<std::string> vital, other;
        bool ok, otherShown, expanded;
        std::string label;
    };
    std::vector<Row> Rows(CFormatSaveDlg& dialog)
    {
        std::vector<Row> rows;
        ui::ListBox* formats = dialog.GetListBox(kFormatList);
        for (int i = 0; i < formats->GetCount(); ++i) {
            formats->UserSelect(i);
            Row row;
            for (int id : {kFormatVitalList, kFormatOtherList}) {
                ui::ListBox* list = dialog.GetListBox(id);
                for (int line = 0; line < list->GetCount(); ++line)
                    (id == kFormatVitalList ? row.vital : row.other).push_back(list->GetText(line));
            }
            row.ok = dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled();
            row.otherShown = dialog.GetDlgItem(kFormatOtherList)->IsWindowVisible();
            row.expanded = dialog.IsExpanded();
            row.label = dialog.GetDlgItemText(kFormatVitalLabel);
            rows.push_back(row);
        }
        return rows;
    }
    ui::HeadlessDriver driver;
};

bool Holds(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.find(start) != std::string::npos) return true;
    return false;
}

TEST_F(FeatureBooks, EachOlderFormatListsWhatItLoses)
{
    CFormatSaveDlg dialog;
    dialog.m_pDoc = &doc;
    std::vector<Row> rows;
    std::uint16_t chosen = 0;
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_FALSE(dialog.IsExpanded());  // the newest format loses nothing
        EXPECT_EQ(d.GetListBox(kFormatList)->GetText(0), "Version 13.2 - 13.7");
        rows = Rows(dialog);
        d.GetListBox(kFormatList)->UserSelect(2);
        d.GetButton(ui::IDOK)->UserClick();
        chosen = dialog.m_chosenVersion;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(chosen, fileformat::GetFormatVersionNumber(2));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_TRUE(rows[0].vital.empty());
    EXPECT_TRUE(rows[0].other.empty());
    // From "9.0 - 10.1" (92) on the debtor/creditor attribute and the group numbers are kept; below,
    // they are lost, and so are the marks.
    EXPECT_FALSE(Holds(rows[8].vital, "biteur/Cr"));
    EXPECT_FALSE(Holds(rows[8].other, "marqu"));
    for (int row : {9, 10}) {
        const Row& r = rows[static_cast<std::size_t>(row)];
        EXPECT_TRUE(Holds(r.vital, "D\xE9" "biteur/Cr\xE9" "ancier")) << row;
        EXPECT_TRUE(Holds(r.vital, "num\xE9ros de groupe")) << row;
        EXPECT_TRUE(Holds(r.other, "\xE9" "critures marqu\xE9" "es")) << row;
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.expanded);
        EXPECT_TRUE(r.otherShown);
    }
}

TEST_F(FeatureBooks, AFormatTooOldShowsTheCausesAndCannotBeChosen)
{
    SortByHand();
    CFormatSaveDlg dialog;
    dialog.m_pDoc = &doc;
    std::vector<Row> rows;
    driver.Expect([&](ui::Dialog& d) {
        rows = Rows(dialog);
        d.GetListBox(kFormatList)->UserSelect(0);
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dialog.m_minVersion, 91);
    const Row& oldest = rows.back();  // "6.0", format 90
    EXPECT_FALSE(oldest.ok);
    EXPECT_FALSE(oldest.otherShown);
    EXPECT_EQ(oldest.label, "Causes d'incompatibilit\xE9 :");
    EXPECT_TRUE(Holds(oldest.vital, "tri\xE9 manuellement"));
    EXPECT_TRUE(rows[9].ok);  // "8.x / 7.x / 6.1" (91) holds the books
}

TEST_F(FeatureBooks, ViewingModeOnlyCloses)
{
    SortByHand();
    CFormatSaveDlg dialog;
    dialog.m_pDoc = &doc;
    dialog.m_bViewOnly = 1;
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(ui::IDOK), "Fermer");
        EXPECT_FALSE(d.GetDlgItem(ui::IDCANCEL)->IsWindowVisible());
        d.GetListBox(kFormatList)->UserSelect(10);
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(ui::IDCANCEL)->IsWindowVisible());
        d.GetButton(ui::IDOK)->UserClick();
    });
    dialog.DoModal();
}

}  // namespace
