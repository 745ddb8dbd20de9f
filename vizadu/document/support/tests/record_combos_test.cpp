/*
 * Checks how the document fills combo boxes: the nature-level combo, whose size comes from the
 * longest nature code before its point, and a record combo with an optional all-item and
 * separator. It also checks selecting an item by its stored id. Each test inserts records into the
 * document's list or a local one and fills the fixture's combo. It then reads the texts, item data
 * and selection back through the helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

class DocCombos : public ::testing::Test {
protected:
    // Installed once for the suite, before any test compares combo texts with rc::LoadString.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void AddNature(const char* code)
    {
        auto nature = std::make_unique<CNatureCompte>();
        nature->SetName(code);
        // On kInserted the list owns the nature, so release only drops the unique_ptr's hold; if
        // the assertion fails the test returns early and the unique_ptr frees it.
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
        nature.release();
    }
    // Texts and Data read the combo back item by item, so each expectation compares the whole list
    // in display order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) out.push_back(combo.GetLBText(i));
        return out;
    }
    std::vector<ui::LPARAM> Data() const
    {
        std::vector<ui::LPARAM> out;
        for (int i = 0; i < combo.GetCount(); ++i) out.push_back(combo.GetItemData(i));
        return out;
    }

    CVedrinDoc doc;
    ui::ComboBox combo;
};

// A level counts the characters before the point: "30" and "12" give 2, "301.5" gives 3, so M is
// 3. Without the all-item the combo lists 1 to M + 1 with data 0 to M. With it, the resource text
// takes data 0 and the numbers stop at M.
TEST_F(DocCombos, NatureLevelsCountTheCodeUpToItsPoint)
{
    AddNature("30");
    AddNature("301.5");   // three characters before the point
    AddNature("12");
    EXPECT_EQ(doc.GetNiveauMaxNatures(), 3);

    doc.FillComboNiveauxNatures(combo, 2, false);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "2", "3", "4"}));   // M + 1 items
    EXPECT_EQ(Data(), (std::vector<ui::LPARAM>{0, 1, 2, 3}));
    EXPECT_EQ(combo.GetCurSel(), 2);

    doc.FillComboNiveauxNatures(combo, 0, true);
    EXPECT_EQ(Texts(), (std::vector<std::string>{rc::LoadString(41034), "1", "2", "3"}));
    EXPECT_EQ(Data(), (std::vector<ui::LPARAM>{0, 1, 2, 3}));
    EXPECT_EQ(combo.GetCurSel(), 0);   // "aucun"

    doc.FillComboNiveauxNatures(combo, 9, true);
    EXPECT_EQ(combo.GetCurSel(), 3);   // no such level: the last item
}

// With no natures M is 0: one item "1" without the all-item, only the resource text with it, and
// level 5 falls back to that single item.
TEST_F(DocCombos, NatureLevelsWithoutNatures)
{
    doc.FillComboNiveauxNatures(combo, 0, false);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1"}));
    doc.FillComboNiveauxNatures(combo, 5, true);
    EXPECT_EQ(Texts(), (std::vector<std::string>{rc::LoadString(41034)}));
    EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(DocCombos, RecordListWithAllAndSeparator)
{
    CIDObList list;
    for (const char* name : {"CHF", "EUR", "USD"}) {
        auto record = std::make_unique<CIDObject>();
        record->SetName(name);
        ASSERT_EQ(record->DoInsertInList(list, true), CIDObject::kInserted);
        record.release();
    }
    // The middle record gets id 7, so its item data differs from its position.
    list.ChangeId(list.GetAt(1), 7);
    doc.TexteTous() = "<tous>";

    // The return counts records only; the all-item carries data 0 and the 36-dash separator sits
    // before the records, which puts EUR, with data 7, at index 3.
    EXPECT_EQ(doc.FillComboListe(combo, list, true), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<tous>", std::string(36, '-'), "CHF", "EUR", "USD"}));
    EXPECT_EQ(combo.GetItemData(0), 0);
    EXPECT_EQ(combo.GetItemData(3), 7);

    CVedrinDoc::SelectComboById(combo, 7);
    EXPECT_EQ(combo.GetCurSel(), 3);
    CVedrinDoc::SelectComboById(combo, 0);
    EXPECT_EQ(combo.GetCurSel(), 0);   // the item without record
    CVedrinDoc::SelectComboById(combo, 99);
    EXPECT_EQ(combo.GetCurSel(), 0);   // unknown id: the selection stays

    EXPECT_EQ(doc.FillComboListe(combo, list, false), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CHF", "EUR", "USD"}));

    // An empty list returns 0 and leaves the combo untouched, so the three items of the previous
    // fill remain.
    CIDObList empty;
    EXPECT_EQ(doc.FillComboListe(combo, empty, true), 0);
    EXPECT_EQ(combo.GetCount(), 3);   // left as it was
}

}  // namespace
