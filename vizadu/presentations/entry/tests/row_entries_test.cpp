// What the row commands put into the entry line: the payment of an invoice read from its multiple
// entry, and the accrual entry made from an expense or revenue entry.
#include <gtest/gtest.h>

#include "vizadu/presentations/entry/accrual_entry.h"
#include "vizadu/presentations/entry/invoice_settlement.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"

namespace entrytest {
namespace {

using entryline::GenreSolde;

// Adds a customer account 1150, a transitory asset 1300 and a supplier account 2000, so the
// invoice tables and the accruals can use them as third-party and balance-sheet sides.
class RowEntries : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        Add(enginetest::MakeAccount("1150", "Débiteurs", kCatActif));
        Add(enginetest::MakeAccount("1300", "Actifs transitoires", kCatActif));
        Add(enginetest::MakeAccount("2000", "Créanciers", kCatPassif));
    }
    // A line of multiple entry 9: an account on one side, the placeholder on the other.
    Ecriture Line(const char* debit, const char* credit, Montant amount)
    {
        // A null side becomes an empty account, then the multiple placeholder. Each line gets the
        // same date, the multiple flag and number 9, so the lines of one case read as one multiple
        // entry.
        Ecriture e = enginetest::MakeEntry(kJanvier1 + 10, debit ? debit : "", credit ? credit : "", amount);
        if (debit == nullptr) e.SetDebitSpecial(kCompteMultiple);
        if (credit == nullptr) e.SetCreditSpecial(kCompteMultiple);
        e.flags |= kEcrMultiple;
        e.multiple = 9;
        return e;
    }
};

// The client and fournisseur expectations are only checked when the genre is not kAucun.
struct InvoiceCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> sides;  // debit, credit; null for the placeholder
    GenreSolde genre;
    const char* client;
    const char* fournisseur;
};

TEST_F(RowEntries, TheClassificationTableReadsInvoicesAndCreditNotes)
{
    const InvoiceCase cases[] = {
        {"customer_invoice", {{"1150", nullptr}, {nullptr, "3000"}}, GenreSolde::kFactureClient, "1150", ""},
        {"supplier_invoice", {{"4000", nullptr}, {"4200", nullptr}, {nullptr, "2000"}}, GenreSolde::kFactureFournisseur, "", "2000"},
        {"customer_credit_note", {{"3000", nullptr}, {nullptr, "1150"}}, GenreSolde::kNoteCreditClient, "", "1150"},
        {"supplier_credit_note", {{"2000", nullptr}, {nullptr, "4000"}}, GenreSolde::kNoteCreditFournisseur, "2000", ""},
        {"two_third_party_lines", {{"1150", nullptr}, {"1000", nullptr}, {nullptr, "3000"}}, GenreSolde::kAucun, "", ""},
        {"between_balance_accounts", {{"1000", nullptr}, {nullptr, "1020"}}, GenreSolde::kAucun, "", ""},
        {"sale_with_expense", {{"1150", nullptr}, {"4000", nullptr}, {nullptr, "3000"}}, GenreSolde::kAucun, "", ""},
    };
    for (const InvoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = Count();
        for (auto [debit, credit] : c.sides) Store(Line(debit, credit, 1000));
        const entryline::SoldeFacture s = entryline::AnalyseSoldeFacture(doc, List(), first, Count() - 1);
        EXPECT_EQ(s.genre, c.genre);
        // Lines with no invoice reading (two third-party lines, only balance accounts, or a sale
        // mixed with an expense) leave the accounts and amount unchecked.
        if (c.genre == GenreSolde::kAucun) continue;
        EXPECT_EQ(s.compteClient, c.client);
        EXPECT_EQ(s.compteFournisseur, c.fournisseur);
        EXPECT_EQ(s.NoteCredit(), c.genre == GenreSolde::kNoteCreditClient || c.genre == GenreSolde::kNoteCreditFournisseur);
        // Every line is stored with 1000, and each classified case expects that same amount.
        EXPECT_EQ(s.montant, 1000);
    }
}

TEST_F(RowEntries, ThePaymentFillsTheEntryLineAndAskForTheDiscountWhenShort)
{
    // The invoice totals 1080.00 and only 1000.00 is paid. The 80.00 gap goes to discount account
    // 4900, and the call answers with the sale-collection entry type.
    Store(Line("1150", nullptr, 108000));
    Store(Line(nullptr, "3000", 108000));
    const entryline::SoldeFacture s = entryline::AnalyseSoldeFacture(doc, List(), 0, 1);
    entryline::PaiementFacture paid{"1000.00", "1080.00", "1020", "4900", "Paiement facture 17"};
    EXPECT_EQ(entryline::RemplitPaiementFacture(doc, s, paid, fields), entryline::kTypeVenteEncaissement);
    EXPECT_EQ(fields.texts[102], "1020");
    EXPECT_EQ(fields.texts[103], "1150");
    EXPECT_EQ(fields.texts[106], "1000.00");
    EXPECT_EQ(fields.texts[110], "1080.00");
    EXPECT_EQ(fields.texts[108], "4900");
    EXPECT_EQ(fields.texts[105], "Paiement facture 17");

    // A supplier paid in full: the supplier on the debit, the payment account on the credit, no discount.
    fields.texts.clear();
    Store(Line("4000", nullptr, 5000));
    Store(Line(nullptr, "2000", 5000));
    const entryline::SoldeFacture supplier = entryline::AnalyseSoldeFacture(doc, List(), 2, 3);
    entryline::PaiementFacture full{"50.00", "50.00", "1020", "", "Paiement"};
    // Paid equals invoiced, so no entry type is returned and the supplier goes to the debit.
    EXPECT_EQ(entryline::RemplitPaiementFacture(doc, supplier, full, fields), 0);
    EXPECT_EQ(fields.texts[102], "2000");
    EXPECT_EQ(fields.texts[103], "1020");
}

TEST_F(RowEntries, AccrualSwapsTheProfitAndLossSideAgainstTheChosenAccount)
{
    struct Row {
        const char* name;
        const char* debit;
        const char* credit;
        const char* wantDebit;
        const char* wantCredit;
    } rows[] = {
        {"expense_paid_by_bank", "4000", "1020", "1300", "4000"},
        {"revenue_received", "1020", "3000", "3000", "1300"},
        {"no_profit_and_loss_side", "1000", "1020", "", ""},
    };
    // The choice is shared by all rows. The prefix " Régul. " loses its leading blank and keeps
    // its trailing one, giving "Régul. Loyer janvier".
    entryline::ChoixRegularisation choice;
    choice.date = kJanvier1 + 364;
    choice.compte = "1300";
    choice.prefixe = " Régul. ";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The profit-and-loss account moves to the other side and the chosen account 1300 takes
        // its former side. An entry with no such side yields empty accounts.
        Ecriture source = enginetest::MakeEntry(kJanvier1 + 20, r.debit, r.credit, 120000);
        source.SetLibelle("Loyer janvier");
        const Ecriture accrual = entryline::BuildRegularisation(doc, source, choice);
        EXPECT_STREQ(accrual.debitAccount, r.wantDebit);
        EXPECT_STREQ(accrual.creditAccount, r.wantCredit);
        EXPECT_STREQ(accrual.text, "Régul. Loyer janvier");
        EXPECT_EQ(accrual.amount, 120000);
        EXPECT_EQ(accrual.date, kJanvier1 + 364);
    }
    // With "Date de l'écriture" the source's date; an entry with a VAT code shows its comment.
    Ecriture source = enginetest::MakeEntry(kJanvier1 + 20, "4000", "1020", 500);
    source.SetLibelle("Achat");
    source.SetCommentaire("Achat de papier");
    source.vatCode = 3;
    // With dateEcriture the accrual keeps the source's day 20, not the chosen day 364. Because
    // vatCode is not 0, the comment replaces the label after the prefix.
    choice.dateEcriture = true;
    const Ecriture accrual = entryline::BuildRegularisation(doc, source, choice);
    EXPECT_EQ(accrual.date, kJanvier1 + 20);
    EXPECT_STREQ(accrual.text, "Régul. Achat de papier");

    // The accrual's 500 is written as "5.00" and the date in the document's format; field 107 gets
    // "R".
    entryline::RemplitRegularisation(doc, accrual, fields);
    EXPECT_EQ(fields.texts[101], doc.FormatDate(kJanvier1 + 20));
    EXPECT_EQ(fields.texts[102], "1300");
    EXPECT_EQ(fields.texts[103], "4000");
    EXPECT_EQ(fields.texts[106], "5.00");
    EXPECT_EQ(fields.texts[107], "R");
}

TEST_F(RowEntries, AccrualDatesStayInsideThePeriodAndNeverOnItsFirstDay)
{
    // The first day of the period is refused and the day after is accepted. A proposal of 0, the
    // first day or a day past the end becomes the last day. Any other date stays as given.
    const std::int32_t first = doc.Options().dateMin, last = doc.Options().dateMax;
    EXPECT_TRUE(entryline::DateRegularisationRefusee(doc, first));
    EXPECT_FALSE(entryline::DateRegularisationRefusee(doc, first + 1));
    EXPECT_EQ(entryline::DateRegularisationProposee(doc, 0), last);
    EXPECT_EQ(entryline::DateRegularisationProposee(doc, first), last);
    EXPECT_EQ(entryline::DateRegularisationProposee(doc, last + 1), last);
    EXPECT_EQ(entryline::DateRegularisationProposee(doc, first + 1), first + 1);
}

}  // namespace
}  // namespace entrytest
