// The exchange differences over the statement books with two accounts kept in euros and one that
// holds nothing: each row's rate, balances and difference, the total rows and the zero accounts.
#include "vizadu/presentations/exchange_differences.h"

#include "statement_books.h"

namespace {

using docsvctest::Day;
using prestest::MakeAccount;
using prestest::Row;

// Adds three accounts kept in euros at a rate of 1.05 to the statement books; 1040 gets no entry,
// so it is the zero account.
class ExchangeDifferences : public prestest::StatementBooks {
protected:
    void SetUp() override
    {
        StatementBooks::SetUp();
        // 1050000 shows as "1.050000" in the rate column, so rates carry six decimals.
        const std::uint16_t eur = AddCurrency("EUR", 1050000, 1);
        for (const auto& [number, title, category] : {std::tuple{"1030", "Banque EUR", kCatActif},
                                                      std::tuple{"1040", "Caisse EUR", kCatActif},
                                                      std::tuple{"2030", "Dette EUR", kCatPassif}}) {
            Compte a = MakeAccount(number, title, category);
            a.currency = eur;
            Add(a);
        }
        // 100.00 EUR bought for 100.00; 100.00 EUR owed, booked at 104.00.
        PostCurrency(MakeEntryIn("1030", "1000", 10000), eur, 10000);
        // The liability owes 100.00 EUR and is credited 104.00 in the books.
        PostCurrency(MakeEntryIn("1000", "2030", 10400), eur, 10000);
        doc.SetPresentationKind(kind::kCompChange);
    }
    static Ecriture MakeEntryIn(const char* debit, const char* credit, Montant amount)
    {
        return prestest::MakeEntry(Day(2026, 5, 1), debit, credit, amount, "Change");
    }
    void PostCurrency(Ecriture e, std::uint16_t currency, Montant currencyAmount)
    {
        e.currency = currency;
        e.currencyAmount = currencyAmount;
        Post(e);
    }
    std::vector<Row> Build()
    {
        EXPECT_EQ(pres::BuildDifferencesChange(doc), 0);
        // Only the first eight columns of each grid row are compared.
        return prestest::GridRows(doc, 8);
    }
};

TEST_F(ExchangeDifferences, OneRowPerCurrencyAccountWithItsDifference)
{
    // 1030 holds 100.00 EUR, worth 105.00 at 1.05 against 100.00 booked: 5.00. 2030 owes 100.00
    // EUR worth 105.00 against 104.00 booked: -1.00.
    EXPECT_EQ(Build(), (std::vector<Row>{
                           {"1030", "Banque EUR", "EUR", "1.050000", "100.00", "105.00", "100.00", "5.00"},
                           {"1040", "Caisse EUR", "EUR", "1.050000", "0.00", "0.00", "0.00", "0.00"},
                           {"2030", "Dette EUR", "EUR", "1.050000", "100.00", "105.00", "104.00", "-1.00"},
                       }));
    // Each grid line keeps its account number besides the drawn cells.
    EXPECT_EQ(doc.PresentationEtat().grille.lignes[0].compte, "1030");

    // Without the zero accounts, with the totals.
    doc.Params().compChange.m_bSansSoldeNul = 1;
    doc.Params().compChange.m_bTotaux = 1;
    const std::vector<Row> rows = Build();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][0], "2030");
    // The separator before the total holds a single blank in the title column.
    EXPECT_EQ(rows[2], (Row{"", " ", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[3], (Row{"", "Total", "", "", "", "210.00", "204.00", "4.00"}));
}

}  // namespace
