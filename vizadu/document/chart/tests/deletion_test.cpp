/*
 * Tests account deletion and account changes on the chart fixture. A parameterised table runs
 * SupprimeCompteSelection on accounts that are either refused or still needed by the document.
 * Each case hangs the same side records on the number and checks that none of them moved. Further
 * tests follow a successful deletion through every side record, delete a group with and without
 * its members, and check InsertCompte, ModifieCompte, GetUsagesCompte and
 * CompteNbAvecPiecesJointes. These cover trailing blanks, hidden groups, VAT code accounts,
 * placeholder texts and attachments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/deletion.h"

namespace {

using charttest::ChartDoc;

// Hangs side records on an account and records each attachment set that a deletion hands to the
// relay.
class DeleteAccount : public ChartDoc {
protected:
    // The side records a deletion must leave alone when it is refused.
    void HangSideRecords(const char* number)
    {
        // The period set lists "1000" and the number separated by a tab, so a deletion should
        // remove only the number.
        AddPeriodeSet("Choix", (std::string("1000\t") + number).c_str());
        doc.SoldesDates().AddMovement(number, 900, 500, 0, false);
        Budgets().centresParCompte[number]["ATELIER"].amounts[0] = 7;
        CompteMapGet(doc.GetVizadu(), number)->attachmentSet = 42;
        doc.SetCompteExtrait(number);
        // The relay stores the sets instead of deleting them, so a test can check which sets were
        // dropped.
        doc.ChartState().relais.supprimePiecesJointes = [this](std::uint32_t set) { attachmentsDropped.push_back(set); };
    }
    std::vector<std::uint32_t> attachmentsDropped;
};

// A deletion that is refused, or that the document turns down because it still needs the account.
struct SuppressionRefusee {
    // The test name suffix, built from this field by the instantiation below.
    const char* name;
    const char* number;
    // Sets up the reason for the refusal; it receives only the document.
    void (*arrange)(CVedrinDoc& doc);
    // The code SupprimeCompteSelection must return; 0 means the call succeeds but the account
    // stays.
    int expected;
};

class RefusedDeletion : public DeleteAccount, public ::testing::WithParamInterface<SuppressionRefusee> {};

TEST_P(RefusedDeletion, StopsAndDeletesNothing)
{
    const SuppressionRefusee& c = GetParam();
    HangSideRecords(c.number);
    // The entry is posted here because Post is a fixture member, and arrange cannot reach it.
    if (std::string(c.name) == "used_by_entries")
        Post("1000", c.number, 100);
    c.arrange(doc);
    // The flag is cleared after arranging, so the check below sees only what the deletion itself
    // did.
    doc.SetModifiedFlag(false);
    const int count = vedrin_liste_nombre(&doc.GetVizadu()->comptes);

    // Mode 2 is the same mode that, in the group test below, deletes a group together with its
    // members.
    EXPECT_EQ(SupprimeCompteSelection(doc, Index(c.number), 2), c.expected);

    EXPECT_TRUE(Exists(c.number));
    EXPECT_EQ(vedrin_liste_nombre(&doc.GetVizadu()->comptes), count);
    EXPECT_NE(doc.SoldesDates().Find(c.number), nullptr);
    EXPECT_TRUE(attachmentsDropped.empty());
    EXPECT_EQ(static_cast<CPeriode*>(doc.Listes().periodes.GetAt(0))->accountList, std::string("1000\t") + c.number);
    EXPECT_EQ(Budgets().centresParCompte.count(c.number), 1u);
    EXPECT_EQ(doc.GetCompteExtrait(), c.number);
    // Only the fiduciary case also requires that the document was left unmodified.
    if (c.expected == 41476) {
        EXPECT_FALSE(doc.IsModified());
    }
}

void AddVatCode(CVedrinDoc& doc)
{
    auto* code = new CTVACode;
    code->SetName("V80");
    code->compte = "1170";
    code->DoInsertInList(doc.Listes().codesTVA, false);
}

void AddSecondVatAccount(CVedrinDoc& doc)
{
    auto* code = new CTVACode;
    code->SetName("V81");
    code->compte = "1170";
    code->compte2 = "3000";
    code->DoInsertInList(doc.Listes().codesTVA, false);
}

// The last three rows expect 0: the call succeeds, but the account stays because a VAT code, a
// second VAT code account or an active special account still names it.
const SuppressionRefusee kSuppressionsRefusees[] = {
    {"file_protected", "3000", [](CVedrinDoc& doc) { doc.GetVizadu()->accessMode = 0; }, 41201},
    {"used_by_entries", "3000", [](CVedrinDoc&) {}, 41150},
    {"protected_in_integrated_suite", "3000",
     [](CVedrinDoc& doc) { CompteMapGet(doc.GetVizadu(), "3000")->flags |= kCompteProtegeQM; }, 41347},
    {"group_in_fiduciary_copy", "3",
     [](CVedrinDoc& doc) { doc.ChartState().fiduciaire.etat = kFiduciaireBloqueFiduciaire; }, 41476},
    {"vat_code_account_kept_silently", "1170", AddVatCode, 0},
    {"second_vat_code_account_kept_silently", "3000", AddSecondVatAccount, 0},
    {"special_account_kept_silently", "3000",
     [](CVedrinDoc& doc) {
         doc.ComptesSpeciaux()[1] = "3000";
         // With one active special account, the number in slot 1 counts as in use.
         doc.ComptesSpeciauxActifs() = 1;
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusedDeletion, ::testing::ValuesIn(kSuppressionsRefusees),
                         [](const ::testing::TestParamInfo<SuppressionRefusee>& info) { return std::string(info.param.name); });

TEST_F(DeleteAccount, DetailAccountOfTheFiduciaryCopyGoesWithWhatTheDocumentKeptUnderIt)
{
    HangSideRecords("3000");
    doc.ChartState().fiduciaire.etat = kFiduciaireBloqueFiduciaire;
    doc.ComptesSpeciaux()[4] = "3000";
    // Unlike the active slot in the table above, slot 4 here must be emptied by the deletion
    // rather than block it.
    doc.ComptesSpeciauxActifs() = 0;   // switched off: not a use of the number
    int refreshed = 0;
    doc.ChartState().relais.rafraichitVerifPlan = [&] { ++refreshed; };

    EXPECT_EQ(SupprimeCompteSelection(doc, Index("3000"), 0), 0);

    EXPECT_FALSE(Exists("3000"));
    EXPECT_EQ(doc.SoldesDates().Find("3000"), nullptr);
    EXPECT_EQ(attachmentsDropped, std::vector<std::uint32_t>{42});
    // Only the deleted number leaves the tab-separated account list.
    EXPECT_EQ(static_cast<CPeriode*>(doc.Listes().periodes.GetAt(0))->accountList, "1000");
    EXPECT_EQ(Budgets().centresParCompte.count("3000"), 0u);
    EXPECT_EQ(doc.GetCompteExtrait(), "");
    EXPECT_EQ(doc.ComptesSpeciaux()[4], "");
    EXPECT_EQ(doc.Etat().lignes, vedrin_liste_nombre(doc.Selection()));
    EXPECT_TRUE(doc.ChartState().planChange);
    EXPECT_TRUE(doc.IsModified());
    // The plan-check relay is expected to fire exactly once per deletion.
    EXPECT_EQ(refreshed, 1);
}

TEST_F(DeleteAccount, GroupWithEverythingBelowKeepsTheAccountsTheDocumentNeeds)
{
    // 1170 survives the deletion of its group because a VAT code names it, and it is lifted out of
    // the group.
    AddCodeTVA("V80", "1170");

    EXPECT_EQ(SupprimeCompteSelection(doc, Index("1"), 2), 0);

    EXPECT_FALSE(Exists("1000"));
    EXPECT_FALSE(Exists("1020"));
    ASSERT_TRUE(Exists("1170"));
    EXPECT_STREQ(CompteMapGet(doc.GetVizadu(), "1170")->group, "");  // moved up when its group went
    EXPECT_FALSE(Exists("1"));
}

TEST_F(DeleteAccount, GroupAloneLeavesItsMembersInTheChart)
{
    // Even with an entry posted on member 1000, mode 0 deletes only the group. The members remain
    // with no group and level 0.
    Post("1000", "3000", 100);

    EXPECT_EQ(SupprimeCompteSelection(doc, Index("1"), 0), 0);

    EXPECT_FALSE(Exists("1"));
    for (const char* member : {"1000", "1020", "1170"}) {
        ASSERT_TRUE(Exists(member)) << member;
        EXPECT_STREQ(CompteMapGet(doc.GetVizadu(), member)->group, "") << member;
        EXPECT_EQ(CompteMapGet(doc.GetVizadu(), member)->level, 0) << member;
    }
    EXPECT_EQ(doc.Etat().lignes, vedrin_liste_nombre(doc.Selection()));
}

class ChangeAccount : public ChartDoc {};

TEST_F(ChangeAccount, CreatedNumberLosesTrailingBlanksUnlessTheFileKeepsThem)
{
    // Budget sets 0 and 1 hold leftovers for 1030, and the insert must clear only set 0.
    Budgets().periodes[5].comptes[0]["1030"].amounts[0] = 12;   // left over from an account deleted earlier
    Budgets().periodes[5].comptes[1]["1030"].amounts[0] = 13;
    Compte record = enginetest::MakeAccount("1030  ", "Poste", kCatActif, 0, "1");
    int position = -1;
    ASSERT_EQ(InsertCompte(doc, doc.Selection(), &position, record, false, false), 0);
    EXPECT_TRUE(Exists("1030"));
    EXPECT_EQ(Budgets().periodes[5].comptes[0].count("1030"), 0u);
    EXPECT_EQ(Budgets().periodes[5].comptes[1].count("1030"), 1u);

    // With this flag set, trailing blanks stay part of the created number, and the insert does not
    // mark the document modified.
    doc.ChartState().numerosAvecBlancs = true;
    record.SetNumero("1040  ");
    ASSERT_EQ(InsertCompte(doc, doc.Selection(), &position, record, false, false), 0);
    EXPECT_TRUE(Exists("1040  "));
    EXPECT_FALSE(Exists("1040"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ChangeAccount, CreatedMemberRefreshesItsGroupsHiddenFlag)
{
    // The group and its only member are hidden, so adding a visible member must unhide the group.
    CompteMapGet(doc.GetVizadu(), "3000")->SetCache(true);
    CompteMapGet(doc.GetVizadu(), "3")->SetCache(true);
    int position = -1;
    ASSERT_EQ(InsertCompte(doc, doc.Selection(), &position, enginetest::MakeAccount("3200", "Autres", kCatProduit, 0, "3"),
                           false, false),
              0);
    EXPECT_FALSE(CompteMapGet(doc.GetVizadu(), "3")->IsCache());
}

TEST_F(ChangeAccount, VatCodeAccountCannotBecomeGroupTitleOrMirror)
{
    AddCodeTVA("V80", "1170");
    // Each of the three flags is refused with 41377, leaving the flags, the modified state and the
    // plan change counter untouched.
    for (std::uint32_t kind : {kCompteGroupeFlag, kCompteTitreFlag, kCompteMiroirFlag}) {
        Compte record = *CompteMapGet(doc.GetVizadu(), "1170");
        record.flags |= kind;
        int position = Index("1170");
        doc.SetModifiedFlag(false);
        EXPECT_EQ(ModifieCompte(doc, &position, record, "1170"), 41377) << kind;
        EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "1170")->flags & kind, 0u) << kind;
        EXPECT_FALSE(doc.IsModified()) << kind;
        EXPECT_EQ(doc.GetModifPlan(), 0) << kind;
    }
    // A title change on the same account is allowed and marks both the document and the plan as
    // changed.
    Compte record = *CompteMapGet(doc.GetVizadu(), "1170");
    record.SetTitreToutesLangues("TVA due");
    int position = Index("1170");
    EXPECT_EQ(ModifieCompte(doc, &position, record, "1170"), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(doc.GetModifPlan(), 0);
}

TEST_F(ChangeAccount, UsagesOfThePlaceholderTextsAreNone)
{
    // The placeholder "..." counts no usage even after an entry is posted on it.
    Add(enginetest::MakeAccount("...", "Points", kCatActif));
    Post("...", "3000", 100);
    EXPECT_EQ(GetUsagesCompte(doc, "..."), 0);
    EXPECT_EQ(GetUsagesCompte(doc, "(aucun)"), 0);
    EXPECT_EQ(GetUsagesCompte(doc, "3000"), 4);
    EXPECT_EQ(GetUsagesCompte(doc, "1"), 1);
}

TEST_F(ChangeAccount, AttachmentsAmongAGroupsMembers)
{
    CompteMapGet(doc.GetVizadu(), "1000")->attachmentSet = 3;
    CompteMapGet(doc.GetVizadu(), "1170")->attachmentSet = 4;
    // Two members of group 1 carry an attachment set. With access mode 0, the count drops to 0.
    EXPECT_EQ(CompteNbAvecPiecesJointes(doc, Index("1"), 1), 2);
    doc.GetVizadu()->accessMode = 0;
    EXPECT_EQ(CompteNbAvecPiecesJointes(doc, Index("1"), 1), 0);
}

}  // namespace
