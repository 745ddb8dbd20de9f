/*
 * Checks the password rights service. A file with four shared passwords is opened under each
 * index, and the applied rights mask is compared with what the document, its journals and the view
 * checks then report. SetUp rebuilds the password table before every test, so each test starts
 * from the same four entries, the last one empty. Presentation visibility is compared as one
 * vector in kKinds order, and kinds 9, 12 and 17 also depend on a file feature.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vizadu/document/services/rights.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// Presentation kinds probed by Visibles; their order is the order of every expected visibles
// vector below.
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 23, 9, 12, 17};

class DocSvcDroits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Textes and droits are parallel arrays indexed by password number: entry 1 has entries
        // and extracts, entry 2 balance sheet and balance, and entry 3 is empty with no rights.
        mots.textes = {"Chef", "compta", "lecture", ""};
        mots.droits = {droits::kComplets, droits::kEcritures | droits::kExtraits,
                       droits::kBilan | droits::kBalance, 0};
        doc.Journaux().PasswordJournals(1).Set(0);
    }
    std::vector<bool> Visibles()
    {
        // One flag per kind in kKinds, so position i answers for kKinds[i].
        std::vector<bool> v;
        for (int kind : kKinds)
            v.push_back(CanSeePresentation(doc, kind));
        return v;
    }
    CVedrinDoc doc;
    // A reference into doc, so a test that edits mots changes the passwords the document applies.
    MotsDePasseFichier& mots = doc.MotsDePasse();
};

TEST_F(DocSvcDroits, EachPasswordGivesItsRights)
{
    const struct {
        int index;
        std::uint32_t rights;
        // Journal, chart, trial balance, extract, balance sheet, profit and loss, income statement,
        // exchange differences, VAT by code, cost centres.
        std::vector<bool> visibles;
        bool plan, soldes, editJournal;
    } cases[] = {
        {0, droits::kComplets, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, true, true, true},
        {1, droits::kEcritures | droits::kExtraits, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}, false, true, true},
        {2, droits::kBilan | droits::kBalance, {0, 1, 1, 0, 1, 1, 1, 0, 0, 0}, false, true, false},
        {3, droits::kComplets, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, true, true, true},   // empty password
        {-1, droits::kComplets, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, true, true, true},  // nothing asked
    };
    // All cases reuse one document, so each check must follow from this case's
    // AppliqueDroitsOuverture and not from the previous case; indexes 3 and -1 expect the same
    // full rights as index 0 although droits[3] is 0.
    for (const auto& c : cases) {
        AppliqueDroitsOuverture(doc, c.index);
        EXPECT_EQ(GetDroitsMotDePasse(mots, c.index), c.rights) << c.index;
        EXPECT_EQ(doc.Journaux().GetCurrentRights(), c.rights) << c.index;
        EXPECT_EQ(doc.Etat().droits, c.rights) << c.index;
        EXPECT_EQ(Visibles(), c.visibles) << c.index;
        EXPECT_EQ(CanModifyPlan(doc), c.plan) << c.index;
        EXPECT_EQ(CanSeeSoldes(doc), c.soldes) << c.index;
        // Fixes kind 0 so editJournal is judged on the same presentation in every case.
        doc.SetPresentationKind(0);
        EXPECT_EQ(CanEditPresentation(doc, false), c.editJournal) << c.index;
    }
}

TEST_F(DocSvcDroits, ViewsThatNeedTheFileFeatures)
{
    // Password 2 may see these kinds only once the file has cost accounting, VAT codes or a listed
    // currency.
    AppliqueDroitsOuverture(doc, 2);
    EXPECT_FALSE(CanSeePresentation(doc, 17));   // cost accounting is off
    doc.SetAnalytique(true);
    EXPECT_TRUE(CanSeePresentation(doc, 17));
    doc.Options().options |= OptionsFichier::kTVACodes;
    EXPECT_TRUE(CanSeePresentation(doc, 12));
    auto* chf = new CMonnaie();
    chf->SetName("EUR");
    chf->DoInsertInList(doc.Listes().monnaies, false);
    EXPECT_TRUE(CanSeePresentation(doc, 9));
    // The file features stay set, yet with entries rights alone kinds 9, 12 and 17 turn invisible,
    // so they need rights as well as features.
    mots.droits[2] = droits::kEcritures;
    AppliqueDroitsOuverture(doc, 2);
    EXPECT_FALSE(CanSeePresentation(doc, 9));
    EXPECT_FALSE(CanSeePresentation(doc, 12));
    EXPECT_FALSE(CanSeePresentation(doc, 17));
}

TEST_F(DocSvcDroits, ChartAndBudgetsNeedThePlanRightOutsideAMerge)
{
    // Even with full rights, kind 1 becomes editable only when the second argument is true; kind
    // 14 needs no such flag.
    AppliqueDroitsOuverture(doc, 0);
    doc.SetPresentationKind(1);
    EXPECT_FALSE(CanEditPresentation(doc, false));   // until "Modifier" was given
    EXPECT_TRUE(CanEditPresentation(doc, true));
    doc.SetPresentationKind(14);
    EXPECT_TRUE(CanEditPresentation(doc, false));
    // A nonzero merged value withdraws the plan right: chart changes and kind 14 are refused, true
    // no longer reopens kind 1, but kind 3 stays editable.
    doc.Fusion().merged = 1;
    EXPECT_FALSE(CanModifyPlan(doc));
    EXPECT_FALSE(CanEditPresentation(doc, false));
    doc.SetPresentationKind(1);
    EXPECT_FALSE(CanEditPresentation(doc, true));
    doc.SetPresentationKind(3);
    EXPECT_TRUE(CanEditPresentation(doc, false));
}

TEST_F(DocSvcDroits, SharedPasswordAndViewRightsOfAllPasswords)
{
    // Matching ignores case: "COMPTA" finds entry 1, stored as "compta".
    EXPECT_EQ(FindSharedPassword(mots, "COMPTA"), 1);
    EXPECT_EQ(FindSharedPassword(mots, "lecture"), 2);
    EXPECT_EQ(FindSharedPassword(mots, ""), -1);    // an empty password never matches
    EXPECT_EQ(FindSharedPassword(mots, "autre"), -1);
    // True although entry 3 has no rights, so the empty password does not count; reducing entry 1
    // to entries alone makes it false.
    EXPECT_TRUE(AllPasswordsSeeSoldes(mots));
    mots.droits[1] = droits::kEcritures;
    EXPECT_FALSE(AllPasswordsSeeSoldes(mots));
    // An empty table reports Aucun and passes the check, having no password that could fail it.
    MotsDePasseFichier aucun;
    EXPECT_TRUE(aucun.Aucun());
    EXPECT_FALSE(mots.Aucun());
    EXPECT_TRUE(AllPasswordsSeeSoldes(aucun));
}

}  // namespace
