/*
 * Checks the VAT text and account-side helpers: which of two accounts carries the VAT, how fixed
 * and code templates build the text of a VAT entry, and which account pairs the VAT check refuses.
 * Fixtures build documents whose accounts carry VAT codes or VAT accounts, one holding the code
 * N81 with templates and a group of entries made of a main line, a VAT line and two empty
 * positions. Case tables drive each function, and the callbacks passed to VerifieComptesTVA supply
 * the category result.
 */
#include "vizadu/document/vat/texts.h"

#include <gtest/gtest.h>

#include <array>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/res/resource.h"

namespace {

using enginetest::MakeAccount;

class VatSide : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        Compte coded = MakeAccount("1020", "Banque avec code", kCatActif);
        coded.vatCode = 3;
        Compte coded2 = MakeAccount("1030", "Poste avec code", kCatActif);
        coded2.vatCode = 4;
        Compte expense = MakeAccount("4000", "Achats", kCatCharge);
        expense.vatCode = 1;
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), coded, coded2, expense,
                                MakeAccount("3000", "Ventes", kCatProduit)})
            Add(a);
    }
};

TEST_F(VatSide, WhichAccountCarriesTheVat) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    // 1 means the second account carries the VAT and 0 the first: the sale account 3000 wins
    // against 1000 on either side, an uncoded account loses to a coded one, and an account missing
    // from the plan never carries it, as 9999 shows in both positions.
    for (const Case& c : {Case{"1000", "3000", 1}, Case{"3000", "1000", 0}, Case{"1000", "1020", 1},
                          Case{"1020", "1030", 0}, Case{"1020", "1000", 0}, Case{"4000", "1020", 0},
                          Case{"4000", "3000", 1}, Case{"9999", "1020", 1}, Case{"1000", "9999", 0},
                          Case{"\xFF", "3000", 1}, Case{"3000", "\xFE", 0}, Case{"\xFE", "\xFF", 1}})
        EXPECT_EQ(GetCoteTVAComptes(doc.GetVizadu(), c.first, c.second), c.expected) << c.first << " / " << c.second;
}

TEST(VatTexts, FixedTemplates) {
    struct Case {
        const char* tmpl;
        double rate;
        const char* expected;
    };
    // $ becomes the rate with one decimal and a % sign, # the label and @ the code name; each $ is
    // replaced, and printing gives 2.55 as 2.5 and 12.25 as 12.2.
    for (const Case& c : {Case{"TVA $ #", 7.7, "TVA 7.7 % Loyer"}, Case{"# + TVA $", 8.0, "Loyer + TVA 8.0 %"},
                          Case{"Part TVA $ @ #", 2.55, "Part TVA 2.5 % V77 Loyer"}, Case{"# brut", 0, "Loyer brut"},
                          Case{"$$", 12.25, "12.2 %12.2 %"}})
        EXPECT_EQ(FormatTauxTVA(c.tmpl, "Loyer", c.rate, "V77"), c.expected) << c.tmpl;
}

}  // namespace

namespace {

// A sale of 100.00 with 8.10 VAT: the main entry, the VAT line, and two empty positions.
class VatLineTexts : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        // Codes mode makes CompleteLibelleTVA look for the code's templates; only textes[1] and
        // textes[4] are filled, so other indices fall back to the fixed template.
        doc.Options().options |= OptionsFichier::kTVACodes;
        auto* code = new CTVACode;
        code->SetName("N81");
        code->taux = 8.1f;
        code->textes[1] = "%7 %6";
        code->textes[4] = "Vente %1 / %3";
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        context.codeTVA = code->GetId();
        // Cents: 100.00 base on the main entry and 8.10 VAT on the VAT line; positions 2 and 3
        // stay empty.
        for (Ecriture& e : group) e.Clear();
        group[0].SetLibelle("Facture 12");
        group[0].amount = 10000;
        group[1].SetLibelle("Facture 12");
        group[1].amount = 810;
    }
    std::array<Ecriture, kLignesGroupeTVA> group{};
    ContexteLibelleTVA context;
};

TEST_F(VatLineTexts, CodeTemplateOrFixedTemplate) {
    struct Case {
        const char* name;
        bool codesMode;
        bool knownCode;
        std::uint16_t mainType;
        bool shortText;
        int position;
        const char* text;
    };
    // In a sale (main type 5) the template index is the index argument plus three, so 1 picks
    // textes[4], where %1 is the label and %3 the base amount.
    const Case cases[] = {
        {"code_template_own_rate", true, true, 0, false, 1, "8.10 N81"},
        {"sale_uses_kind_plus_three", true, true, 5, false, 1, "Vente Facture 12 / 100.00"},
        {"short_text", true, true, 0, true, 1, "Facture 12 (N81)"},
        {"unknown_code_fixed_template", true, false, 0, false, 1, "TVA 8.1 % Facture 12"},
        {"outside_codes_mode_fixed_template", false, true, 0, false, 1, "TVA 8.1 % Facture 12"},
    };
    for (const Case& c : cases) {
        // SetUp is rerun per case so options, code id and texts changed by the previous case do
        // not carry over.
        SetUp();
        if (!c.codesMode) doc.Options().options &= ~OptionsFichier::kTVACodes;
        if (!c.knownCode) context.codeTVA = 99;
        group[0].SetTypeTVA(c.mainType);
        // The VAT line at position 1 gets the built text and the main line keeps its label; the
        // short flag gives the label with the code name in parentheses, and codes mode off or an
        // unknown code id gives the fixed TVA rate % label form.
        CompleteLibelleTVA(doc, group.data(), 40351, 8.1, 1, c.shortText, context);
        EXPECT_STREQ(group[static_cast<std::size_t>(c.position)].text, c.text) << c.name;
        EXPECT_STREQ(group[c.position == 0 ? 1 : 0].text, "Facture 12") << c.name;
    }
}

TEST_F(VatLineTexts, EmptyCodeTemplateFallsBackToTheFixedOne) {
    // textes[0] is empty, so with index 0 the fixed template is applied to the main entry instead.
    CompleteLibelleTVA(doc, group.data(), 40359, 8.1, 0, false, context);
    EXPECT_STREQ(group[0].text, "Facture 12 + TVA 8.1 %");
}

TEST_F(VatLineTexts, PlaceholdersOfTheCodeTemplate) {
    auto& code = *static_cast<CTVACode*>(doc.Listes().codesTVA.GetAt(0));
    // %1 is the target line's own label, %2 the rate, %3 the base, %4 the VAT line amount only
    // when the code has a second rate, %5 the amount at position 3, %6 the code or equivalent
    // name, %7 the VAT amount and %8 the context text.
    code.textes[6] = "%1|%2|%3|%4|%5|%6|%7|%8";
    group[3].amount = 250;
    context.texteTVA = "Art. 28";
    struct Case {
        const char* name;
        float secondRate;
        const char* equivalent;
        const char* text;
    };
    const Case cases[] = {
        {"without_second_rate", 0.0f, "", "|8.1|100.00||2.50|N81|8.10|Art. 28"},
        {"second_rate_shows_line_one", 2.6f, "", "|8.1|100.00|8.10|2.50|N81|8.10|Art. 28"},
        {"equivalent_code_name", 0.0f, "USt81", "|8.1|100.00||2.50|USt81|8.10|Art. 28"},
    };
    for (const Case& c : cases) {
        code.taux2 = c.secondRate;
        context.nomEquivalent = c.equivalent;
        group[3].SetLibelle("");
        FormatLibelleTVA(doc, group.data(), code, 6, 8.1f, false, context);
        EXPECT_STREQ(group[3].text, c.text) << c.name;
    }
    // A value holding a placeholder is not expanded again, and the text keeps 120 characters.
    group[0].SetLibelle("50 %2 off");
    // Here the cut falls before the trailing %1, leaving only the x's.
    code.textes[7] = std::string(130, 'x') + "%1";
    FormatLibelleTVA(doc, group.data(), code, 7, 8.1f, false, context);
    EXPECT_EQ(std::string(group[0].text), std::string(120, 'x'));
    code.textes[7] = "%1";
    group[0].SetLibelle("50 %2 off");
    FormatLibelleTVA(doc, group.data(), code, 7, 8.1f, false, context);
    EXPECT_STREQ(group[0].text, "50 %2 off");
}

class VatPostingAccounts : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        Compte bank = MakeAccount("1020", "Banque", kCatActif);
        // Bank and sales each name a VAT account, so pairing them puts VAT on both sides, while
        // 1000 has none.
        bank.SetCompteTVA("1170");
        Compte sales = MakeAccount("3000", "Ventes", kCatProduit);
        sales.SetCompteTVA("2200");
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), bank, sales,
                                MakeAccount("1170", "TVA", kCatActif), MakeAccount("2200", "TVA due", kCatPassif)})
            Add(a);
    }
};

TEST_F(VatPostingAccounts, RefusedAccountPairs) {
    struct Case {
        const char* name;
        std::uint32_t options;
        std::uint16_t type, code;
        const char* debit;
        const char* credit;
        const char* runAccount;
        Montant runTotal;
        int category;
        int expected;
    };
    constexpr std::uint32_t kCodes = OptionsFichier::kTVACodes;
    constexpr std::uint32_t kAccounts = OptionsFichier::kTVAComptes;
    // Without codes mode two VAT-bearing accounts are refused, and a VAT code alone also triggers
    // that check; in codes mode both are accepted and a nonzero category result is returned as is;
    // types 5 and 2 keep their run account, and in type 5 a run to an unknown account with a
    // total, or to the entry's own account, is refused.
    const Case cases[] = {
        {"no_vat_at_all", 0, 0, 0, "1020", "3000", "", 0, 0, 0},
        {"both_sides_with_vat", kAccounts, 0, 0, "1020", "3000", "", 0, 0, IDS_TWO_ACCOUNTS_WITH_VAT},
        {"one_side_with_vat", kAccounts, 0, 0, "1000", "3000", "", 0, 0, 0},
        {"code_alone_starts_the_check", 0, 0, 4, "1020", "3000", "", 0, 0, IDS_TWO_ACCOUNTS_WITH_VAT},
        {"codes_mode_accepts_both", kCodes, 0, 4, "1020", "3000", "", 0, 0, 0},
        {"codes_mode_category_check", kCodes, 0, 4, "1020", "3000", "", 0, 41320, 41320},
        {"sale_run_with_total", kAccounts, 5, 0, "1000", "3000", "1100", 500, 0, IDS_SECOND_ACCOUNT_UNKNOWN},
        {"sale_run_on_own_account", kAccounts, 5, 0, "1000", "3000", "3000", 0, 0, engine::ERR_MEMES_COMPTES},
        {"purchase_run_elsewhere", kAccounts, 2, 0, "1020", "3000", "1100", 0, 0, 0},
    };
    for (const Case& c : cases) {
        doc.Options().options = c.options;
        LigneTVA line;
        line.typeTVA = c.type;
        line.codeTVA = c.code;
        line.compteSuite = c.runAccount;
        line.totalSuite = c.runTotal;
        line.totalSuiteDevise = c.runTotal;
        const Ecriture e = enginetest::MakeEntry(46000, c.debit, c.credit, 1000);
        EXPECT_EQ(VerifieComptesTVA(doc, e, line, [&](const Ecriture&) { return c.category; }), c.expected) << c.name;
        const bool runKept = c.type == 2 || c.type == 5;
        // For types other than 2 and 5 the run account and its currency total are cleared even
        // when the check passes.
        EXPECT_EQ(line.compteSuite.empty(), !runKept || std::string(c.runAccount).empty()) << c.name;
        EXPECT_EQ(line.totalSuiteDevise, runKept ? c.runTotal : 0) << c.name;
    }
}

}  // namespace
