/*
 * Checks the VAT panel's decisions against a document with VAT codes switched on: which sides a
 * chosen code marks, which code and side the typed accounts propose, and the net, VAT and gross
 * amounts in hundredths cut to the document's decimals. The fixture adds the VAT account 1170, the
 * asset 1025 with default code 1, and code 1 (V80, 8 %) whose VAT account is 1170. The other
 * account numbers come from the base fixture's chart.
 */
#include "vizadu/presentations/entry/vat_panel.h"

#include <gtest/gtest.h>

#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"

namespace {

using namespace entryline;

class VatPanelLogic : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        doc.Options().options |= OptionsFichier::kTVACodes;
        using enginetest::MakeAccount;
        Add(MakeAccount("1170", "TVA préalable", kCatActif));
        Compte coded = MakeAccount("1025", "Banque avec code", kCatActif);
        coded.vatCode = 1;
        Add(coded);
        code = new CTVACode;
        code->SetName("V80");
        code->taux = 8.0f;
        code->compte = "1170";
        // Id 1 matches the vatCode given to 1025, so that account proposes this code.
        ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
    }
    CTVACode* code = nullptr;
};

TEST_F(VatPanelLogic, SideMarkedByTheAccounts)
{
    struct Case {
        const char* name;
        const char* debit;
        const char* credit;
        std::uint32_t flags;
        bool debitMark, creditMark;
    };
    // For default_code_on_credit, 1025 is an asset, so only its default code marks the credit. For
    // unknown_accounts, the empty texts find no account and fall through to the debit.
    const Case cases[] = {
        {"expense_debit_marks_debit", "4000", "1000", 0, true, false},
        {"inverse_code_marks_credit", "4000", "1000", kCodeTVACoteInverse, false, true},
        {"revenue_credit_marks_credit", "1000", "3000", 0, false, true},
        {"both_operating_marks_both", "4000", "3000", 0, true, true},
        {"default_code_on_credit", "1000", "1025", 0, false, true},
        {"neither_marks_debit", "1000", "1020", 0, true, false},
        {"unknown_accounts_mark_debit", "", "", 0, true, false},
    };
    for (const Case& c : cases) {
        const MarquesCote m = MarquesCoteCode(doc, c.debit, c.credit, c.flags);
        EXPECT_EQ(m.debit, c.debitMark) << c.name;
        EXPECT_EQ(m.credit, c.creditMark) << c.name;
    }
    // Cote gives 0 whenever the debit is marked, and 1 otherwise.
    EXPECT_EQ(MarquesCoteCode(doc, "4000", "1000", 0).Cote(), 0);
    EXPECT_EQ(MarquesCoteCode(doc, "1000", "3000", 0).Cote(), 1);
}

TEST_F(VatPanelLogic, AccountsProposeTheirCodeAndSide)
{
    const DefautsComptes credit = DefautsTVAComptes(doc, "4000", "1025", 1 | 2);
    EXPECT_EQ(credit.code, 1);
    EXPECT_EQ(credit.cote, 1);
    // With only bit 1, the credit's code 1 is not taken and no other code applies.
    const DefautsComptes creditNotAsked = DefautsTVAComptes(doc, "4000", "1025", 1);
    EXPECT_EQ(creditNotAsked.code, kCodeInchange);
    // 1170 has no default code, but it is code 1's VAT account, so the debit proposes code 1.
    const DefautsComptes vatAccount = DefautsTVAComptes(doc, "1170", "1000", 1 | 2);
    EXPECT_EQ(vatAccount.code, 1) << "the VAT account stands for its code";
    EXPECT_EQ(DefautsTVAComptes(doc, "4000", "1000", 3).code, kCodeInchange);
}

TEST_F(VatPanelLogic, AmountsShownForTheTypedAmount)
{
    const ChampsTVA net = CalculeChampsTVA(doc, code, 8.0f, false, "100", "4000", "1000", nullptr);
    EXPECT_EQ(net.net, 10000);
    EXPECT_EQ(net.tva, 800);
    EXPECT_EQ(net.brut, 10800);
    EXPECT_EQ(TexteResumeTVA(doc, "Net: %s Brut: %s", net), "Net: 100.00 Brut: 108.00");
    EXPECT_EQ(TexteMontantPanneau(doc, net.tva), "8.00");

    // In gross mode, 108.00 is split back into 100.00 net and 8.00 VAT.
    const ChampsTVA gross = CalculeChampsTVA(doc, code, 8.0f, true, "108.00", "4000", "1000", nullptr);
    EXPECT_EQ(gross.net, 10000);
    EXPECT_EQ(gross.tva, 800);

    // On the VAT account the amount is the VAT: the net comes from it.
    const ChampsTVA onVat = CalculeChampsTVA(doc, code, 8.0f, false, "8.00", "1170", "1000", nullptr);
    EXPECT_EQ(onVat.tva, 800);
    EXPECT_EQ(onVat.net, 10000);
    EXPECT_EQ(onVat.brut, 10800);

    const std::string typed = "7.50";
    // The typed 7.50 replaces the computed 8.00, so the gross is 10000 + 750 = 10750.
    EXPECT_EQ(CalculeChampsTVA(doc, code, 8.0f, false, "100", "4000", "1000", &typed).brut, 10750);

    // Without a code, the whole amount is gross and nothing is VAT.
    const ChampsTVA none = CalculeChampsTVA(doc, nullptr, 0.0f, false, "100", "4000", "1000", nullptr);
    EXPECT_EQ(none.brut, 10000);
    EXPECT_EQ(none.tva, 0);
}

TEST_F(VatPanelLogic, FewerDecimalsCutTheAmounts)
{
    // With no decimals, the hundredths are divided by 100 and truncated, so 1299 becomes 12.
    doc.Formats().montant.decimals = 0;
    const ChampsTVA m = CalculeChampsTVA(doc, code, 7.7f, false, "12.99", "4000", "1000", nullptr);
    EXPECT_EQ(m.net, 12) << "12.99 is cut, not rounded";
    EXPECT_EQ(m.tva, 1);
    EXPECT_EQ(m.brut, 13);
}

}  // namespace
