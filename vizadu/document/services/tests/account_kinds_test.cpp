/*
 * Tests how an account's type flags turn into the type word and back, how the analytic and
 * quantity mode letters convert both ways, and which flags allow a VAT code. Everything runs
 * against the Books fixture with a fresh text list.
 */
#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/res/res.h"

namespace {

using docsvctest::Books;

class DocSvcTypes : public Books {
protected:
    // The program's resources are installed once, before any test of the suite runs.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        Books::SetUp();
        ResetTextList(textes);
    }
    TextesListe textes;
};

TEST_F(DocSvcTypes, TypeWordOfTheFlags)
{
    // When several flags are set, the title, group and intermediate-result words take the place of
    // the blocked word. 0x100 adds " (B)" after whichever word is shown.
    const struct {
        std::uint32_t flags;
        const char* expected;
    } cases[] = {
        {0, ""},
        {kCompteBloque, "Bloqu\xE9"},
        {kCompteTitreFlag | kCompteBloque, "Titre"},
        {kCompteGroupeFlag | kCompteBloque, "Groupe"},
        {kCompteResultatInter | kCompteBloque, "R\xE9sultat"},
        {0x40, "Fixe"},
        {0x100, "(B)"},
        {kCompteGroupeFlag | 0x100, "Groupe (B)"},
    };
    for (const auto& c : cases) {
        Compte a = enginetest::MakeAccount("1", "x", 0, c.flags);
        EXPECT_EQ(FormatCompteType(doc, textes, a), c.expected) << c.flags;
    }
    // A mirror account shows "Mir:" followed by the number of its mirror account, in place of the
    // blocked word.
    Compte mirror = enginetest::MakeAccount("1050", "x", 0, kCompteMiroirFlag | kCompteBloque);
    mirror.SetCompteMiroir("2800");
    EXPECT_EQ(FormatCompteType(doc, textes, mirror), "Mir:2800");
    // From the flags alone, the intermediate-result flag shows the blocked word and not
    // "Résultat", unlike FormatCompteType on an account.
    EXPECT_EQ(FormatTypeFlags(doc, textes, kCompteResultatInter | kCompteBloque), "Bloqu\xE9");
}

TEST_F(DocSvcTypes, TypeTextReadBack)
{
    // Parsing ignores case and extra spaces and accepts the short "gr". It returns 41104 both for
    // an unreadable word and for a mirror number that is not in the chart.
    const struct {
        const char* text;
        int result;
        std::uint32_t flags;
    } cases[] = {
        {"gr", 0, kCompteGroupeFlag | kCompteBloque},
        {"Titre  Bloqu\xE9", 0, kCompteTitreFlag | kCompteBloque},
        {"fixe (B)", 0, 0x40 | 0x100},
        {"mir:2800", 0, kCompteMiroirFlag | kCompteBloque},
        {"Mir:9999", 41104, kCompteMiroirFlag | kCompteBloque},
        {"xyz", 41104, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from group, 0x100 and hidden, so the expected flags show which bits the
        // parse replaces. Only the hidden bit always survives.
        Compte a = enginetest::MakeAccount("1", "x", 0, kCompteGroupeFlag | 0x100 | kCompteCacheFlag);
        EXPECT_EQ(ParseCompteTypeText(doc, textes, c.text, a), c.result) << c.text;
        EXPECT_EQ(a.flags & ~kCompteCacheFlag, c.flags) << c.text;
        EXPECT_TRUE(a.IsCache()) << c.text;   // other flags are kept
    }
    Compte a = enginetest::MakeAccount("1", "x", 0);
    ASSERT_EQ(ParseCompteTypeText(doc, textes, "Mir:2800", a), 0);
    EXPECT_STREQ(a.GetCompteMiroir(), "2800");
}

TEST_F(DocSvcTypes, ModeLettersAndVatCodeAccounts)
{
    // The outputs start at 9, so each call is seen to overwrite both values: "OFQN" gives 2 and 2,
    // "OQ" gives 1 and 1, and "" gives 0 and 0.
    std::uint16_t analytique = 9, quantite = 9;
    ParseCompteModeLetters("OFQN", analytique, quantite);
    EXPECT_EQ(analytique, 2);
    EXPECT_EQ(quantite, 2);
    ParseCompteModeLetters("OQ", analytique, quantite);
    EXPECT_EQ(analytique, 1);
    EXPECT_EQ(quantite, 1);
    ParseCompteModeLetters("", analytique, quantite);
    EXPECT_EQ(analytique, 0);
    EXPECT_EQ(quantite, 0);
    // Formatting and then parsing returns each of the nine mode pairs unchanged.
    for (std::uint16_t an = 0; an < 3; ++an)
        for (std::uint16_t q = 0; q < 3; ++q) {
            ParseCompteModeLetters(FormatCompteModeLetters(an, q), analytique, quantite);
            EXPECT_EQ(analytique, an);
            EXPECT_EQ(quantite, q);
        }
    // Blocked plus 0x40 allows a VAT code. Each of title, group, mirror and intermediate result
    // refuses it.
    EXPECT_TRUE(CompteAccepteCodeTVA(enginetest::MakeAccount("1", "x", 0, kCompteBloque | 0x40)));
    for (std::uint32_t f : {kCompteTitreFlag, kCompteGroupeFlag, kCompteMiroirFlag, kCompteResultatInter})
        EXPECT_FALSE(CompteAccepteCodeTVA(enginetest::MakeAccount("1", "x", 0, f))) << f;
}

}  // namespace
