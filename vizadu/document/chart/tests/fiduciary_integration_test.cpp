/*
 * Tests IntegreVizaduFiduciaire, which takes a fiduciary's returned copy (other) into the client's
 * file (doc). Entries before the boundary date are replaced by the copy's, while doc's later
 * entries stay. Accounts, journals and cost centres come along, and the link state, boundary and
 * multiple-entry counter are updated. Refusal cases check that a refused integration leaves every
 * entry, total, link field and side-list count unchanged, and lists each refused entry with its
 * message code. Both files share link identifier 77; doc is blocked for the client and other is
 * marked for reintegration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/fiduciary_integration.h"

namespace {

using enginetest::MakeAccount;

// Entries dated before 1500 come from the copy and later ones stay as doc has them. Doc's entry at
// 1400 goes and its entry at 2000 stays, while the copy's entry at 1800 is not taken.
constexpr std::int32_t kFrontiere = 1500;

// A client's file and the fiduciary's copy of it, returned for integration: the copy holds one more
// account, a journal, a cost centre and a three-line multiple entry before the boundary.
class Integration : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        charttest::OtherBooks(other, {MakeAccount("1000", "Caisse", kCatActif), MakeAccount("1020", "Banque", kCatActif),
                                      MakeAccount("3000", "Ventes", kCatProduit), MakeAccount("4000", "Achats", kCatCharge),
                                      MakeAccount("6000", "Loyer", kCatCharge)});
        // The identifiers must match and other must be in the reintegration state; the refusal
        // table changes each of these in turn.
        doc.ChartState().fiduciaire = {77, kFiduciaireBloqueClient};
        other.ChartState().fiduciaire = {77, kFiduciaireReintegration};
        doc.Pellon().frontiere = kFrontiere;

        Mine(1000, "1000", "3000", 100, 12, 0);
        // A locked entry before the boundary, replaced all the same: 4000 ends with only the
        // copy's 500.
        Mine(1400, "4000", "1020", 200, 11, kEcrBloquee);
        Mine(2000, "1020", "3000", 300, 0, 0);
        Theirs(1000, "1000", "3000", 150, 0, 0);
        // Three lines sharing multiple number 5 make one multiple entry: 6000 and 4000 debited,
        // 1020 credited for the total 1500. Their attachment sets 11 and 99 test which sets
        // survive.
        Theirs(1200, "6000", "", 1000, 11, 5);
        Theirs(1200, "4000", "", 500, 99, 5);
        Theirs(1200, "", "1020", 1500, 0, 5);
        Theirs(1800, "1000", "3000", 999, 0, 0);
        // Doc's counter is raised 3 times and other's 10 times; the test expects the copied
        // multiple entry to take 11 and doc's counter to end at 12.
        for (int i = 0; i < 3; ++i)
            doc.EntryRoad().IncNumeroMulti();
        for (int i = 0; i < 10; ++i)
            other.EntryRoad().IncNumeroMulti();
    }
    void Mine(std::int32_t date, const char* debit, const char* credit, Montant amount, std::uint32_t attachment,
              std::uint32_t flags)
    {
        Store(doc, date, debit, credit, amount, attachment, flags, 0);
    }
    void Theirs(std::int32_t date, const char* debit, const char* credit, Montant amount, std::uint32_t attachment,
                std::int32_t multiple)
    {
        Store(other, date, debit, credit, amount, attachment, 0, multiple);
    }
public:
    // Public and static so the free function AddUnknownAccounts can add entries to other too.
    static void Store(CVedrinDoc& d, std::int32_t date, const char* debit, const char* credit, Montant amount,
                      std::uint32_t attachment, std::uint32_t flags, std::int32_t multiple)
    {
        Ecriture e = enginetest::MakeEntry(date, debit, credit, amount, std::to_string(amount).c_str());
        // An empty account string puts the multiple-account placeholder on that side instead of a
        // number.
        if (debit[0] == 0)
            e.SetDebitSpecial(kCompteMultiple);
        if (credit[0] == 0)
            e.SetCreditSpecial(kCompteMultiple);
        e.attachmentSet = attachment;
        // Nonzero multiple also sets kEcrMultiple, so the three lines are flagged as one multiple
        // entry.
        e.flags |= flags | (multiple != 0 ? kEcrMultiple : 0u);
        e.multiple = multiple;
        int position = -1;
        Vizadu* core = d.GetVizadu();
        OptionsAjout options;
        // Skipping checks lets entries name accounts the file's chart lacks, as AddUnknownAccounts
        // needs.
        options.skipChecks = true;
        ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e, options), 0);
    }

protected:
    // Every entry and every account of this file with its totals, the link and the side lists.
    std::vector<std::string> Books()
    {
        std::vector<std::string> rows;
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->ecritures.count; ++i) {
            const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
            rows.push_back(std::to_string(e->date) + "|" + e->debitAccount + "|" + e->creditAccount + "|" +
                           std::to_string(e->amount) + "|" + std::to_string(e->multiple) + "|" +
                           std::to_string(e->attachmentSet) + "|" + std::to_string(e->flags));
        }
        for (int i = 0; i < core->comptes.count; ++i) {
            const Compte* a = GetCompteAtOrNull(core, i);
            rows.push_back(std::string(a->number) + " " + a->titles[0] + " " + std::to_string(a->debit) + "/" +
                           std::to_string(a->credit));
        }
        rows.push_back("link " + std::to_string(doc.ChartState().fiduciaire.etat) + " " +
                       std::to_string(doc.Pellon().frontiere));
        rows.push_back("journals " + std::to_string(doc.Journaux().Set().GetCount()) + " centres " +
                       std::to_string(doc.Listes().centres.GetCount()) + " multi " +
                       std::to_string(doc.EntryRoad().GetNumeroMulti()));
        return rows;
    }
    // Returns entries naming the account on either side, in the order of doc's entry list.
    std::vector<const Ecriture*> EntriesOf(const char* account)
    {
        std::vector<const Ecriture*> found;
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->ecritures.count; ++i) {
            const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
            if (account == std::string(e->debitAccount) || account == std::string(e->creditAccount))
                found.push_back(e);
        }
        return found;
    }

    CVedrinDoc other;
    // Receives objects the integration creates for currencies; a refused integration must leave it
    // empty.
    std::vector<CIDObject*> newCurrencies;
};

TEST_F(Integration, ReturnedEntriesReplaceThoseUpToTheBoundary)
{
    // Journal 3 exists only in other; the test expects it in doc afterwards.
    other.Journaux().Set().SetNom("Banque", 3);
    auto* centre = new CCentreCharge;
    centre->SetName("ATELIER");
    // Set in the copy; the copied centre comes out with this flag back at 0.
    centre->flags[2] = 1;
    ASSERT_EQ(centre->InsertInListWithId(9, other.Listes().centres), CIDObject::kInserted);

    // Doc registers attachment sets 11 and 12; 12 belongs only to doc's entry at 1000, which is
    // replaced.
    doc.TVAPieces().piecesJointes.Insert(11);
    doc.TVAPieces().piecesJointes.Insert(12);
    ASSERT_EQ(IntegreVizaduFiduciaire(doc, other, newCurrencies), 0);

    EXPECT_TRUE(Exists("6000"));
    const std::vector<const Ecriture*> cash = EntriesOf("1000");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0]->amount, 150);
    const std::vector<const Ecriture*> bank = EntriesOf("1020");
    // Entries are read in list order, so the 1200 counterpart comes before doc's 300 entry dated
    // 2000.
    ASSERT_EQ(bank.size(), 2u);   // the multiple entry's counterpart, and this file's entry after the boundary
    EXPECT_EQ(bank[0]->amount, 1500);
    EXPECT_EQ(bank[1]->amount, 300);
    EXPECT_TRUE(EntriesOf("4000").size() == 1 && EntriesOf("4000")[0]->amount == 500);
    // Five entries: the copy's 150, its three multiple lines, and doc's 300 after the boundary.
    EXPECT_EQ(vedrin_ecritures_nombre(doc.GetVizadu()), 5);

    // The three lines keep one multiple entry under a number above any used before.
    std::vector<std::int32_t> multiples;
    for (const char* account : {"6000", "4000", "1020"})
        multiples.push_back(EntriesOf(account)[0]->multiple);
    EXPECT_EQ(multiples, (std::vector<std::int32_t>{11, 11, 11}));
    EXPECT_EQ(doc.EntryRoad().GetNumeroMulti(), 12);
    EXPECT_EQ(EntriesOf("6000")[0]->attachmentSet, 11u);  // a set this file had
    // Attachment 99 was never registered in doc, so the integrated line carries 0.
    EXPECT_EQ(EntriesOf("4000")[0]->attachmentSet, 0u);   // one it never had
    EXPECT_NE(doc.TVAPieces().piecesJointes.Find(11), nullptr);
    EXPECT_EQ(doc.TVAPieces().piecesJointes.Find(12), nullptr);  // its entry went and nothing took it over

    // After integration the link returns to normal and the boundary to 0.
    EXPECT_EQ(doc.ChartState().fiduciaire.etat, kFiduciaireNormal);
    EXPECT_EQ(doc.Pellon().frontiere, 0);
    EXPECT_TRUE(doc.Journaux().Set().Contains(3));
    const auto* copied = dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(9));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCode(), "ATELIER");
    EXPECT_EQ(copied->flags[2], 0);

    // The totals kept while entries went and came are those the entries give.
    std::vector<std::string> kept = Books();
    // Recomputing every balance from the entries must give the same snapshot, so the totals
    // changed as entries were removed and added agree with a full recompute.
    ComputeSoldesComptes(doc.GetVizadu(), FiltreSoldes{});
    EXPECT_EQ(Books(), kept);
}

// One refusal case: a name, a change made after SetUp, the code expected back, and how many
// entries must be listed as refused.
struct IntegrationRefusee {
    const char* name;
    void (*arrange)(CVedrinDoc& doc, CVedrinDoc& other);
    int expected;
    std::size_t refusedEntries;
};

class RefusedIntegration : public Integration, public ::testing::WithParamInterface<IntegrationRefusee> {};

TEST_P(RefusedIntegration, LeavesTheBooksAsTheyWere)
{
    const IntegrationRefusee& c = GetParam();
    // The change is made before the snapshot, so entries it adds to other are part of neither the
    // before nor the after state of doc.
    c.arrange(doc, other);
    const std::vector<std::string> before = Books();
    std::vector<RefusIntegration> refused;

    EXPECT_EQ(IntegreVizaduFiduciaire(doc, other, newCurrencies, &refused), c.expected);

    EXPECT_EQ(Books(), before);
    EXPECT_EQ(refused.size(), c.refusedEntries);
    EXPECT_TRUE(newCurrencies.empty());
}

void AddUnknownAccounts(CVedrinDoc&, CVedrinDoc& other)
{
    Integration::Store(other, 1100, "9999", "1000", 40, 0, 0, 0);
    Integration::Store(other, 1300, "1000", "8888", 50, 0, 0, 0);
    // Only the two entries before the boundary are refused, which is why the table expects 2.
    Integration::Store(other, 1900, "7777", "1000", 60, 0, 0, 0);   // after the boundary: not taken
}

// Each case's name pairs its return code with the cause the arrange step sets up.
const IntegrationRefusee kIntegrationsRefusees[] = {
    {"copy_of_another_accounting", [](CVedrinDoc&, CVedrinDoc& other) { other.ChartState().fiduciaire.identifiant = 78; },
     41328, 0},
    {"copy_not_returned", [](CVedrinDoc&, CVedrinDoc& other) { other.ChartState().fiduciaire.etat = kFiduciaireRenvoye; },
     41329, 0},
    {"file_protected", [](CVedrinDoc& doc, CVedrinDoc&) { doc.GetVizadu()->accessMode = 0; }, 41201, 0},
    {"accounts_neither_chart_knows", AddUnknownAccounts, 41004, 2},
};

// Each instance is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Table, RefusedIntegration, ::testing::ValuesIn(kIntegrationsRefusees),
                         [](const ::testing::TestParamInfo<IntegrationRefusee>& info) { return std::string(info.param.name); });

TEST_F(Integration, RefusedEntriesAreNamedWithTheirReason)
{
    AddUnknownAccounts(doc, other);
    std::vector<RefusIntegration> refused;
    ASSERT_EQ(IntegreVizaduFiduciaire(doc, other, newCurrencies, &refused), 41004);
    ASSERT_EQ(refused.size(), 2u);
    // Refusals come in entry order; an unknown debit account gives 41004 and an unknown credit
    // account 41005, and the first code is what the call returns.
    EXPECT_STREQ(refused[0].ecriture.debitAccount, "9999");
    EXPECT_EQ(refused[0].message, 41004);
    EXPECT_STREQ(refused[1].ecriture.creditAccount, "8888");
    EXPECT_EQ(refused[1].message, 41005);
}

}  // namespace
