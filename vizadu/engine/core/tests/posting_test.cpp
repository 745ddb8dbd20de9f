/*
 * Checks posting entries against the SmallChart books: each refusal code and the option or flag
 * that lifts it, running debit and credit totals through post, change, date move and delete, the
 * pre-entry journal, totals kept in the range of amounts, sign normalisation, serial numbers,
 * posting through a journal list alongside the master list, appending without totals and the
 * opening flag. Refused posts are checked to leave the entry count and the totals of both accounts
 * unchanged. Tests that loop over cases rebuild the books for each one with TearDown and SetUp.
 */
#include <gtest/gtest.h>

#include <functional>

#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;
using namespace engine;

// The date every entry in this file uses, with small offsets for later days.
constexpr std::int32_t kJan10 = 45300;

// setup changes the core or the entry before posting; expected is the code the post must return.
struct RefusalCase {
    const char* name;
    std::function<void(Vizadu*, Ecriture&)> setup;
    int expected;
};

class Posting : public SmallChart {};

TEST_F(Posting, RefusedEntriesLeaveTheBooksUnchanged)
{
    // Accounts are looked up when a setup runs, because each case replaces the core through
    // TearDown and SetUp and the lookup must use the current one.
    auto acc = [this](const char* n) { return Account(n); };
    const RefusalCase cases[] = {
        {"accepted", [](Vizadu*, Ecriture&) {}, 0},
        {"no_date", [](Vizadu*, Ecriture& e) { e.date = 0; }, ERR_DATE_MANQUANTE},
        {"same_accounts", [](Vizadu*, Ecriture& e) { e.SetCompteCredit("1000"); }, ERR_MEMES_COMPTES},
        {"same_accounts_vat_closing",
         [](Vizadu*, Ecriture& e) {
             e.SetCompteCredit("1000");
             // With the VAT closing flag the same account may stand on both sides.
             e.flags |= kEcrClotureTVA;
         },
         0},
        {"missing_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit(""); }, ERR_DEBIT_MANQUANT},
        {"missing_credit", [](Vizadu*, Ecriture& e) { e.SetCompteCredit(""); }, ERR_CREDIT_MANQUANT},
        {"unknown_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit("1234"); }, ERR_DEBIT_INEXISTANT},
        {"unknown_credit", [](Vizadu*, Ecriture& e) { e.SetCompteCredit("5555"); }, ERR_CREDIT_INEXISTANT},
        {"title_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit("9000"); }, ERR_DEBIT_TITRE},
        {"group_credit", [](Vizadu*, Ecriture& e) { e.SetCompteCredit("10"); }, ERR_CREDIT_GROUPE},
        {"mirror_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit("1050"); }, ERR_DEBIT_MIROIR},
        {"intermediate_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit("4900"); }, ERR_DEBIT_RESULTAT_INTER},
        {"intermediate_credit", [](Vizadu*, Ecriture& e) { e.SetCompteCredit("4900"); }, ERR_CREDIT_RESULTAT_INTER},
        {"blocked_debit", [](Vizadu*, Ecriture& e) { e.SetCompteDebit("1090"); }, ERR_DEBIT_BLOQUE},
        {"blocked_debit_free_posting",
         [](Vizadu* c, Ecriture& e) {
             e.SetCompteDebit("1090");
             // Turning the checks off lets the blocked account 1090 be debited.
             vedrin_sans_controle_fixe(c, 1);
         },
         0},
        {"closing_use_credit", [&](Vizadu*, Ecriture&) { acc("3000")->closingUse = 1; }, ERR_CREDIT_BOUCLEMENT},
        {"closing_use_allowed",
         [&](Vizadu* c, Ecriture&) {
             // Marking 3000 for closing use refuses it as a credit unless this option is set.
             acc("3000")->closingUse = 1;
             vedrin_option_fixe(c, kOptionComptesBouclement, true);
         },
         0},
        {"cost_centre_without_income",
         [](Vizadu*, Ecriture& e) {
             // Both sides are asset accounts here, and a cost centre on such an entry is refused
             // unless the free switch of the next case is set.
             e.SetCompteCredit("1020");
             e.costCentre = 7;
         },
         ERR_ANALYTIQUE_SANS_RESULTAT},
        {"cost_centre_free_switch",
         [](Vizadu* c, Ecriture& e) {
             e.SetCompteCredit("1020");
             e.costCentre = 7;
             vedrin_analytique_libre_fixe(c, 1);
         },
         0},
        {"no_text", [](Vizadu*, Ecriture& e) { e.SetLibelle(""); }, ERR_LIBELLE_MANQUANT},
        {"zero_amount", [](Vizadu*, Ecriture& e) { e.amount = 0; }, ERR_MONTANT_MANQUANT},
        {"zero_amount_allowed",
         [](Vizadu* c, Ecriture& e) {
             e.amount = 0;
             // The option lets a zero amount through.
             vedrin_option_fixe(c, kOptionMontantNul, true);
         },
         0},
        {"zero_amount_with_currency",
         [](Vizadu*, Ecriture& e) {
             e.amount = 0;
             // A currency amount or, in the next case, the last-line flag also lets a zero amount
             // through.
             e.currencyAmount = 500;
         },
         0},
        {"zero_amount_last_line",
         [](Vizadu*, Ecriture& e) {
             e.amount = 0;
             e.flags |= kEcrDerniereLigne;
         },
         0},
        {"cost_centre_required_debit", [&](Vizadu*, Ecriture&) { acc("1000")->costCentreMode = 1; },
         ERR_ANALYTIQUE_DEBIT_OBLIGATOIRE},
        {"cost_centre_imposed_credit",
         [&](Vizadu*, Ecriture& e) {
             // Mode 2 with the account's own centre 4 refuses the entry's different centre 5; with
             // no account centre, in the next case, any entry centre is refused.
             acc("3000")->costCentreMode = 2;
             acc("3000")->costCentre = 4;
             e.costCentre = 5;
         },
         ERR_ANALYTIQUE_CREDIT_DIFFERENT},
        {"cost_centre_forbidden_credit",
         [&](Vizadu*, Ecriture& e) {
             acc("3000")->costCentreMode = 2;
             e.costCentre = 5;
         },
         ERR_ANALYTIQUE_CREDIT_INTERDIT},
        {"quantity_required_credit", [&](Vizadu*, Ecriture&) { acc("3000")->quantityMode = 1; },
         ERR_QUANTITE_CREDIT_OBLIGATOIRE},
        {"quantity_forbidden_debit",
         [&](Vizadu*, Ecriture& e) {
             // Mode 1 on 3000 refuses the entry, whose quantity MakeEntry leaves at
             // kQuantiteAucune; mode 2 on 1000 refuses the quantity 1000.
             acc("1000")->quantityMode = 2;
             e.quantity = 1000;
         },
         ERR_QUANTITE_DEBIT_INTERDITE},
        {"closing_entry_skips_account_rules",
         [&](Vizadu*, Ecriture& e) {
             acc("1000")->costCentreMode = 1;
             // The closing flag lets the entry pass although 1000 requires a cost centre.
             e.flags |= kEcrBouclement;
         },
         0},
        {"protected_file", [](Vizadu* c, Ecriture&) { c->accessMode = 1; }, ERR_FICHIER_PROTEGE},
    };
    for (const RefusalCase& c : cases) {
        // Each case on fresh books.
        TearDown();
        SetUp();
        // The base entry debits 1000 and credits 3000 with 12500 and passes every rule, so each
        // setup changes one thing.
        Ecriture e = MakeEntry(kJan10, "1000", "3000", 12500);
        c.setup(core, e);
        int position = -1;
        const int r = vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e);
        // A null error name is printed as "?".
        EXPECT_EQ(r, c.expected) << c.name << " gave " << (ErrorName(r) ? ErrorName(r) : "?");
        // A refused entry is not stored and leaves 1000 and 3000 at zero; an accepted one is the
        // only entry.
        EXPECT_EQ(vedrin_ecritures_nombre(core), c.expected == 0 ? 1 : 0) << c.name;
        if (c.expected != 0) {
            ExpectTotals("1000", 0, 0);
            ExpectTotals("3000", 0, 0);
        }
    }
}

TEST_F(Posting, PostModifyMoveAndDeleteKeepTotals)
{
    // After three posts 1000 holds 10000 debit and 2500 credit, and 3000 holds 10700 credit (10000
    // + 700).
    ASSERT_EQ(Post(MakeEntry(kJan10, "1000", "3000", 10000, "Vente A")), 0);
    ASSERT_EQ(Post(MakeEntry(kJan10 + 5, "4000", "1000", 2500, "Achat")), 0);
    ASSERT_EQ(Post(MakeEntry(kJan10, "1020", "3000", 700, "Vente B")), 0);
    ExpectTotals("1000", 10000, 2500);
    ExpectTotals("3000", 0, 10700);
    ExpectTotals("1020", 700, 0);
    // Same date goes after the earlier one; the later date stays last.
    EXPECT_STREQ(EntryAt(0)->text, "Vente A");
    EXPECT_STREQ(EntryAt(1)->text, "Vente B");
    EXPECT_STREQ(EntryAt(2)->text, "Achat");

    // Text only: the entry keeps its place.
    Ecriture changed;
    // With a null list the read copies entry 0 of the master list; changing text and amount keeps
    // index 0 and moves the totals to 12000 on 1000 and 12700 on 3000.
    ASSERT_EQ(vedrin_ecriture_lit(core, nullptr, 0, &changed), 0);
    changed.SetLibelle("Vente A corrigee");
    changed.amount = 12000;
    int index = 0;
    ASSERT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &changed), 0);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(EntryAt(0)->text, "Vente A corrigee");
    ExpectTotals("1000", 12000, 2500);
    ExpectTotals("3000", 0, 12700);

    // A new date moves the entry to the end of that date, with its serial.
    const std::int32_t serial = EntryAt(0)->serial;
    // The new date puts the entry after Achat at index 2; changing the debit to 1100 takes 12000
    // off 1000 and puts it on 1100.
    changed.date = kJan10 + 5;
    changed.SetCompteDebit("1100");
    ASSERT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &changed), 0);
    EXPECT_EQ(index, 2);
    EXPECT_STREQ(EntryAt(2)->text, "Vente A corrigee");
    EXPECT_EQ(EntryAt(2)->serial, serial);
    ExpectTotals("1000", 0, 2500);
    ExpectTotals("1100", 12000, 0);
    ExpectTotals("3000", 0, 12700);

    // A refused date move keeps the stored entry and its totals.
    Account("1020")->costCentreMode = 1;
    Ecriture refused;
    ASSERT_EQ(vedrin_ecriture_lit(core, nullptr, 0, &refused), 0);
    refused.date = kJan10 + 9;
    index = 0;
    EXPECT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &refused), ERR_ANALYTIQUE_DEBIT_OBLIGATOIRE);
    EXPECT_EQ(vedrin_ecritures_nombre(core), 3);
    ExpectTotals("1020", 700, 0);

    int master = -1;
    // Deleting Vente B reports its master index 0 and takes 700 off 1020 and 3000; an index past
    // the end returns -1.
    ASSERT_EQ(DeleteEcritureAt(core, &core->ecritures, 0, &master), 0);
    EXPECT_EQ(master, 0);
    ExpectTotals("1020", 0, 0);
    ExpectTotals("3000", 0, 12000);
    EXPECT_EQ(DeleteEcritureAt(core, &core->ecritures, 5, nullptr), -1);
    EXPECT_EQ(vedrin_ecritures_nombre(core), 2);
}

TEST_F(Posting, PreEnteredEntriesNeverReachTotals)
{
    // Entries in kJournalPresaisie stay out of the totals when posted, changed or deleted; moving
    // one to the default journal adds 1900 to 1000 and moving it back removes it.
    Ecriture e = MakeEntry(kJan10, "1000", "3000", 900);
    e.journal = kJournalPresaisie;
    ASSERT_EQ(Post(e), 0);
    ExpectTotals("1000", 0, 0);
    Ecriture changed;
    vedrin_ecriture_lit(core, nullptr, 0, &changed);
    changed.amount = 1900;
    int index = 0;
    ASSERT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &changed), 0);
    ExpectTotals("1000", 0, 0);
    // Released from pre-entry on the same date, the entry reaches the totals, and back again.
    changed.journal = kJournalDefaut;
    ASSERT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &changed), 0);
    ExpectTotals("1000", 1900, 0);
    changed.journal = kJournalPresaisie;
    ASSERT_EQ(vedrin_ecriture_modifie(core, &core->ecritures, &index, &changed), 0);
    ExpectTotals("1000", 0, 0);
    ASSERT_EQ(DeleteEcritureAt(core, &core->ecritures, 0, nullptr), 0);
    ExpectTotals("1000", 0, 0);
}

// An entry that would carry an account's total out of the range of amounts is refused and changes
// nothing; one that lands exactly on the edge posts.
TEST_F(Posting, TotalsStayInTheRangeOfAmounts)
{
    const struct {
        const char* name;
        Montant debitBefore;
        Montant creditBefore;
        Montant amount;
        Montant currencyAmount;
        int expected;
    } cases[] = {
        {"debit_reaches_largest", kMontantMax - 12500, 0, 12500, 0, 0},
        {"debit_past_largest", kMontantMax - 12499, 0, 12500, 0, ERR_MONTANT_INCORRECT},
        {"credit_past_largest", 0, kMontantMax, 1, 0, ERR_MONTANT_INCORRECT},
        {"smallest_64_bit_amount", 0, 0, INT64_MIN, 0, ERR_MONTANT_INCORRECT},
        {"currency_total_past_largest", 0, 0, 100, 1, ERR_MONTANT_INCORRECT},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Each case starts from fresh books with the chosen totals set directly on 1000 and 3000.
        Compte* debit = Account("1000");
        Compte* credit = Account("3000");
        debit->debit = c.debitBefore;
        credit->credit = c.creditBefore;
        // 1000's currency debit is set to the largest amount, so any currency amount on it, 1 in
        // the last case, would leave the range.
        debit->currency = 2;
        debit->currencyDebit = kMontantMax;
        Ecriture e = MakeEntry(kJan10, "1000", "3000", c.amount);
        e.currencyAmount = c.currencyAmount;
        EXPECT_EQ(Post(e), c.expected) << c.name;
        EXPECT_EQ(vedrin_ecritures_nombre(core), c.expected == 0 ? 1 : 0) << c.name;
        // 12500 on kMontantMax - 12500 lands exactly on the largest amount and posts; one
        // hundredth more is refused, as is INT64_MIN itself.
        const Montant posted = c.expected == 0 ? c.amount : 0;
        ExpectTotals("1000", c.debitBefore + posted, 0);
        ExpectTotals("3000", 0, c.creditBefore + posted);
        // The currency total stays at the largest amount in every case.
        EXPECT_EQ(debit->currencyDebit, kMontantMax) << c.name;
    }
}

// The sign of an entry that cannot change sign is left as it is, sides and all.
TEST(EntrySign, OnlyAmountsThatCanChangeSignAreTurned)
{
    const struct {
        const char* name;
        Montant amount, currencyAmount;
        Montant amountAfter, currencyAfter;
        bool swapped;
    } cases[] = {
        {"negative_turns", -100, -50, 100, 50, true},
        {"positive_stays", 100, -50, 100, -50, false},
        {"most_negative_turns", kMontantMin, kMontantMin, kMontantMax, kMontantMax, true},
        {"smallest_64_bit_amount_stays", INT64_MIN, 0, INT64_MIN, 0, false},
        {"smallest_64_bit_currency_amount_stays", -100, INT64_MIN, -100, INT64_MIN, false},
    };
    for (const auto& c : cases) {
        // A negative amount is turned positive along with the currency amount and the sides are
        // exchanged, so kMontantMin becomes kMontantMax; a positive amount keeps even a negative
        // currency amount.
        Ecriture e = MakeEntry(kJan10, "1000", "3000", c.amount);
        e.currencyAmount = c.currencyAmount;
        vedrin_ecriture_normalise_signe(&e);
        EXPECT_EQ(e.amount, c.amountAfter) << c.name;
        EXPECT_EQ(e.currencyAmount, c.currencyAfter) << c.name;
        EXPECT_STREQ(e.debitAccount, c.swapped ? "3000" : "1000") << c.name;
    }
}

TEST_F(Posting, SerialsFollowTheHighestSeen)
{
    std::int32_t serial = 0;
    OptionsAjout options;
    // serialOut receives each serial given; the first is 1, an entry bringing serial 500 keeps it
    // and raises serialCounter to 500, and the next entry gets 501.
    options.serialOut = &serial;
    Ecriture a = MakeEntry(kJan10, "1000", "3000", 100);
    int position = -1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &a, options), 0);
    EXPECT_EQ(serial, 1);
    Ecriture b = MakeEntry(kJan10 - 3, "1000", "3000", 100);
    b.serial = 500;
    position = -1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &b, options), 0);
    EXPECT_EQ(position, 0);  // dated before all others: first
    EXPECT_EQ(serial, 500);
    EXPECT_EQ(core->serialCounter, 500u);
    Ecriture c = MakeEntry(kJan10, "1000", "3000", 100);
    position = -1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &c, options), 0);
    EXPECT_EQ(serial, 501);
    Ecriture* found = nullptr;
    // The lookup by serial finds 500 at index 0 and returns 1 for the unknown serial 77.
    ASSERT_EQ(vedrin_ecriture_cherche_id(core, nullptr, 500, &found), 0);
    EXPECT_EQ(found, EntryAt(0));
    EXPECT_EQ(vedrin_ecriture_cherche_id(core, nullptr, 77, &found), 1);
}

TEST_F(Posting, JournalListAndMasterListBothReceiveTheEntry)
{
    PtrList* journal = nullptr;
    ASSERT_EQ(vedrin_liste_nouvelle(core, &journal), 0);
    // Entries posted through the journal list also go to the master list in date order, so j1 at
    // kJan10 + 1 lands between m1 and m2; count and nbJournal are both 1.
    ASSERT_EQ(Post(MakeEntry(kJan10, "1000", "3000", 100, "m1")), 0);
    ASSERT_EQ(Post(MakeEntry(kJan10 + 2, "1000", "3000", 100, "m2")), 0);
    ASSERT_EQ(Post(MakeEntry(kJan10 + 1, "1020", "3000", 300, "j1"), journal), 0);
    EXPECT_EQ(journal->count, 1);
    EXPECT_EQ(journal->nbJournal, 1);
    EXPECT_STREQ(EntryAt(1)->text, "j1");  // by date in the master list too
    // An explicit list position with the master place right after the list's previous entry.
    Ecriture e = MakeEntry(kJan10 + 1, "1020", "3000", 50, "j2");
    OptionsAjout options;
    // masterPosition -2 with list position 1 puts j2 after j1 in the journal list and right after
    // j1 in the master list, at index 2; 1020 then holds 300 + 50.
    options.masterPosition = -2;
    int position = 1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, journal, &position, &e, options), 0);
    EXPECT_EQ(position, 1);
    EXPECT_STREQ(EntryAt(2)->text, "j2");
    ExpectTotals("1020", 350, 0);
    // Deleting through the journal list takes the entry out of the master list as well.
    int master = -1;
    // Deleting j1 at list index 0 reports its master index 1 and leaves three entries.
    ASSERT_EQ(DeleteEcritureAt(core, journal, 0, &master), 0);
    EXPECT_EQ(master, 1);
    EXPECT_EQ(vedrin_ecritures_nombre(core), 3);
    FreeEcritureList(&journal);
}

TEST_F(Posting, ReaderAppendsWithoutTotalsAndVatTypeNormalises)
{
    Ecriture e = MakeEntry(kJan10, "1000", "", 100);
    e.SetCreditSpecial(kCompteMultiple);
    e.flags |= kEcrMultiple;
    e.vatType = 2;
    int position = -1;
    // With a null list the entry is appended without totals; the stored vatType 2 reads back as 5
    // in the copy and the list, and the multiple marker on the credit side leaves only a debit
    // amount of 100. Reading past the last entry returns -1.
    ASSERT_EQ(vedrin_ecriture_ajoute(core, nullptr, &position, &e), 0);
    ExpectTotals("1000", 0, 0);  // the reader computes totals afterwards
    Ecriture copy;
    ASSERT_EQ(vedrin_ecriture_lit(core, nullptr, 0, &copy), 0);
    EXPECT_EQ(copy.vatType, 5);
    EXPECT_EQ(EntryAt(0)->vatType, 5);
    EXPECT_EQ(copy.GetMontantCredit(), 0);
    EXPECT_EQ(copy.GetMontantDebit(), 100);
    EXPECT_EQ(vedrin_ecriture_lit(core, nullptr, 1, &copy), -1);
}

TEST_F(Posting, OpeningFlagNeedsACounterpartOrTheOpeningAccount)
{
    // 1000 is linked to 2800 through SetBoucle, so an opening entry between them keeps its flag,
    // while one against 3000 is posted with the flag cleared rather than refused.
    Account("1000")->SetBoucle("2800");
    Ecriture valid = MakeEntry(kJan10, "1000", "2800", 100);
    valid.flags |= kEcrOuverture;
    Ecriture invalid = MakeEntry(kJan10, "1000", "3000", 100);
    invalid.flags |= kEcrOuverture;
    ASSERT_EQ(Post(valid), 0);
    ASSERT_EQ(Post(invalid), 0);
    EXPECT_TRUE(EntryAt(0)->IsOuverture());
    EXPECT_FALSE(EntryAt(1)->IsOuverture());
    // Once 3000 is linked with SetHeaderLink, the same entry keeps its flag.
    SetHeaderLink(core, "3000", 1);
    ASSERT_EQ(Post(invalid), 0);
    EXPECT_TRUE(EntryAt(2)->IsOuverture());
}

}  // namespace
