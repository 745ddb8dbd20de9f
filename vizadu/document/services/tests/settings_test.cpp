/*
 * Tests several document settings services: modification stamps set by SetModifiedKind under a
 * fixed clock, the wording of the question asked when the number of decimals changes, the account
 * syntax that fills the category, type and group controls of a chart line in public-accounting
 * mode, and the wildcard pattern lists of the kind the syntax stores. The Syntaxe fixture turns
 * the mode on before it builds the document, because a new document takes the default syntax only
 * in that mode. It turns the mode off again in TearDown so later tests see the normal mode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/clock.h"
#include "platform/ui/edit.h"
#include "vizadu/document/services/decimals.h"
#include "vizadu/document/services/syntax.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"

namespace {

TEST(DocSvcReglages, SetModifiedKindStampsEntriesAndChart)
{
    CVedrinDoc doc;
    EXPECT_EQ(doc.GetModifEcritures(), 0);
    EXPECT_EQ(doc.GetModifPlan(), 0);
    // Kind 0 stamps the entries, kind 1 the chart, and kinds 2 and 3 only mark the document
    // modified; at 5000 kind 0 replaces the entries stamp of 1000 while the chart keeps 2000.
    const struct {
        int kind;
        std::time_t now;
        std::int64_t ecritures, plan;  // the stamps after the change
    } steps[] = {
        {0, 1000, 1000, 0},   // entries
        {1, 2000, 1000, 2000},// chart: the entries' stamp stays
        {3, 3000, 1000, 2000},// general definitions: modified, no stamp
        {2, 4000, 1000, 2000},
        {0, 5000, 5000, 2000},
    };
    for (const auto& s : steps) {
        // Cleared first, so IsModified can be true only because of this step's SetModifiedKind.
        doc.SetModifiedFlag(false);
        // The clock stays fixed for this step's scope, so a stamp equals s.now exactly.
        plat::ScopedFixedClock clock(s.now);
        doc.SetModifiedKind(s.kind);
        EXPECT_TRUE(doc.IsModified()) << s.kind;
        EXPECT_EQ(doc.GetModifEcritures(), s.ecritures) << s.kind << " at " << s.now;
        EXPECT_EQ(doc.GetModifPlan(), s.plan) << s.kind << " at " << s.now;
    }
}

TEST(DocSvcReglages, QuestionNbDecimalesNamesTheEffectOfNo)
{
    vizadu::res::InstallProgramResources();
    // Only fragments are searched for; the factor named is 10 to the power of the difference: 2 to
    // 3 and 2 to 1 give 10, 3 to 0 gives 1000, and quantities from 3 to 1 give 100.
    const struct {
        int from, to;
        bool quantities;
        const char* start;   // beginning of the question
        const char* effect;  // what "No" does
    } cases[] = {
        {2, 3, false, "des montants de 2 vers 3.", "divis\xE9s par 10."},
        {2, 1, false, "des montants de 2 vers 1.", "mutipli\xE9s par 10\n\nSi vous r\xE9pondez \"oui\" vous perdrez en\nrevanche la derni\xE8re d\xE9" "cimale."},
        {3, 0, false, "des montants de 3 vers 0.", "mutipli\xE9s par 1000.\n\nSi vous r\xE9pondez \"oui\" vous perdrez en\nrevanche les 3 derni\xE8res d\xE9" "cimales."},
        {3, 1, true, "des quantit\xE9s de 3 vers 1.", "les quantit\xE9s seront mutipli\xE9s par 100."},
    };
    for (const auto& c : cases) {
        const std::string q = QuestionNbDecimales(c.from, c.to, c.quantities);
        EXPECT_NE(q.find(c.start), std::string::npos) << q;
        EXPECT_NE(q.find(c.effect), std::string::npos) << q;
    }
}

// The chart line of the public-accounting mode: number, category, type and group controls.
class Syntaxe : public ::testing::Test {
protected:
    // Installed once for the suite, before any fixture builds its document.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        // Must come before the document is built; a document built outside the mode has its syntax
        // switched off.
        vizadu::SetNMC(true);
        doc = std::make_unique<CVedrinDoc>();  // a new file of the mode takes the default syntax
        // The four edits become children of line under the dialog IDs the syntax service looks up.
        for (int id : {kIdcSyntaxeNumero, kIdcSyntaxeCategorie, kIdcSyntaxeType, kIdcSyntaxeGroupe}) {
            auto edit = std::make_unique<ui::Edit>();
            edit->SetDlgCtrlID(id);
            line.AddChild(std::move(edit));
        }
    }
    void TearDown() override { vizadu::SetNMC(false); }
    std::string Text(int id) const { return line.GetDlgItem(id)->GetWindowText(); }
    // Sets only number and group, which defaults to empty; category and type keep whatever they
    // held.
    void Type(const char* number, const char* group = "")
    {
        line.GetDlgItem(kIdcSyntaxeNumero)->InitText(number);
        line.GetDlgItem(kIdcSyntaxeGroupe)->InitText(group);
    }

    std::unique_ptr<CVedrinDoc> doc;
    ui::Window line;
};

TEST_F(Syntaxe, NumberGivesCategoryTypeAndGroup)
{
    const struct {
        const char* name;
        const char* number;
        const char* category;
        const char* type;
        const char* group;
    } cases[] = {
        {"expense, rule 1 cuts at the point", "100.3100", "Charge", "", "100"},
        {"asset, rule 2 cuts the second part", ".1000", "Actif", "", ".100"},
        {"no pattern, rule 1 drops the last digit", "8101", "", "", "810"},
        {"group of assets keeps its lone-point group", ".1", "Actif", "Groupe", "kept"},
        {"short number is a group", "12", "", "Groupe", "1"},
        {"group outside assets and liabilities loses its category", ".312", "", "Groupe", ""},
        {"operating account, no group", ".8123", "Exploit", "", ""},
        {"revenue", "7.4100", "Revenu", "", "7"},
        {"receipt", "7.6100", "Recette", "", "7"},
        {"expenditure", "7.5100", "D\xE9pense", "", "7"},
    };
    for (const auto& c : cases) {
        // Every case starts with the group "kept", so an expected "kept" means the group was left
        // alone and "" means it was cleared.
        Type(c.number, "kept");
        line.GetDlgItem(kIdcSyntaxeCategorie)->InitText("");
        line.GetDlgItem(kIdcSyntaxeType)->InitText("");
        AppliqueSyntaxeCompte(*doc, line);
        EXPECT_EQ(Text(kIdcSyntaxeCategorie), c.category) << c.name;
        EXPECT_EQ(Text(kIdcSyntaxeType), c.type) << c.name;
        EXPECT_EQ(Text(kIdcSyntaxeGroupe), c.group) << c.name;
    }
}

TEST_F(Syntaxe, ReportsChangesOnlyAndNeedsTheModeAndTheSwitch)
{
    Type("100.3100");
    // The result is true only when a control changed, so the repeated call on the same line
    // returns false.
    EXPECT_TRUE(AppliqueSyntaxeCompte(*doc, line));
    EXPECT_FALSE(AppliqueSyntaxeCompte(*doc, line));   // nothing left to change

    // A later pattern wins: a number that is both a liability and an asset is an asset.
    doc->Syntaxe().passifs = ".1*|.2*";
    Type(".15");
    EXPECT_TRUE(AppliqueSyntaxeCompte(*doc, line));
    EXPECT_EQ(Text(kIdcSyntaxeCategorie), "Actif");

    // An empty number changes nothing.
    Type("");
    EXPECT_FALSE(AppliqueSyntaxeCompte(*doc, line));
    // With the syntax switch off, the number is not parsed and the empty group stays empty.
    doc->Syntaxe().active = 0;
    Type("4.3100");
    EXPECT_FALSE(AppliqueSyntaxeCompte(*doc, line));
    EXPECT_EQ(Text(kIdcSyntaxeGroupe), "");
    // Mode off with the switch back on still changes nothing, so both are required.
    vizadu::SetNMC(false);
    doc->Syntaxe().active = 1;
    EXPECT_FALSE(AppliqueSyntaxeCompte(*doc, line));
    EXPECT_EQ(CVedrinDoc().Syntaxe().active, 0);   // a file outside the mode has no syntax
}

// Patterns are split at '|' and each must match the whole text: '?' is one character, '*' any run
// including none, [1-3] a range, [!1-3] its negation. Case counts ("A*" misses "a1"), an unclosed
// '[' is literal, "" matches only the empty text, and "*" matches it too.
TEST(DocSvcReglages, MatchPatternListWholeText)
{
    const struct {
        const char* patterns;
        const char* text;
        bool match;
    } cases[] = {
        {"*.3??", "100.312", true},   {"*.3??", "100.3123", false}, {".?|.??", ".12", true},
        {".?|.??", ".123", false},    {"[1-3]00", "200", true},     {"[!1-3]00", "200", false},
        {"[ab]*", "b1", true},        {"A*", "a1", false},          {"", "", true},
        {"1*", "", false},            {"*", "", true},              {"[12", "[12", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchPatternList(c.patterns, c.text), c.match) << c.patterns << " / " << c.text;
}

}  // namespace
