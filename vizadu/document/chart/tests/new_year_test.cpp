// The next year's books made in place: balances carried to the cent as opening entries, income
// accounts not carried, previous-year amounts moved back, pre-entered entries and periods one year on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vizadu/document/chart/new_year.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/text/date_text.h"

namespace {

using enginetest::MakeAccount;

// Converts a calendar date to the day number entries use, failing the test if the conversion
// fails.
std::int32_t Day(int year, int month, int day)
{
    vizui::DayNumber out = 0;
    EXPECT_EQ(vizui::DateToDay(year, month, day, out), 0);
    return out;
}

// Sets the account the balance is closed against and its order; opening entries are made order by
// order.
Compte Closing(Compte a, const char* closing, std::int16_t order = 1)
{
    a.SetBoucle(closing);
    a.order = order;
    return a;
}

class NewYear : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        auto* usd = new CMonnaie;
        usd->SetName("USD");
        // Currency id 2 with this rate; the USD opening entry is expected to carry the same rate.
        usd->cours = 912345;
        ASSERT_EQ(usd->InsertInListWithId(2, doc.Listes().monnaies), CIDObject::kInserted);
        // 9100 is the closing account of every balance-sheet account except 1090, which has none.
        Add(MakeAccount("9100", "Bilan d'ouverture", 0));
        Add(MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(Closing(MakeAccount("1000", "Caisse", kCatActif, 0, "1"), "9100"));
        Compte bank = Closing(MakeAccount("1020", "Banque USD", kCatActif, 0, "1"), "9100");
        bank.currency = 2;
        Add(bank);
        // Order 2, so 1100's opening entry is made after all those of order 1.
        Add(Closing(MakeAccount("1100", "Debiteurs", kCatActif, 0, "1"), "9100", 2));
        Add(Closing(MakeAccount("1500", "Mobilier", kCatActif, 0, "1"), "9100"));
        Add(MakeAccount("1090", "Transit", kCatActif, 0, "1"));
        Add(Closing(MakeAccount("2000", "Fournisseurs", kCatPassif), "9100"));
        Add(Closing(MakeAccount("2800", "Capital", kCatPassif), "9100"));
        Add(Closing(MakeAccount("3000", "Ventes", kCatProduit), "9100"));
        Add(Closing(MakeAccount("4000", "Achats", kCatCharge), "9100"));
        Add(Closing(MakeAccount("1010", "Poste vide", kCatActif, 0, "1"), "9100"));
        Account("1500")->order = 0;  // an order the chart dialog refuses, which older files may hold
        Account("3000")->previous[0] = 70000;
        Account("3000")->previous[1] = 60000;
        // 1010 ends the year at 0 but has a previous amount, showing that a zero balance still
        // shifts the previous amounts.
        Account("1010")->previous[0] = 500;

        Post(Day(2025, 1, 1), "1000", "2800", 1000000, kEcrOuverture);  // last year's opening
        Post(Day(2025, 3, 4), "1000", "3000", 1234567);
        Post(Day(2025, 3, 5), "4000", "1000", 33333);
        Post(Day(2025, 4, 1), "1100", "3000", 100001);
        Post(Day(2025, 4, 2), "1500", "2000", 250000);
        Post(Day(2025, 5, 6), "1090", "3000", 99);
        // The only entry in currency: 45678 in book units for 50000 in USD.
        Post(Day(2025, 6, 30), "1020", "2800", 45678, 0, 50000);
        Post(Day(2025, 7, 1), "1010", "3000", 200);
        Post(Day(2025, 7, 2), "3000", "1010", 200);
        Post(Day(2025, 12, 31), "2000", "1000", 20000, kEcrBloquee);
        // A pre-entered entry dated in the new year; it is moved a year on rather than carried or
        // cleared.
        Post(Day(2026, 2, 28), "4000", "2000", 777, 0, 0, kJournalPresaisie);  // pre-entered

        doc.Options().dateMin = Day(2025, 1, 1);
        doc.Options().dateMax = Day(2025, 12, 31);
        auto* quarters = new CPeriode;
        quarters->SetName("Trimestres");
        quarters->count = 2;
        quarters->bounds[0] = Day(2025, 1, 1);
        quarters->bounds[1] = Day(2025, 7, 1);
        quarters->bounds[2] = Day(2026, 1, 1);
        ASSERT_EQ(quarters->DoInsertInList(doc.Listes().periodes, false), CIDObject::kInserted);
        // Two posting periods starting on 2025-01-01 and 2025-02-28; both move one year on.
        doc.PeriodesImputation().resize(2);
        doc.PeriodesImputation()[0].start = Day(2025, 1, 1);
        doc.PeriodesImputation()[1].start = Day(2025, 2, 28);
    }
    void Post(std::int32_t date, const char* debit, const char* credit, Montant amount, std::uint32_t flags = 0,
              Montant currencyAmount = 0, std::int16_t journal = kJournalDefaut)
    {
        Ecriture e = enginetest::MakeEntry(date, debit, credit, amount);
        e.flags = flags;
        e.journal = journal;
        // Currency 2 is set only when a currency amount is given, so other entries stay in the
        // book currency.
        if (currencyAmount != 0) {
            e.currency = 2;
            e.currencyAmount = currencyAmount;
        }
        int position = -1;
        Vizadu* core = doc.GetVizadu();
        ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0) << debit << " " << credit;
    }
    NouvelleAnneeOuverture Opening() const
    {
        NouvelleAnneeOuverture o;
        o.date = Day(2026, 1, 1);
        o.texte = "Solde \xE0 nouveau";
        o.journal = 3;
        o.piece = "SAN";
        return o;
    }
    std::vector<Ecriture*> Entries()
    {
        std::vector<Ecriture*> out;
        const Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < vedrin_ecritures_nombre(core); ++i) {
            Ecriture* e = nullptr;
            EXPECT_EQ(GetEcritureAt(core, i, &e), 0);
            out.push_back(e);
        }
        return out;
    }
    // Each account's balance in its natural sense over the whole books.
    std::map<std::string, Montant> Balances()
    {
        // Balances are recomputed from the entries first, so the map reflects the entries as they
        // are now.
        ComputeSoldesComptes(doc.GetVizadu(), FiltreSoldes{});
        std::map<std::string, Montant> out;
        for (const char* n : {"1000", "1010", "1020", "1090", "1100", "1500", "2000", "2800", "3000", "4000"})
            out[n] = Account(n)->GetSolde();
        return out;
    }
};

TEST_F(NewYear, BalanceSheetBalancesOpenTheNewYearToTheCent)
{
    const std::map<std::string, Montant> before = Balances();
    int asked = 0;
    // The callback is asked once about accounts without a counterpart; returning true lets
    // generation go on.
    ASSERT_EQ(BuildNewYearOpening(doc, Opening(), [&](int message, int count) {
        EXPECT_EQ(message, kSansContrepartieOuverture);
        EXPECT_EQ(count, 1) << "1090 has no closing account";
        ++asked;
        return true;
    }), 0);
    EXPECT_EQ(asked, 1);

    std::map<std::string, Ecriture*> opening;
    int preEntered = 0;
    for (Ecriture* e : Entries()) {
        if (e->IsPresaisie()) {
            ++preEntered;
            EXPECT_EQ(e->date, Day(2027, 2, 28)) << "pre-entered entries move one year on";
            continue;
        }
        EXPECT_EQ(e->date, Day(2026, 1, 1));
        EXPECT_TRUE(e->IsOuverture());
        EXPECT_EQ(e->journal, 3);
        EXPECT_STREQ(e->piece, "SAN");
        EXPECT_EQ(e->quantity, kQuantiteAucune);
        // The carried account is the side that is neither 9100 nor the none placeholder, which
        // 1090's entry has on its credit side.
        const std::string account = std::string(e->debitAccount) == "9100" || static_cast<unsigned char>(e->debitAccount[0]) == kCompteVide
                                        ? e->creditAccount : e->debitAccount;
        opening[account] = e;
    }
    EXPECT_EQ(preEntered, 1);
    // Carried: the balance-sheet accounts of orders 1 to 9 with a balance; not the income statement,
    // not order 0, not an account at 0.
    std::vector<std::string> carried;
    for (const auto& [account, e] : opening) carried.push_back(account);
    // The map sorts the accounts; 1500 (order 0), 1010 (balance 0) and the income accounts 3000
    // and 4000 are missing.
    EXPECT_EQ(carried, (std::vector<std::string>{"1000", "1020", "1090", "1100", "2000", "2800"}));

    const std::map<std::string, Montant> after = Balances();
    for (const char* n : {"1000", "1020", "1090", "1100", "2000", "2800"}) EXPECT_EQ(after.at(n), before.at(n)) << n;
    // 1000 traced: 1000000 opening + 1234567 sales - 33333 purchases - 20000 supplier payment =
    // 2181234.
    EXPECT_EQ(before.at("1000"), 1000000 + 1234567 - 33333 - 20000);
    for (const char* n : {"3000", "4000", "1500", "1010"}) EXPECT_EQ(after.at(n), 0) << n;

    EXPECT_STREQ(opening["1000"]->debitAccount, "1000");
    EXPECT_STREQ(opening["1000"]->creditAccount, "9100");
    EXPECT_STREQ(opening["1000"]->text, "Solde \xE0 nouveau Caisse");
    // A debit balance debits the account against 9100; a credit balance swaps the sides.
    EXPECT_STREQ(opening["2800"]->debitAccount, "9100") << "a credit balance credits the account";
    EXPECT_STREQ(opening["2800"]->creditAccount, "2800");
    // 1000000 from last year's opening plus 45678 from the USD entry.
    EXPECT_EQ(opening["2800"]->amount, 1045678);
    EXPECT_EQ(static_cast<unsigned char>(opening["1090"]->creditAccount[0]), kCompteVide)
        << "no closing account: the none placeholder";
    EXPECT_EQ(opening["1020"]->currency, 2);
    EXPECT_EQ(opening["1020"]->currencyAmount, 50000);
    EXPECT_EQ(opening["1020"]->rate, 912345);
    // 250000 furniture bought less the locked 20000 payment, which still counts towards the
    // balance.
    EXPECT_EQ(opening["2000"]->amount, 230000);
    EXPECT_TRUE(opening["2000"]->IsOuverture()) << "the engine kept the opening flag";
}

TEST_F(NewYear, PreviousYearAmountsMoveBackAndTakeTheYearsBalance)
{
    ASSERT_EQ(BuildNewYearOpening(doc, Opening()), 0);
    // Revenue 1234567 + 100001 + 99 = 1334667 goes to slot 0, and the old slots move back one
    // place.
    EXPECT_EQ(Account("3000")->previous[0], 1234567 + 100001 + 99) << "revenue in its natural sense";
    EXPECT_EQ(Account("3000")->previous[1], 70000);
    EXPECT_EQ(Account("3000")->previous[2], 60000);
    EXPECT_EQ(Account("2800")->previous[0], 1045678);
    EXPECT_EQ(Account("4000")->previous[0], 33333);
    EXPECT_EQ(Account("1500")->previous[0], 250000) << "order 0: previous amount, no opening entry";
    EXPECT_EQ(Account("1010")->previous[0], 0) << "a zero balance becomes last year's amount";
    EXPECT_EQ(Account("1010")->previous[1], 500);
    // 1010 is also a member but contributes 0; 250000 is 1500's amount and 99 is 1090's.
    EXPECT_EQ(Account("1")->previous[0], Account("1000")->previous[0] + Account("1020")->previous[0] +
                                             Account("1100")->previous[0] + 250000 + 99)
        << "groups carry their members' total";
}

TEST_F(NewYear, PeriodsAndFiltersMoveToTheNewYear)
{
    // A start date set on filter slot 0 is expected to return to the filter's default.
    doc.GetFiltreSlot(0).m_DateDebut = Day(2025, 3, 1);
    ASSERT_EQ(BuildNewYearOpening(doc, Opening()), 0);
    const auto* quarters = dynamic_cast<CPeriode*>(doc.Listes().periodes.GetAt(0));
    ASSERT_NE(quarters, nullptr);
    EXPECT_EQ(quarters->bounds[0], Day(2026, 1, 1));
    EXPECT_EQ(quarters->bounds[1], Day(2026, 7, 1));
    EXPECT_EQ(quarters->bounds[2], Day(2027, 1, 1));
    // Count is 2, so only three bounds are used; the slot after them stays 0.
    EXPECT_EQ(quarters->bounds[3], 0);
    EXPECT_EQ(doc.PeriodesImputation()[0].start, Day(2026, 1, 1));
    EXPECT_EQ(doc.PeriodesImputation()[1].start, Day(2026, 2, 28));
    EXPECT_EQ(doc.GetFiltreSlot(0).m_DateDebut, CFiltreEcritures().m_DateDebut) << "the date filter is reset";
}

TEST_F(NewYear, NoToTheQuestionLeavesEverythingAsItWas)
{
    const std::size_t count = Entries().size();
    const std::map<std::string, Montant> before = Balances();
    // Refusing the question returns this code before anything is changed: entries, balances,
    // previous amounts and periods all stay.
    EXPECT_EQ(BuildNewYearOpening(doc, Opening(), [](int, int) { return false; }), kNouvelleAnneeArretee);
    EXPECT_EQ(Entries().size(), count);
    EXPECT_EQ(Balances(), before);
    EXPECT_EQ(Account("3000")->previous[0], 70000);
    EXPECT_EQ(dynamic_cast<CPeriode*>(doc.Listes().periodes.GetAt(0))->bounds[0], Day(2025, 1, 1));
}

TEST_F(NewYear, AFixedOpeningCounterpartAndBooksThatMayNotChange)
{
    // Fixing 9100 as the opening counterpart gives every account one, 1090 included.
    SetHeaderLink(doc.GetVizadu(), "9100", 1);
    int asked = 0;
    ASSERT_EQ(BuildNewYearOpening(doc, Opening(), [&](int, int) { return ++asked, true; }), 0);
    EXPECT_EQ(asked, 0) << "with a fixed counterpart every account has one";
    for (Ecriture* e : Entries())
        if (!e->IsPresaisie()) EXPECT_TRUE(std::string(e->debitAccount) == "9100" || std::string(e->creditAccount) == "9100");

    CVedrinDoc other;
    // A fresh document is refused with 41201, the code the integration tests expect when
    // accessMode is 0.
    EXPECT_EQ(BuildNewYearOpening(other, Opening()), 41201);
}

TEST_F(NewYear, ARefusedOpeningEntryStopsTheGenerationWithItsEntry)
{
    // The flag makes the engine refuse 1100's opening entry.
    Account("1100")->flags |= kCompteResultatInter;  // no entry may name it any more
    Ecriture refused;
    // Cleared first so the fields read afterwards come only from the refused entry.
    refused.Clear();
    EXPECT_EQ(BuildNewYearOpening(doc, Opening(), {}, &refused), engine::ERR_DEBIT_RESULTAT_INTER);
    EXPECT_STREQ(refused.debitAccount, "1100");
    EXPECT_EQ(refused.amount, 100001);
    std::vector<std::string> made;
    for (Ecriture* e : Entries())
        if (!e->IsPresaisie()) made.push_back(std::string(e->debitAccount) + ">" + e->creditAccount);
    // Order 1 went in before the refusal; order 2 stopped there.
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(dynamic_cast<CPeriode*>(doc.Listes().periodes.GetAt(0))->bounds[0], Day(2026, 1, 1))
        << "the year moves on all the same";
}

class NewYearBudgets : public doctest::DocWithCore {};

TEST_F(NewYearBudgets, BudgetsMoveOneYear)
{
    Compte a = MakeAccount("3000", "Ventes", kCatProduit);
    for (int i = 0; i < 7; ++i) a.budgets[i] = 100 * (i + 1);
    Add(a);
    // Traced with false: slot 0 keeps 100, slots 1 to 5 take the next slot's value (300 to 700),
    // and slot 6 becomes 0.
    DecaleBudgetsNouvelleAnnee(doc, false);
    const Compte* moved = CompteMapGet(doc.GetVizadu(), "3000");
    EXPECT_EQ(std::vector<Montant>(moved->budgets, moved->budgets + 7), (std::vector<Montant>{100, 300, 400, 500, 600, 700, 0}));
    // With true the same shift runs again and slot 0 is cleared as well; the pointer taken before
    // still shows the result, so the account is changed in place.
    DecaleBudgetsNouvelleAnnee(doc, true);
    EXPECT_EQ(std::vector<Montant>(moved->budgets, moved->budgets + 7), (std::vector<Montant>{0, 400, 500, 600, 700, 0, 0}));
}

}  // namespace
