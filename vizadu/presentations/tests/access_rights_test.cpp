/*
 * Checks the password prompt and the presentation rights on a document with a default journal and
 * two others. AskPassword is driven by a scripted answer function that records each retry flag.
 * The tests then check the rights word, the password number, read-only mode and journal access
 * that follow. CheckPresentationRights is tested for falling back when the rights refuse the
 * stored kind, and for moving the current journal. SetPasswords must run before the password
 * tests; the remaining tests set their rights directly.
 */
#include "vizadu/presentations/access_rights.h"

#include <vector>

#include "pres_fixture.h"
#include "vizadu/document/services/rights.h"

namespace {

class AccessRights : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        doc.Journaux().EnsureDefaultJournal();                       // 0
        banque = doc.Journaux().Set().AddJournal("Banque", false);   // 1
        caisse = doc.Journaux().Set().AddJournal("Caisse", false);   // 2
    }
    // Four passwords; only password 2 sees journal `caisse` alone.
    void SetPasswords()
    {
        MotsDePasseFichier& mots = doc.MotsDePasse();
        // The fourth password has empty text and no rights at all.
        mots.textes = {"alpha", "beta", "gamma", ""};
        mots.droits = {pres::kDroitEcritures | pres::kDroitExtraits | pres::kDroitTousJournaux,
                       pres::kDroitBilan | pres::kDroitBalance | pres::kDroitLectureSeule, pres::kDroitBalance, 0};
        doc.Journaux().ResizeJournalRights();
        // Resizing gives each password a journal set, and only password 2's set gets caisse; the
        // other two passwords see no journal unless their rights include kDroitTousJournaux.
        doc.Journaux().PasswordJournals(2).Set(caisse);
    }
    // Answers the question with the texts in turn, then cancels; records the retry flags.
    pres::DemandeMotDePasse Answers(std::vector<std::string> texts)
    {
        // After the push, the size of retries is the 1-based call number, so calls past the last
        // text cancel. With {"delta"}, the second call returns nullopt and two flags are recorded.
        return [this, texts](bool retry) -> std::optional<std::string> {
            retries.push_back(retry);
            if (retries.size() > texts.size()) return std::nullopt;
            return texts[retries.size() - 1];
        };
    }

    std::int16_t banque = 0, caisse = 0;
    std::vector<bool> retries;
};

TEST_F(AccessRights, FileWithoutPasswordsGetsTheDefaultWordAndEveryJournal)
{
    // With no rights stored the file has no passwords, so the answer function must never be
    // called.
    doc.Etat().droits = 0;
    EXPECT_TRUE(pres::AskPassword(doc, Answers({"never asked"})));
    EXPECT_TRUE(retries.empty());
    EXPECT_EQ(pres::GetRights(doc), 0x3EFu);
    // The test expects every journal to stay accessible even though the all-journals right is
    // reported as 0.
    EXPECT_EQ(pres::HaveRightTousJournaux(doc), 0);
    EXPECT_EQ(pres::HaveRightEcritures(doc), 1);
    EXPECT_EQ(pres::HaveRightBalance(doc), 1);
    for (std::int16_t j : {std::int16_t{0}, banque, caisse, kJournalDefaut})
        EXPECT_TRUE(doc.Journaux().IsJournalAccessible(j)) << j;
    EXPECT_EQ(doc.Acces().sansMotDePasse, 1);
    EXPECT_EQ(doc.Etat().motDePasse, -1);
    EXPECT_FALSE(doc.IsReadOnly());
}

TEST_F(AccessRights, EachPasswordGivesItsOwnRights)
{
    SetPasswords();
    const struct {
        const char* name;
        const char* typed;
        std::uint32_t rights;
        int number;
        bool readOnly;
        bool seesBanque;
    } rows[] = {
        {"first_password_all_journals", "alpha", 0x901, 0, false, true},
        {"case_ignored_read_only_word", "BeTa", 0x608, 1, true, false},
        {"third_password_one_journal", "gamma", 0x200, 2, false, false},
    };
    for (const auto& r : rows) {
        // Read-only mode is reset before each row so that the read-only password does not carry
        // over into the next row.
        doc.Etat().readOnly = 0;
        retries.clear();
        ASSERT_TRUE(pres::AskPassword(doc, Answers({r.typed}))) << r.name;
        EXPECT_EQ(pres::GetRights(doc), r.rights) << r.name;
        EXPECT_EQ(doc.Etat().motDePasse, r.number) << r.name;
        EXPECT_EQ(doc.IsReadOnly(), r.readOnly) << r.name;
        EXPECT_EQ(doc.Journaux().IsJournalAccessible(banque), r.seesBanque) << r.name;
        EXPECT_EQ(doc.Acces().sansMotDePasse, 0) << r.name;
    }
    // After the loop gamma is the current password: it has the balance right but not the
    // balance-sheet right.
    EXPECT_EQ(pres::HaveRightBilan(doc), 0);
    EXPECT_EQ(pres::HaveRightBalance(doc), 1);
}

TEST_F(AccessRights, WrongPasswordAsksAgainAndCancelGivesUp)
{
    SetPasswords();
    // Both the wrong word and the empty answer are refused, so the first call has retry false and
    // the later ones true.
    EXPECT_TRUE(pres::AskPassword(doc, Answers({"delta", "", "gamma"})));
    EXPECT_EQ(retries, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(doc.Etat().motDePasse, 2);

    retries.clear();
    // One wrong answer followed by a cancel makes the whole prompt fail.
    EXPECT_FALSE(pres::AskPassword(doc, Answers({"delta"})));
    EXPECT_EQ(retries.size(), 2u);
}

TEST_F(AccessRights, StoredKindsTheRightsRefuseFallBackOnTheChart)
{
    const struct {
        const char* name;
        int kind;
        std::uint32_t rights;
        int shown;
    } rows[] = {
        {"trial_balance_without_0x200", 2, 0x1, 1},
        {"trial_balance_with_0x200", 2, 0x200, 2},
        {"extract_without_0x100", 3, 0x200, 1},
        {"balance_sheet_with_0x8", 4, 0x8, 4},
        {"income_statement_without_0x8", 23, 0x300, 1},
        {"exchange_differences_without_currencies", 9, 0x8, 1},
        {"vat_summary_outside_codes_mode", 12, 0x8, 1},
        {"periodic_summary_always", 10, 0, 10},
    };
    // Each row sets the same rights both on the journals and in the document state, with no
    // journal bits, before the check runs.
    for (const auto& r : rows) {
        CBitArray none;
        doc.Journaux().SetCurrentRights(r.rights, none);
        doc.Etat().droits = r.rights;
        doc.SetPresentationKind(r.kind);
        pres::CheckPresentationRights(doc);
        EXPECT_EQ(doc.GetPresentationKind(), r.shown) << r.name;
    }
}

TEST_F(AccessRights, JournalMovesToTheFirstAccessibleOrGivesWayToTheChart)
{
    CBitArray onlyCaisse;
    onlyCaisse.SetBitCount(caisse);
    onlyCaisse.Set(caisse);
    doc.Journaux().SetCurrentRights(pres::kDroitEcritures, onlyCaisse);
    // banque is not in the accessible set, so the check moves the current journal to caisse and
    // keeps kind 0.
    doc.Journaux().SetCurJournal(banque);
    doc.SetPresentationKind(0);
    pres::CheckPresentationRights(doc);
    EXPECT_EQ(doc.GetPresentationKind(), 0);
    EXPECT_EQ(doc.Journaux().GetCurJournal(), caisse);

    // With no journal accessible at all, kind 0 gives way to kind 1.
    doc.Journaux().SetCurrentRights(pres::kDroitEcritures, CBitArray{});
    pres::CheckPresentationRights(doc);
    EXPECT_EQ(doc.GetPresentationKind(), 1);
}

}  // namespace
