// The choice of a material group through the dialogs' headless driver: the filter on titles, words
// and codes, the selection kept across filter changes, "Suivant" and "Précédent" round the list, and
// the natures without entries hidden.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/ui/listview.h"
#include "libquessa/tests/temp_dir.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/ui/structure/nature_choice_dialog.h"
#include "vizadu/ui/structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using namespace vizui;

// The fixture holds five natures, three accounts and two entries, and gives the dialog a registry
// folder of its own.
class NatureChoice : public StructureDoc {
protected:
    void SetUp() override
    {
        StructureDoc::SetUp();
        // This is set after the base SetUp and cleared before its TearDown, so the dialog only
        // ever reads and writes the temporary folder.
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);  // the dialog keeps its place there
        const char* natures[][3] = {{"30", "Charges de personnel", "salaires"},
                                    {"31", "Biens, services et marchandises", "chauffage"},
                                    {"3100", "Mat\xE9riel de bureau", ""},
                                    {"33", "Amortissements", "patrimoine administratif"},
                                    {"42", "Taxes et charges", ""}};
        // No entry below touches 31, 3100 or 42; the hiding test expects only 30 and 33 to stay.
        for (const auto& n : natures) AddNature(n[0], n[1], n[2]);
        for (const char* number : {"0220.3000", "0220.3300", "1000"})
            Add(enginetest::MakeAccount(number, number, kCatCharge));
        // Each entry debits one of 0220.3000 and 0220.3300 against 1000.
        for (const char* debit : {"0220.3000", "0220.3300"}) {
            Ecriture entry = enginetest::MakeEntry(45291, debit, "1000", 100);
            int position = -1;
            OptionsAjout options;
            // The entries skip the usual checks; a non-zero result fails the setup.
            options.skipChecks = true;
            ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &entry, options), 0);
        }
    }
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        StructureDoc::TearDown();
    }
    // Returns the code column (column 0) of every row shown, in list order; the result is empty
    // when the filter hides all rows.
    static std::vector<std::string> Codes(ui::Dialog& d)
    {
        std::vector<std::string> codes;
        const auto* list = d.Item<ui::ListView>(kNatListe);
        for (int i = 0; i < list->GetItemCount(); ++i) codes.push_back(list->GetItemText(i, 0));
        return codes;
    }
    static std::string Selected(ui::Dialog& d)
    {
        const auto* list = d.Item<ui::ListView>(kNatListe);
        // Searching from -1 gives the first selected row; the result is empty when no row is
        // selected.
        const int index = list->GetNextSelected(-1);
        return index < 0 ? std::string() : list->GetItemText(index, 0);
    }

    // The fixture's temporary folder, whose path the environment variable points at for the length
    // of each test.
    quessa::test::TempDir registry;
};

TEST_F(NatureChoice, FilterMatchesTitlesWordsAndCodes)
{
    CCShowNatureDlg dialog(doc);
    // 31's title holds "ch" inside "marchandises" yet 31 is not expected for "ch". The table
    // therefore expects a match at the start of a title word or of the code, as "31" also finds
    // 3100.
    struct Case {
        const char* filter;
        std::vector<std::string> codes;
    } cases[] = {
        {"ch", {"30", "42"}},        // a title or one of its words; 31's comment does not count
        {"MATE", {"3100"}},          // case and accent aside
        {"serv", {"31"}},            // a word inside the title
        {"31", {"31", "3100"}},      // the code
        {"", {"30", "31", "3100", "33", "42"}},
        {"zz", {}},
    };
    driver.Expect([&cases](ui::Dialog& d) {
        EXPECT_EQ(d.Item<ui::ListView>(kNatListe)->GetColumn(1).text, "Libell\xE9");
        for (const Case& c : cases) {
            // Each filter replaces the previous text, so the cases do not add up.
            Type(d, kNatFiltre, c.filter);
            EXPECT_EQ(Codes(d), c.codes) << c.filter;
        }
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // Cancelling leaves no nature chosen.
    EXPECT_EQ(dialog.GetNature(), nullptr);
}

TEST_F(NatureChoice, SelectionSurvivesTheFilterAndTheSearchGoesRound)
{
    CCShowNatureDlg dialog(doc);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled());
        // Row 3 of the unfiltered list is 33 (30, 31, 3100, 33, 42), and choosing it turns OK on.
        d.Item<ui::ListView>(kNatListe)->UserClick(3);
        EXPECT_TRUE(d.GetButton(ui::IDOK)->IsWindowEnabled());
        // "ch" keeps only 30 and 42, so the chosen row disappears and OK goes off with it.
        Type(d, kNatFiltre, "ch");
        EXPECT_EQ(Selected(d), "") << "33 is filtered out";
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled());
        Type(d, kNatFiltre, "");
        EXPECT_EQ(Selected(d), "33") << "and chosen again when it comes back";

        // No code matches "zz", so both search buttons are off.
        Type(d, kNatRecherche, "zz");
        EXPECT_FALSE(d.GetButton(kNatSuivant)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kNatPrecedent)->IsWindowEnabled());
        Type(d, kNatRecherche, "3");
        ASSERT_TRUE(d.GetButton(kNatSuivant)->IsWindowEnabled());
        // Starting from 33: Suivant skips 42 and wraps to 30, then goes to 31. Précédent goes back
        // to 30, wraps past the end to 33, then reaches 3100.
        struct Step {
            int button;
            const char* selected;
        } steps[] = {{kNatSuivant, "30"}, {kNatSuivant, "31"}, {kNatPrecedent, "30"}, {kNatPrecedent, "33"},
                     {kNatPrecedent, "3100"}};
        for (const Step& s : steps) {
            d.GetButton(s.button)->UserClick();
            EXPECT_EQ(Selected(d), s.selected);
        }
        // A double click on row 1 (31) chooses it and closes the dialog with OK, as the checks
        // after DoModal expect.
        d.Item<ui::ListView>(kNatListe)->UserDoubleClick(1);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    ASSERT_NE(dialog.GetNature(), nullptr);
    EXPECT_EQ(dialog.GetNature()->GetCode(), "31");
}

TEST_F(NatureChoice, NaturesWithoutEntriesAreHiddenOnRequest)
{
    CCShowNatureDlg dialog(doc);
    // Set before DoModal, so the list is built with the hiding already on.
    dialog.cacheVides = 1;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Codes(d), (std::vector<std::string>{"30", "33"})) << "hidden from the start";
        // The button turns the hiding off, and all five natures come back.
        d.GetButton(kNatCacheVides)->UserClick();
        EXPECT_EQ(Codes(d).size(), 5u);
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

}  // namespace
}  // namespace structuretest
