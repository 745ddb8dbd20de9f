/*
 * Tests the conversion of a base amount into a document currency, and the choice of the amount
 * shown for an entry. That choice depends on the presentation kind, on the currencies set in the
 * balance-sheet and profit-and-loss parameters, and on the entry's own currency.
 */
#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/services/amount_display.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/records/monnaie.h"

namespace {

using docsvctest::Books;

// Three currencies of the document: EUR at 0.95 for 1, JPY at 0.60 for 100, GBP without a rate; 40 is
// no currency of the document.
class DocAffichageMontant : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        eur = Ajoute("EUR", 1, 950000);
        jpy = Ajoute("JPY", 100, 600000);
        gbp = Ajoute("GBP", 1, 0);
        usd = 40;
    }
    // Adds the currency to the document's currency list, which must report kInserted, and returns
    // the id the list gave it. A rate of 950000 stands for 0.95 per unit.
    std::uint16_t Ajoute(const char* code, std::uint32_t unit, std::int64_t rate)
    {
        auto* currency = new CMonnaie();
        currency->SetName(code);
        currency->unite = unit;
        currency->cours = rate;
        EXPECT_EQ(currency->DoInsertInList(doc.Listes().monnaies, true), CIDObject::kInserted);
        return currency->GetId();
    }
    std::uint16_t eur = 0, jpy = 0, gbp = 0, usd = 0;
};

TEST_F(DocAffichageMontant, ConversionWithUnitAndRate)
{
    // out starts at -1, so a call that writes 0 can be told apart from one that writes nothing.
    Montant out = -1;
    MontantEnMonnaie(doc, &out, 10000, eur);
    // 10000 divided by the rate 0.95 gives 10526.3, kept as 10526.
    EXPECT_EQ(out, 10526);        // 105.263... truncated
    MontantEnMonnaie(doc, &out, -10000, eur);
    EXPECT_EQ(out, -10526);       // toward zero
    MontantEnMonnaie(doc, &out, 10000, jpy);
    // With a unit of 100 the amount is multiplied by 100 and divided by the rate: 10000 × 100 /
    // 0.60 = 1666666.6, kept as 1666666.
    EXPECT_EQ(out, 1666666);      // 100 yen cost 0.60
    // 100 billion in a currency of unit 100: the product needs more than 64 bits.
    MontantEnMonnaie(doc, &out, 10'000'000'000'000, jpy);
    EXPECT_EQ(out, 1'666'666'666'666'666);
    out = -1;
    MontantEnMonnaie(doc, &out, 10000, gbp);
    EXPECT_EQ(out, 0);            // no rate
    out = -1;
    MontantEnMonnaie(doc, &out, 10000, 77);
    EXPECT_EQ(out, 0);            // no record
}

TEST_F(DocAffichageMontant, AmountInTheShownCurrency)
{
    // The cases trace the rules. The journal shows the entry's currency amount when it differs
    // from the base amount, and otherwise converts the base amount. The balance sheet converts
    // into its parameter's currency and ignores the entry's currency. The profit and loss keeps an
    // amount already in its currency and converts one from another currency.
    const struct {
        const char* name;
        int kind;                 // shown presentation
        std::uint16_t parameter;  // currency of the balance sheet's or profit and loss's parameters
        Montant amount, currencyAmount;
        std::uint16_t* currency;  // the entry's
        Montant expected;
    } cases[] = {
        {"base currency in the journal", kind::kJournal, 0, 10000, 0, nullptr, 10000},
        {"own currency amount when it differs", kind::kJournal, 0, 10000, 10500, &eur, 10500},
        {"converted when it equals the amount", kind::kJournal, 0, 10000, 10000, &eur, 10526},
        {"balance sheet in its parameter's currency", kind::kBilan, 0, 10000, 0, nullptr, 10000},
        {"balance sheet converts a base entry", kind::kBilan, 1, 10000, 0, nullptr, 1666666},
        {"balance sheet ignores the entry's currency", kind::kBilan, 0, 10000, 10500, &eur, 10000},
        {"profit and loss: entry in its currency", kind::kPP, 2, 10000, 10500, &eur, 10500},
        {"profit and loss: entry in another currency", kind::kPP, 2, 10000, 10500, &jpy, 10526},
        {"journal ignores the parameters", kind::kJournal, 1, 10000, 10500, &eur, 10500},
        {"missing rate gives 0", kind::kCompte, 0, 10000, 10000, &gbp, 0},
        {"currency unknown to the document", kind::kCompte, 0, 10000, 10000, &usd, 10000},
        {"no-value marker", kind::kJournal, 0, kQuantiteAucune, 10500, &eur, kQuantiteAucune},
    };
    for (const auto& c : cases) {
        // The parameter index picks no currency (0), JPY (1) or EUR (2).
        const std::uint16_t shown[] = {0, jpy, eur};
        doc.SetPresentationKind(c.kind);
        doc.Params().bilan.o.m_nMonnaie = c.kind == kind::kBilan ? shown[c.parameter] : 0;
        doc.Params().pp.o.m_nMonnaie = c.kind == kind::kPP ? shown[c.parameter] : 0;
        // In the journal case both parameters are set, to show that the journal ignores them.
        if (c.kind == kind::kJournal)
            doc.Params().bilan.o.m_nMonnaie = doc.Params().pp.o.m_nMonnaie = shown[c.parameter];
        EXPECT_EQ(GetMontantAffiche(doc, c.amount, c.currencyAmount, c.currency ? *c.currency : 0), c.expected)
            << c.name;
    }
}

}  // namespace
