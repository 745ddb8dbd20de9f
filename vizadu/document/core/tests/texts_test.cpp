/*
 * Tests the text conversions of CVedrinDoc using the French program resources. Covered are
 * category words to text and back, the display of account numbers, the proposal of a group and
 * closing account from the nearest account, period sets and the imputation-period check, and typed
 * dates, which must fall inside the fiscal year. Smaller helpers are tested too: category
 * guessing, input codes, special entry flags, the refused-entry message, month periods and the
 * quantity format. The fixture sets the fiscal year to 2026 with a reference date in June, and the
 * date cases rely on both.
 */
#include <gtest/gtest.h>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"
#include "vizadu/text/date_text.h"

namespace {

using docsvctest::Day;
using enginetest::MakeAccount;

class DocTexts : public ::testing::Test {
protected:
    // The texts come from the program resources, so they are installed once for the whole suite.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        // The fiscal year bounds decide which century a two-digit year gets. The reference date
        // supplies the year when none is typed.
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        doc.SetReferenceDate(Day(2026, 6, 15));
    }
    CVedrinDoc doc;
};

TEST_F(DocTexts, CategoryTexts)
{
    struct Case {
        std::uint16_t word;
        bool minus, dc;
        const char* text;
    };
    // Each word maps to a category text. The minus flag appends "-", the dc flag appends "DC", and
    // word 0 gives an empty text.
    const Case cases[] = {{0x22, false, false, "Exploit"},  {0x420, false, false, "Exploit(B)"},
                          {0x820, false, false, "Exploit(PP)"}, {0x4010, false, false, "Revenu"},
                          {0x2010, false, false, "Recette"},  {0x1008, false, false, "D\xE9pense"},
                          {0x110, false, false, "Produit+"},  {0x8, true, false, "Charge-"},
                          {0x2, false, true, "ActifDC"},      {0, false, false, ""}};
    for (const Case& c : cases) EXPECT_EQ(doc.GetCategorieTexte(c.word, c.minus, c.dc), c.text) << c.word;
}

TEST_F(DocTexts, CategoryParsing)
{
    struct Case {
        const char* name;
        bool municipal;
        const char* text;
        int result;
        std::uint16_t word;
        int minus, dc;
    };
    // Parsing matches a prefix of a category name, so "Pa" is enough for passif while "P" is
    // ambiguous and gives error 41103. "Actif-" and "Charge+-" are refused but still write the
    // word they matched. Municipal mode accepts Rev, Dép and Rec and refuses Produit.
    const Case cases[] = {
        {"two_letters_of_passif", false, "Pa", 0, 0x4, 0, 0},
        {"one_letter_is_ambiguous", false, "P", 41103, 0, 0, 0},
        {"actif_dc", false, "ActifDC", 0, 0x2, 0, 1},
        {"charge_dc_drops_dc", false, "Chargedc", 0, 0x8, 0, 0},
        {"charge_minus", false, "Charge-", 0, 0x8, 1, 0},
        {"actif_minus_refused", false, "Actif-", 41103, 0x2, 1, 0},
        {"charge_plus_minus_refused", false, "Charge+-", 41103, 0x108, 1, 0},
        {"exploit_b", false, "Exploit(B)", 0, 0x420, 0, 0},
        {"produit_plus", false, "prod+", 0, 0x110, 0, 0},
        {"unknown", false, "Zzz", 41103, 0, 0, 0},
        {"empty", false, "", 0, 0, 0, 0},
        {"municipal_revenu", true, "Rev", 0, 0x4010, 0, 0},
        {"municipal_depense", true, "D\xE9p", 0, 0x1008, 0, 0},
        {"municipal_recette", true, "Rec", 0, 0x2010, 0, 0},
        {"municipal_no_produit", true, "Produit", 41103, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // SetNMC is a global mode, so it is reset after the loop to keep later tests in normal
        // mode.
        vizadu::SetNMC(c.municipal);
        // The outputs start at values no case expects, so the test can tell that the parser wrote
        // them.
        std::uint16_t word = 0xFFFF;
        int minus = -1, dc = -1;
        EXPECT_EQ(doc.ParseCategorieCompte(c.text, word, minus, dc), c.result) << c.name;
        // The word is also checked after an error when the case expects one, because refused texts
        // such as "Actif-" still set it.
        if (c.result == 0 || c.word) {
            EXPECT_EQ(word, c.word) << c.name;
        }
        if (c.result == 0) {
            EXPECT_EQ(minus, c.minus) << c.name;
            EXPECT_EQ(dc, c.dc) << c.name;
        }
    }
    vizadu::SetNMC(false);
}

TEST_F(DocTexts, AccountFieldTextsAndNeighbourProposal)
{
    // Two marker numbers are shown as "..." and "(aucun)", and an ordinary number is shown as it
    // is.
    EXPECT_EQ(doc.CompteNumeroTexte("\xFF"), "...");
    EXPECT_EQ(doc.CompteNumeroTexte("\xFE"), "(aucun)");
    EXPECT_EQ(doc.CompteNumeroTexte("1000"), "1000");

    Compte title = MakeAccount("0", "Bilan", 0, kCompteTitreFlag);
    Compte group = MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1");
    Compte caisse = MakeAccount("1000", "Caisse", kCatActif, 0, "10");
    // The neighbour's closing account and level are what the proposal copies. The level comes back
    // as the word, so 1010 next to 1000 gets 2.
    caisse.SetBoucle("9100");
    caisse.level = 2;
    Compte banque = MakeAccount("1020", "Banque", kCatActif, 0, "10");
    banque.SetBoucle("9200");
    banque.level = 3;
    Compte title2 = MakeAccount("1050", "Sous-titre", 0, kCompteTitreFlag);
    Compte last = MakeAccount("1100", "Debiteurs", kCatActif, 0, "11");
    // The chart is in number order. The proposal looks back from the new number to the nearest
    // account that can serve as a model.
    const std::vector<Compte*> chart{&title, &group, &caisse, &banque, &title2, &last};

    struct Case {
        const char* number;
        bool proposed;
        const char* group;
        const char* closing;
        std::uint16_t word;
    };
    const Case cases[] = {
        {"1010", true, "10", "9100", 2},   // neighbour 1000: its own group and closing account
        {"1060", true, "10", "9200", 3},   // title 1050 skipped back to 1020
        {"100", true, "10", "9100", 2},    // neighbour is the group: its first detail account after it
        {"2000", false, "", "", 0},        // sorts after every account
        {"00", false, "", "", 0},          // only a title before it
    };
    for (const Case& c : cases) {
        std::string g, closing;
        std::uint16_t word = 0;
        EXPECT_EQ(doc.ProposeCompteVoisin(c.number, chart, g, closing, word), c.proposed) << c.number;
        EXPECT_EQ(g, c.group) << c.number;
        EXPECT_EQ(closing, c.closing) << c.number;
        EXPECT_EQ(word, c.word) << c.number;
    }
}

TEST_F(DocTexts, PeriodSetsAndImputationPeriods)
{
    // Calling InitPeriodes twice still leaves three period sets.
    doc.InitPeriodes(false);
    EXPECT_EQ(doc.Listes().periodes.GetCount(), 3u);
    doc.InitPeriodes(false);
    EXPECT_EQ(doc.Listes().periodes.GetCount(), 3u);
    auto* own = new CFichierFusion;  // any identified record stands for a user set here
    own->SetName("mine");
    ASSERT_EQ(own->DoInsertInList(doc.Listes().periodes, false), CIDObject::kInserted);
    // With true, the set added by the user is removed and the three standard sets remain.
    doc.InitPeriodes(true);
    EXPECT_EQ(doc.Listes().periodes.GetCount(), 3u);

    EXPECT_EQ(doc.CheckPeriodeImputation(500), 0);  // no periods in use: every index stays valid
    doc.Fichier().nbPeriodes = 12;
    // With 12 periods the valid indexes are 0 to 11, so 12 gives error 41339.
    EXPECT_EQ(doc.CheckPeriodeImputation(11), 0);
    EXPECT_EQ(doc.CheckPeriodeImputation(12), 41339);
}

TEST_F(DocTexts, TypedDates)
{
    // "jma" is the day-month-year order that the typed dates below follow.
    doc.SetDatePattern("jma");
    struct Case {
        const char* text;
        int complete;
    };
    // A date counts as complete only with a two-digit day and month, a two- or four-digit year, a
    // real calendar day inside the fiscal year, and a dot or slash as separator. So "05.03.26" is
    // complete but "5.03.26", "31.02.26" and "05.03.25" are not.
    const Case complete[] = {{"5", 0}, {"05", 0}, {"0503", 0}, {"05.03.2", 0}, {"05.03.26", 1},
                             {"5.03.26", 0}, {"05.3.26", 0}, {"05.03.2026", 1}, {"31.02.26", 0},
                             {"05.03.25", 0}, {"05/03/26", 1}};
    for (const Case& c : complete) EXPECT_EQ(doc.IsDateTapeeComplete(c.text), c.complete) << c.text;

    struct Parse {
        const char* text;
        int ok;
        vizui::DayNumber day;
    };
    const Parse parses[] = {
        {"5.3.26", 1, Day(2026, 3, 5)},   // 1926 is outside the year, 2026 is in it
        {"5.3", 1, Day(2026, 3, 5)},      // the year of the reference date
        {"5", 0, 0},                      // a month is asked for and none was typed
        {"31.2.26", 0, 0},
        {"5.3.25", 0, 0},                 // neither 1925 nor 2025 lies in the year
        {"5.3.2026", 1, Day(2026, 3, 5)},
    };
    for (const Parse& p : parses) {
        std::int32_t day = -1;
        EXPECT_EQ(doc.ParseDateTapee(p.text, day), p.ok) << p.text;
        if (p.ok) {
            EXPECT_EQ(day, p.day) << p.text;
        }
    }
    // Moving the fiscal year to 1925 makes the same "5.3.25" resolve to 1925.
    doc.Options().dateMin = Day(1925, 1, 1);
    doc.Options().dateMax = Day(1925, 12, 31);
    std::int32_t day = 0;
    EXPECT_EQ(doc.ParseDateTapee("5.3.25", day), 1);
    EXPECT_EQ(day, Day(1925, 3, 5));
}

TEST_F(DocTexts, SupportOperations)
{
    Compte a8 = MakeAccount("4000", "", kCatCharge), b8 = MakeAccount("4100", "", kCatCharge);
    Compte a16 = MakeAccount("4200", "", kCatProduit), b16 = MakeAccount("4300", "", kCatProduit);
    Compte other = MakeAccount("400", "", kCatActif);
    const std::vector<Compte*> accounts{&a16, &a8, &b16, &b8, &other, &other};
    // With these accounts, 4500 is guessed as an expense and 5000 gets no guess.
    EXPECT_EQ(doc.DevineCategorie("4500", accounts), kCatCharge);
    EXPECT_EQ(doc.DevineCategorie("5000", accounts), 0);

    struct Code {
        const char* code;
        std::uint32_t flags;
    };
    // Each code clears the low four bits and bit 19, then sets the one bit it names. Bit 0x100 is
    // never touched. An unknown or empty code leaves none of the cleared bits set.
    const Code codes[] = {{"r", 1u << 3}, {"t", 1u << 19}, {"O", 1u << 1}, {"b", 1u << 2}, {"x", 0}, {"", 0}};
    for (const Code& c : codes) {
        std::uint32_t flags = 0xF | (1u << 19) | 0x100;
        doc.ParseCodeSaisie(flags, c.code);
        EXPECT_EQ(flags, c.flags | 0x100) << c.code;
    }

    // The credit is the marker number, and the text is 61 characters long so that it gets cut in
    // the message.
    Ecriture e = enginetest::MakeEntry(Day(2026, 3, 5), "1000", "\xFF", 100,
                                       "0123456789012345678901234567890123456789012345678901234567890");
    e.flags = kEcrOuverture | kEcrClotureTVA | kEcrBloquee;
    // Without the salaries flag the special flags are left as they are.
    CVedrinDoc::NettoieFlagsSpeciaux(e);
    EXPECT_EQ(e.flags, kEcrOuverture | kEcrClotureTVA | kEcrBloquee);
    e.flags |= kEcrSalaires;
    CVedrinDoc::NettoieFlagsSpeciaux(e);
    // Once the salaries flag is set, the opening and VAT-closing flags are removed and the blocked
    // flag stays.
    EXPECT_EQ(e.flags, kEcrSalaires | kEcrBloquee);

    // The message holds the text for error 41339, the date as dd.mm.yy and the debit account. The
    // credit marker is shown as "...", and the entry text is cut after 50 characters and followed
    // by "...".
    const std::string message = doc.FormatEcritureRefusee(e, 41339);
    EXPECT_NE(message.find("La p\xE9riode d'imputation est incorrecte."), std::string::npos);
    EXPECT_NE(message.find("05.03.26"), std::string::npos);
    EXPECT_NE(message.find("D\xE9" "bit:  1000"), std::string::npos);
    EXPECT_NE(message.find("Cr\xE9" "dit:  ..."), std::string::npos);
    EXPECT_NE(message.find("01234567890123456789012345678901234567890123456789..."), std::string::npos);

    std::uint16_t months = 0, year = 0;
    // A span starting mid-month is refused. The span from 1 January to 31 March gives 3 months and
    // 12 in the second output.
    EXPECT_FALSE(doc.GetMoisPeriode(Day(2026, 1, 15), Day(2026, 3, 31), months, year));
    EXPECT_TRUE(doc.GetMoisPeriode(Day(2026, 1, 1), Day(2026, 3, 31), months, year));
    EXPECT_EQ(months, 3);
    EXPECT_EQ(year, 12);
    // The fiscal year is taken from dateMin, which the fixture set to 2026.
    EXPECT_EQ(doc.GetAnneeExercice(), 2026);

    // Setting the decimals to 0 turns three-decimal quantities off, and ResetFormatQuantite turns
    // them back on.
    doc.Formats().quantite.decimals = 0;
    EXPECT_FALSE(doc.IsQuantite3Decimales());
    doc.ResetFormatQuantite();
    EXPECT_TRUE(doc.IsQuantite3Decimales());
}

}  // namespace
