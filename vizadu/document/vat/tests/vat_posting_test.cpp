/*
 * Tests how a typed entry becomes a VAT run: first the net, VAT and gross arithmetic with cent and
 * five-cent rounding, then PrepareLignesTVA on a document whose code 1 is 8.0 % on account 1170.
 * The fixture puts that code on the entry road's line state, which each call reads together with
 * the document options. Tests change this shared state before calling, and within a loop it
 * carries over from case to case. VatPayment builds on it for payments that differ from the amount
 * due; the difference is split into a net discount and its VAT share, and currency amounts are
 * split as the base amounts are.
 */
#include "vizadu/document/vat/vat_posting.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/exchange_conversions.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/res/resource.h"

#include <tuple>

namespace {

using enginetest::MakeAccount;

// Amounts are in cents and the rate is in per cent; included treats the amount as gross, and
// fiveCents rounds the VAT to the nearest 5 cents.
TEST(VatAmounts, NetGrossAndRoundings)
{
    struct Case {
        const char* name;
        Montant amount;
        float rate;
        bool included;
        bool fiveCents;
        Montant net, vat, gross;
    };
    const Case cases[] = {
        {"excluded_8_percent", 10000, 8.0f, false, true, 10000, 800, 10800},
        {"included_8_percent", 10800, 8.0f, true, true, 10000, 800, 10800},
        {"cent_half_away", 1250, 7.7f, false, false, 1250, 96, 1346},        // 0.9625 -> 0.96
        {"five_cents_up", 1250, 7.7f, false, true, 1250, 95, 1345},          // 0.96 -> 0.95
        {"negative_mirrors", -10000, 8.0f, false, true, -10000, -800, -10800},
        {"zero_rate", 5000, 0.0f, false, true, 5000, 0, 5000},
    };
    for (const Case& c : cases) {
        const MontantsTVA m = CalcMontantTVA(c.amount, c.rate, c.included, 100.0, ArrondiTVA{c.fiveCents});
        EXPECT_EQ(m.net, c.net) << c.name;
        EXPECT_EQ(m.tva, c.vat) << c.name;
        EXPECT_EQ(m.brut, c.gross) << c.name;
    }
}

TEST(VatAmounts, FiveCentRoundingAndPendingVat)
{
    // Rounds to the nearest multiple of 5, symmetric in sign: 797 is 2 from 795 and 3 from 800,
    // 798 is the other way round, and -798 mirrors 798.
    for (auto [in, out] : {std::pair<Montant, Montant>{797, 795}, {798, 800}, {792, 790}, {-798, -800}, {802, 800}})
        EXPECT_EQ(MontantArrondiTVA005(in), out) << in;
    // typed and waiting hold a VAT amount typed by hand and not yet used; the call takes 777
    // instead of the computed 800 and adds it to the net to form the gross.
    Montant typed = 777;
    bool waiting = true;
    const MontantsTVA m = CalcMontantTVA(10000, 8.0f, false, 100.0, ArrondiTVA{false, &typed, &waiting});
    EXPECT_EQ(m.tva, 777);
    EXPECT_EQ(m.brut, 10777);
    EXPECT_FALSE(waiting) << "a typed VAT amount replaces one computation only";
    // The net comes back from the VAT alone: 800 × 100 / 8 = 10000, and a zero rate gives 0
    // instead of a division.
    EXPECT_EQ(CalcNetFromTVA(800, 8.0f), 10000);
    EXPECT_EQ(CalcNetFromTVA(800, 0.0f), 0);
}

class VatPosting : public doctest::DocWithCore {
protected:
    // Every test starts from three accounts, the codes option, code V80 with id 1 at 8.0 % on
    // account 1170, and the entry road's line set to that code with side 0.
    void SetUp() override
    {
        DocWithCore::SetUp();
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), MakeAccount("1170", "TVA due", kCatActif),
                                MakeAccount("4000", "Achats", kCatCharge)})
            Add(a);
        doc.Options().options |= OptionsFichier::kTVACodes;
        auto* code = new CTVACode;
        code->SetName("V80");
        code->taux = 8.0f;
        code->compte = "1170";
        ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
        doc.EntryRoad().Saisie().tva.codeTVA = 1;
        doc.EntryRoad().Saisie().coteTVA = 0;
        // The selection gets a new list, checked to return 0; the stored-run test walks this
        // selection.
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &doc.Selection()), 0);
        doc.SetPresentationKind(0);
    }
    // Builds one entry between the two accounts; its label Fournitures ends the texts of the VAT
    // lines.
    Ecriture Typed(const char* debit, const char* credit, Montant amount)
    {
        Ecriture e = enginetest::MakeEntry(1000, debit, credit, amount);
        e.SetLibelle("Fournitures");
        return e;
    }    void AddInCurrency(const char* number, const char* title, std::uint16_t category, std::uint16_t currency)
    {
        // Builds an account kept in a currency id returned by AddCurrency; the currency tests book
        // their entries on such accounts.
        Compte account = MakeAccount(number, title, category);
        account.currency = currency;
        Add(account);
    }
};

// For 100.00 at 8 %: the net goes on 4000 against the multiple marker, 8.00 goes on 1170, and
// 108.00 comes from 1000 marked as the last line. All lines share the run number, the VAT link and
// code 1.
TEST_F(VatPosting, ExpenseOnTheDebitBooksNetVatAndGrossAsOneRun)
{
    std::vector<Ecriture> lines;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines[0].debitAccount, "4000");
    // The first byte is read as unsigned char so it can be compared with the marker.
    EXPECT_EQ(static_cast<unsigned char>(lines[0].creditAccount[0]), kCompteMultiple);
    EXPECT_EQ(lines[0].amount, 10000);
    EXPECT_STREQ(lines[1].debitAccount, "1170");
    EXPECT_EQ(lines[1].amount, 800);
    EXPECT_STREQ(lines[1].text, "TVA 8.0 % Fournitures");
    EXPECT_STREQ(lines[2].creditAccount, "1000");
    EXPECT_EQ(static_cast<unsigned char>(lines[2].debitAccount[0]), kCompteMultiple);
    EXPECT_EQ(lines[2].amount, 10800);
    EXPECT_NE(lines[2].flags & kEcrDerniereLigne, 0u);
    for (const Ecriture& e : lines) {
        EXPECT_EQ(e.multiple, lines[0].multiple);
        EXPECT_EQ(e.vatLink, lines[0].vatLink);
        EXPECT_EQ(e.vatCode, 1);
        EXPECT_NE(e.flags & kEcrPermute, 0u) << "the VAT is on the debit side";
    }
}

// After InstallePosteTVA, storing one typed entry through the road leaves the whole three-line run
// in the selection; the walk copies each line and returns true to go on.
TEST_F(VatPosting, StoredThroughTheRoadTheRunIsInTheBooks)
{
    InstallePosteTVA(doc);
    int index = -1;
    ASSERT_EQ(doc.EntryRoad().StockeNouvelleEcriture(&index, Typed("4000", "1000", 10000)), 0);
    std::vector<Ecriture> stored;
    PtrListWalk<Ecriture>(doc.Selection(), 0, [&](Ecriture* e, int) {
        stored.push_back(*e);
        return true;
    });
    ASSERT_EQ(stored.size(), 3u);
    Montant vat = 0;
    for (const Ecriture& e : stored)
        if (std::string(e.debitAccount) == "1170") vat = e.amount;
    EXPECT_EQ(vat, 800);
}

// An invoice or a return booked on accounts kept in a currency: the entry's currency amount is split
// into net, VAT and gross as its base amount is, each rounded so that net and VAT give the gross.
TEST_F(VatPosting, CurrencyAmountIsSplitAsTheBaseAmount)
{
    doc.Etat().optionsSaisie |= 0x10000;  // the VAT account stays in the base currency
    // EUR is quoted per unit and DKK per 100 units at a rate 100 times larger, so both give a base
    // of 95 % of the currency amount.
    const std::uint16_t eur = AddCurrency("EUR", 950000, 1), dkk = AddCurrency("DKK", 95000000, 100);
    AddInCurrency("4010", "Achats EUR", kCatCharge, eur);
    AddInCurrency("1010", "Banque EUR", kCatActif, eur);
    AddInCurrency("4020", "Achats DKK", kCatCharge, dkk);
    AddInCurrency("1020", "Banque DKK", kCatActif, dkk);
    const struct {
        const char* name;
        std::uint16_t type;
        bool perHundred;  // DKK is quoted per 100 units
        bool gross;       // the typed amount includes the VAT
        bool fiveCents;
        Montant typed;    // in the currency; the base is 95 % of it
        Montant net, vat, brut;
    } cases[] = {
        {"net_per_unit", 1, false, false, false, 10000, 10000, 800, 10800},
        {"gross_per_hundred", 1, true, true, false, 10800, 10000, 800, 10800},
        {"return_net_to_the_cent", 3, true, false, false, 1234, 1234, 99, 1333},   // 0.9872
        {"net_to_five_cents", 1, false, false, true, 1234, 1234, 100, 1334},       // 0.99 -> 1.00
        {"gross_to_five_cents", 1, true, true, true, 1234, 1144, 90, 1234},        // 0.9141 -> 0.90
        {"negative_gross", 3, false, true, false, -1234, -1143, -91, -1234},
    };
    // Document options and the road's line persist between cases, so each case sets the rounding,
    // type and gross flag afresh; 0x2000 is set for VAT to the cent and cleared for five cents. In
    // negative_gross, -1234 holds -91.41 of VAT, rounded to -91, which leaves -1143.
    for (const auto& c : cases) {
        if (c.fiveCents) doc.Options().options &= ~0x2000u;
        else doc.Options().options |= 0x2000u;
        doc.EntryRoad().Saisie().tva.typeTVA = c.type;
        doc.EntryRoad().Saisie().brut = c.gross ? 1 : 0;
        const std::uint16_t currency = c.perHundred ? dkk : eur;
        // The base amount is derived from the currency amount with the case's rate and unit, so
        // both amounts of the typed entry agree.
        Ecriture typed = Typed(c.perHundred ? "4020" : "4010", c.perHundred ? "1020" : "1010",
                               ConvertToBase(c.typed, c.perHundred ? 95000000 : 950000, c.perHundred ? 100 : 1));
        typed.currency = currency;
        typed.currencyAmount = c.typed;
        std::vector<Ecriture> lines;
        ASSERT_EQ(PrepareLignesTVA(doc, typed, doc.EntryRoad().Saisie(), lines), 0) << c.name;
        ASSERT_EQ(lines.size(), 3u) << c.name;
        const Montant expected[] = {c.net, c.vat, c.brut};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].currencyAmount, expected[i]) << c.name << " line " << i;
            EXPECT_EQ(lines[i].currency, currency) << c.name << " line " << i;
        }
        EXPECT_EQ(lines[0].amount + lines[1].amount, lines[2].amount) << c.name << ": the base still balances";
    }
}

// The vector is reused and each call is expected to leave one line, so PrepareLignesTVA replaces
// its content. A debit on 1170 itself, a line without a code and a document without the codes
// option each yield only the typed entry.
TEST_F(VatPosting, OneLineWithoutCodeOnAVatAccountOrWithoutTheOption)
{
    std::vector<Ecriture> lines;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("1170", "1000", 800), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u) << "an entry on the VAT account is the VAT itself";
    doc.EntryRoad().Saisie().tva.codeTVA = 0;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].vatCode, 0);
    doc.EntryRoad().Saisie().tva.codeTVA = 1;
    doc.Options().options &= ~OptionsFichier::kTVACodes;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

namespace {

// A supplier paid less than the amount due (type 2) or a customer paying less (type 5): the discount is
// booked on the payment account, net of its VAT share, which goes to the code's VAT account.
class VatPayment : public VatPosting {
protected:
    // Sets side -1 and the second text Escompte on the line state; that text heads the texts of
    // the discount lines.
    void SetUp() override
    {
        VatPosting::SetUp();
        for (const Compte& a : {MakeAccount("2000", "Fournisseurs", kCatPassif), MakeAccount("1100", "Clients", kCatActif),
                                MakeAccount("4900", "Escomptes obtenus", kCatCharge)})
            Add(a);
        doc.Options().options |= 0x2000;  // VAT amounts to the cent
        doc.EntryRoad().Saisie().coteTVA = -1;
        doc.EntryRoad().Saisie().texte2 = "Escompte";
    }
    // The amount due goes into montantCote and the discount account 4900 into the entry's second
    // account; the result code is checked, but the lines come back either way.
    std::vector<Ecriture> Prepare(std::uint16_t type, const char* debit, const char* credit, Montant paid, Montant due)
    {
        LigneSaisie& line = doc.EntryRoad().Saisie();
        line.tva.typeTVA = type;
        line.montantCote = due;
        Ecriture typed = Typed(debit, credit, paid);
        typed.SetCompte2("4900");
        std::vector<Ecriture> lines;
        EXPECT_EQ(PrepareLignesTVA(doc, typed, line, lines), 0);
        return lines;
    }
    // Shows ... for the multiple marker so the expected tuples can name it.
    static std::string Debit(const Ecriture& e) { return static_cast<unsigned char>(e.debitAccount[0]) == kCompteMultiple ? "..." : e.debitAccount; }
    static std::string Credit(const Ecriture& e) { return static_cast<unsigned char>(e.creditAccount[0]) == kCompteMultiple ? "..." : e.creditAccount; }
};

TEST_F(VatPayment, PaymentWithDiscountBooksItsNetAndVatParts)
{
    // 1,058.40 due, 1,037.23 paid: the discount of 21.17 holds 19.60 net and 1.57 VAT at 8 %.
    const std::vector<Ecriture> lines = Prepare(2, "2000", "1000", 103723, 105840);
    // The run is the paid amount, the net discount, its VAT share, then the amount due on the
    // other side, flagged last; 2117 × 8 / 108 = 156.81, which rounds to 157 at the cent.
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::tuple<std::string, std::string, Montant>> expected = {
        {"...", "1000", 103723}, {"...", "4900", 1960}, {"...", "1170", 157}, {"2000", "...", 105840}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Debit(lines[i]), std::get<0>(expected[i])) << i;
        EXPECT_EQ(Credit(lines[i]), std::get<1>(expected[i])) << i;
        EXPECT_EQ(lines[i].amount, std::get<2>(expected[i])) << i;
        EXPECT_EQ(lines[i].multiple, lines[0].multiple);
        EXPECT_EQ(lines[i].vatLink, lines[0].vatLink);
        EXPECT_EQ(lines[i].vatCode, i == 0 ? 1 : 0) << "the code goes to the first line";
    }
    EXPECT_NE(lines[3].flags & kEcrDerniereLigne, 0u);
    EXPECT_EQ(lines[0].amount + lines[1].amount + lines[2].amount, lines[3].amount) << "the run balances";
    EXPECT_STREQ(lines[1].text, "Escompte Fournitures");
    EXPECT_STREQ(lines[2].text, "Part TVA 8.0 % Escompte Fournitures");
}

TEST_F(VatPayment, ReceiptIsTheMirrorAndPaymentsWithoutDiscountStayOneLine)
{
    // Type 5 mirrors type 2: the paid amount, discount and VAT are debits, and the customer
    // account takes the amount due as a credit.
    const std::vector<Ecriture> lines = Prepare(5, "1000", "1100", 103723, 105840);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Debit(lines[0]), "1000");
    EXPECT_EQ(Debit(lines[1]), "4900");
    EXPECT_EQ(Debit(lines[2]), "1170");
    EXPECT_EQ(Credit(lines[3]), "1100");
    // The amount due equals the amount paid, or there is none: the entry alone.
    EXPECT_EQ(Prepare(2, "2000", "1000", 105840, 105840).size(), 1u);
    EXPECT_EQ(Prepare(2, "2000", "1000", 105840, 0).size(), 1u);
    // Without a code the discount has no VAT part: three lines.
    doc.EntryRoad().Saisie().tva.codeTVA = 0;
    const std::vector<Ecriture> plain = Prepare(2, "2000", "1000", 103723, 105840);
    ASSERT_EQ(plain.size(), 3u);
    // The whole 21.17 difference goes to 4900, and the amount due closes the run.
    EXPECT_EQ(plain[1].amount, 2117);
    EXPECT_EQ(Debit(plain[2]), "2000");
}

TEST_F(VatPayment, AccountsInOtherCurrenciesAreRefusedUnlessAllowed)
{
    // Only the bank account 1030 is given a currency.
    AddInCurrency("1030", "Banque EUR", kCatActif, AddCurrency("EUR", 950000, 1));
    doc.EntryRoad().Saisie().tva.typeTVA = 1;
    std::vector<Ecriture> lines;
    const std::int32_t before = doc.EntryRoad().GetNumeroMulti();
    EXPECT_EQ(PrepareLignesTVA(doc, Typed("4000", "1030", 10000), doc.EntryRoad().Saisie(), lines),
              IDS_VAT_ACCOUNTS_CURRENCIES);
    EXPECT_EQ(doc.EntryRoad().GetNumeroMulti(), before) << "a refusal takes no number";
    // The option used by the currency test lets the mixed accounts through, and the usual three
    // lines come back.
    doc.Etat().optionsSaisie |= 0x10000;
    EXPECT_EQ(PrepareLignesTVA(doc, Typed("4000", "1030", 10000), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 3u);
}

// A supplier kept in a currency paid less than the amount due: the amount due is typed in the currency
// and brought to the base at the currency's rate; the currency amounts of the lines are split as the
// base amounts are.
TEST_F(VatPayment, AmountDueInACurrencyIsConvertedAndItsCurrencyAmountsSplit)
{
    doc.Etat().optionsSaisie |= 0x10000;  // the discount and VAT accounts stay in the base currency
    const struct {
        const char* name;
        Montant rate;
        std::uint32_t unit;
        const char* supplier;
        const char* bank;
        Montant dueBase;  // of 102.00 in the currency (the second quoted per 100 units)
    } cases[] = {{"EUR", 950000, 1, "2011", "1011", 9690}, {"DKK", 95000000, 100, "2021", "1021", 9690}};
    for (const auto& c : cases) {
        // Each case adds its own currency, supplier and bank account.
        const std::uint16_t currency = AddCurrency(c.name, c.rate, c.unit);
        AddInCurrency(c.supplier, "Fournisseur", kCatPassif, currency);
        AddInCurrency(c.bank, "Banque", kCatActif, currency);
        LigneSaisie& line = doc.EntryRoad().Saisie();
        line.tva.typeTVA = 2;
        // 102.00 due in the currency is 96.90 in the base; 95.00 base and 100.00 currency are
        // paid, so the discount is 1.90 in the base and 2.00 in the currency.
        line.montantCote = 10200;
        Ecriture typed = Typed(c.supplier, c.bank, 9500);
        typed.currency = currency;
        typed.currencyAmount = 10000;
        typed.SetCompte2("4900");
        std::vector<Ecriture> lines;
        ASSERT_EQ(PrepareLignesTVA(doc, typed, line, lines), 0) << c.name;
        ASSERT_EQ(lines.size(), 4u) << c.name;
        // Base: the discount 190 holds 176 net and 14 VAT at 8 %; currency: 200 holds 185 and 15.
        const Montant base[] = {9500, 176, 14, c.dueBase};
        // The VAT share is 8/108 of each discount, to the cent: 190 gives 14.07, rounded to 14,
        // and 200 gives 14.81, rounded to 15.
        const Montant foreign[] = {10000, 185, 15, 10200};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].amount, base[i]) << c.name << " line " << i;
            EXPECT_EQ(lines[i].currencyAmount, foreign[i]) << c.name << " line " << i;
            EXPECT_EQ(lines[i].currency, currency) << c.name << " line " << i;
        }
        EXPECT_EQ(lines[0].amount + lines[1].amount + lines[2].amount, lines[3].amount) << c.name;
        EXPECT_EQ(lines[0].currencyAmount + lines[1].currencyAmount + lines[2].currencyAmount, lines[3].currencyAmount);
    }
    // A currency amount due equal to the base amount paid is still a discount: 95.00 due in the
    // currency is 90.25 in the base, less than the 95.00 paid.
    LigneSaisie& line = doc.EntryRoad().Saisie();
    // typeTVA 2 and option 0x10000 remain from the loop, and 2011 and 1011 are the EUR accounts of
    // its first case; this entry's currency field is not assigned here.
    line.montantCote = 9500;
    Ecriture typed = Typed("2011", "1011", 9500);
    typed.currencyAmount = 10000;
    typed.SetCompte2("4900");
    std::vector<Ecriture> lines;
    ASSERT_EQ(PrepareLignesTVA(doc, typed, line, lines), 0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back().amount, 9025);
    EXPECT_EQ(lines.back().currencyAmount, 9500);
}

}  // namespace
