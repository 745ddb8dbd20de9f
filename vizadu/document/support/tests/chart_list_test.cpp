/*
 * Tests the unused marks and the chart list on a document over a core that SetUp fills with
 * groups, a title, a closing account, a special account, a VAT code's account and one entry. One
 * test checks the full pass, and another checks that the groups-only pass keeps earlier marks and
 * ignores entries. A third lists the chart by category and then under the print switch, between
 * PreparePrintPlan and EndPrint.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"

namespace {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

// Groups 1 > 10 > (1000, 1020, 1090), 2 > 2800 and an empty group 3; 1020 closes into 2800, 1100 is
// a special account, 1200 the account of a VAT code; one entry from 1000 to 1020.
class DocChartMarks : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        for (const Compte& a : {MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag),
                                MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"),
                                MakeAccount("1000", "Caisse", kCatActif, 0, "10"),
                                MakeAccount("1020", "Banque", kCatActif, 0, "10"),
                                MakeAccount("1090", "Transit", kCatActif, 0, "10"),
                                MakeAccount("1100", "Debiteurs", kCatActif),
                                MakeAccount("1200", "TVA", kCatActif),
                                MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag),
                                MakeAccount("2800", "Capital", kCatPassif, 0, "2"),
                                MakeAccount("3", "Vide", kCatPassif, kCompteGroupeFlag),
                                MakeAccount("9", "Titre", kCatPassif, kCompteTitreFlag)})
            Add(a);
        Account("1020")->SetBoucle("2800");
        // The marking pass checks every special slot, so the slot index does not matter there.
        doc.ComptesSpeciaux()[2] = "1100";
        auto code = std::make_unique<CTVACode>();
        code->SetName("N80");
        code->compte = "1200";
        // On failure the ASSERT returns before the release, and the unique_ptr frees the code. On
        // success the pointer is left in the list.
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
        code.release();
        Post("1000", "1020");
    }
    void Post(const char* debit, const char* credit)
    {
        Ecriture e = MakeEntry(46000, debit, credit, 10000);
        int position = -1;
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
    }
    // Collects the marked numbers through the document's own query, in the order of the core's
    // account list.
    std::set<std::string> Marked()
    {
        std::set<std::string> out;
        PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
            if (doc.IsCompteInutilise(*a)) out.insert(a->number);
            return true;
        });
        return out;
    }
};

TEST_F(DocChartMarks, EveryUseClearsTheMark)
{
    // 1000 and 1020 are cleared by the entry, 1 and 10 as groups, 2800 as the closing account of
    // 1020, 2 as its group, 1100 as special and 1200 through the VAT code. 1090 is used by
    // nothing.
    doc.MarqueComptesInutilises(false);
    // Title 9 is never named by anything, so it stays marked like the empty group and the account
    // without entries.
    EXPECT_EQ(Marked(), (std::set<std::string>{"1090", "3", "9"}));
}

TEST_F(DocChartMarks, GroupsOnlyLooksAtGroupsAndKeepsTheOtherMarks)
{
    // Only the groups 1, 10, 2 and 3 are candidates, and only 3 has no member.
    doc.MarqueComptesInutilises(true);
    EXPECT_EQ(Marked(), (std::set<std::string>{"3"}));

    doc.MarqueComptesInutilises(false);
    // The new entry uses 1090, but a groups-only pass does not look at entries.
    Post("1090", "1000");
    doc.MarqueComptesInutilises(true);
    // The entries are not consulted: 1090 keeps the mark of the full pass.
    EXPECT_EQ(Marked(), (std::set<std::string>{"1090", "3", "9"}));
    doc.MarqueComptesInutilises(false);
    // The full pass reads the entries again, so the mark on 1090 goes.
    EXPECT_EQ(Marked(), (std::set<std::string>{"3", "9"}));
}

TEST_F(DocChartMarks, ChartListFollowsCategoriesAndPrintSwitch)
{
    // The kind matters to the print calls, which relist only for the chart.
    doc.SetPresentationKind(kind::kPlan);
    doc.PlanReglages().categories = kCatPassif;
    doc.SelectComptesPlan();
    ASSERT_NE(doc.Selection(), nullptr);
    EXPECT_EQ(doc.Etat().lignes, 4);   // 2, 2800, 3, 9
    ASSERT_EQ(doc.ComptesPlan().size(), 4u);
    EXPECT_STREQ(doc.ComptesPlan()[1]->number, "2800");
    // Listing recomputes the marks, so the empty group is marked without a separate call.
    EXPECT_TRUE(doc.IsCompteInutilise(*Account("3")));

    // A printed chart of used accounts only, and back to the screen's list when printing ends.
    doc.PlanReglages().categories = 0xFFFF;
    doc.PlanReglages().seulsUtilisesImpression = 1;
    // Set so that EndPrint can be seen to clear it.
    doc.CompteImpression() = "1000";
    doc.PreparePrintPlan();
    EXPECT_EQ(doc.Etat().impression, 1);
    EXPECT_EQ(doc.Etat().lignes, 2);   // 1000 and 1020 carry the entry
    doc.EndPrint();
    EXPECT_EQ(doc.Etat().impression, 0);
    EXPECT_TRUE(doc.CompteImpression().empty());
    // The screen's used-only switch is off, so all 11 accounts are listed again.
    EXPECT_EQ(doc.Etat().lignes, 11);
}

}  // namespace
