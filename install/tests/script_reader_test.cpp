// The script reader and its checks: line cleaning, language variants, conditions, quoted fields,
// wildcard lines, string definitions, mandatory sections and section counts.
#include <gtest/gtest.h>

#include "install/install_app.h"
#include "install/script_reader.h"
#include "install/tests/install_fixture.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {
namespace {

// The smallest full-installation script; tests add sections to it.
constexpr const char* kMinimal =
    "[TITLE]\nT\n[SIZE]\n100\n[DEFAULTDIR]\n/opt/x\n[UNINSTALLFILE]\nx.eui\n[INSTALLDIRTEXT]\nwhere\n[SOFTNAME]\nSoft\n";

// Each test gets a temporary root and collects every message box text in services_, so a test can
// read what the reader reported.
class ScriptReaderTest : public ::testing::Test {
protected:

    // Reads the script text with the language letter; answers the reader's result.
    int Read(const std::string& text, char language = 'F', const char* declared = "|", const char* trueNames = "|")
    {
        // The declared and true condition names are lists delimited by '|', set before reading;
        // the default '|' names none. The result is 0 on success and 1 when reading failed with a
        // message.
        app_ = std::make_unique<InstallApp>();
        app_->script.initialDeclaredConditions = declared;
        app_->script.trueConditions = trueNames;
        app_->sourceFolder = (root_ / "medium").string() + "/";
        test::TempRoot::Write(root_ / "medium" / "Install.ini", text);
        app_->language = language;
        return ReadScript(*app_);
    }
    // The text of the only message box shown so far.
    std::string OnlyMessage() const
    {
        EXPECT_EQ(services_.texts.size(), 1u);
        return services_.texts.empty() ? std::string() : services_.texts.back();
    }

    test::TempRoot root_;
    test::DefaultAnswers services_;
    std::unique_ptr<InstallApp> app_;
};

TEST_F(ScriptReaderTest, CleansLinesAndKeepsTheLastLineWithoutLineFeed)
{
    // ';' starts a comment even inside quotes, leading blanks and the trailing 0xA0 byte are
    // removed, and the last line is kept although no line feed ends it.
    ASSERT_EQ(Read(std::string(kMinimal) + "[DELETE]\nvalue;comment\n\"a;b\"\n  spaced\xA0\n[VERSION]\n1.2.3"), 0);
    const auto& lines = app_->script.List("[DELETE]");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "value");
    EXPECT_EQ(lines[1], "\"a") << "the comment is cut before any quote handling";
    EXPECT_EQ(lines[2], "spaced");
    EXPECT_EQ(app_->script.Text("[VERSION]"), "1.2.3");
}

TEST_F(ScriptReaderTest, LanguageVariantsOfHeaders)
{
    // For language D the .D section replaces the plain one, and the .E section is read and
    // dropped.
    ASSERT_EQ(Read(std::string(kMinimal) + "[title]\nplain\n[TITLE.D]\ndeutsch\n[TITLE.E]\nenglish\n", 'D'), 0);
    EXPECT_EQ(app_->script.Text("[TITLE]"), "deutsch") << "[TITLE.E] opens the ignored section";

    // A language suffix on an unknown keyword fails with the unknown keyword message.
    EXPECT_EQ(Read(std::string(kMinimal) + "[FOO.D]\nx\n", 'D'), 1);
    EXPECT_NE(OnlyMessage().find("Mot cl\xE9 inconnu:\n[FOO.D]"), std::string::npos);
}

TEST_F(ScriptReaderTest, UnknownCommandAndOldPlaceholderFail)
{
    // Without a suffix an unknown header is reported as an unknown command.
    EXPECT_EQ(Read(std::string(kMinimal) + "[FOO]\n"), 1);
    EXPECT_NE(OnlyMessage().find("Commande inconnue: [FOO]"), std::string::npos);
}

TEST_F(ScriptReaderTest, OldVersionPlaceholderNamesItsLine)
{
    EXPECT_EQ(Read("[TITLE]\nSoft %VERSION\n"), 1);
    EXPECT_NE(OnlyMessage().find("\"%VERSION\" utilis\xE9" "e \xE0 la ligne 2"), std::string::npos);
}

TEST_F(ScriptReaderTest, ConditionalBlocks)
{
    // Traced with A and B declared and only B true: a bare #if is true, _WIN32 is taken as true,
    // A|B is true through B, A is false so the first #else is used, and a second #else in the same
    // block is skipped.
    const std::string script = std::string(kMinimal) +
                               "[DELETE]\n#if\nalways\n#endif\n#if _WIN32\nwin32\n#endif\n"
                               "#if A|B\nab\n#else\nnot-ab\n#endif\n"
                               "#if A\nfalse-a\n#else\nelse-a\n#else\nskipped\n#endif\nafter\n";
    ASSERT_EQ(Read(script, 'F', "|A|B|", "|B|"), 0);
    EXPECT_TRUE(services_.texts.empty());
    const auto& lines = app_->script.List("[DELETE]");
    EXPECT_EQ(lines, (std::vector<std::string>{"always", "win32", "ab", "else-a", "after"}));
}

TEST_F(ScriptReaderTest, BlanksInAConditionAreAnIncorrectExpression)
{
    // Blanks around '|' make the expression incorrect: a message is shown, the result is still 0,
    // and the block's lines, its [DELETE] header included, are dropped.
    EXPECT_EQ(Read(std::string(kMinimal) + "#if A | B\n[DELETE]\nx\n#endif\n", 'F', "|A|B|", "|A|"), 0);
    EXPECT_NE(OnlyMessage().find("Expression incorrecte:\n#if A | B"), std::string::npos);
    EXPECT_TRUE(app_->script.List("[DELETE]").empty());
}

TEST_F(ScriptReaderTest, PatchLinesAndStringDefinitions)
{
    // The 100-character [PATCH] line is left out of patchList while the 99-character one is kept,
    // and any [PATCH] makes an update package; a quoted value may hold '='.
    ASSERT_EQ(Read(std::string(kMinimal) + "[PATCH]\n" + std::string(100, 'p') + "\n" + std::string(99, 'q') +
                   "\n[STRINGS]\nA=\"1=2\"\nVersion=1\n"),
              0);
    EXPECT_EQ(app_->script.patchList.size(), 1u);
    EXPECT_EQ(app_->script.Text("[PATCH]"), std::string(99, 'q'));
    EXPECT_TRUE(app_->script.updatePackage);
    EXPECT_EQ(app_->script.List("[STRINGS]"), (std::vector<std::string>{"A=\"1=2\"", "Version=1"}));

    // An unquoted second '=' fails; VERSION is reserved but Version is not, so the check keeps
    // case.
    EXPECT_EQ(Read(std::string(kMinimal) + "[STRINGS]\nX=1=2\n"), 1);
    EXPECT_EQ(Read(std::string(kMinimal) + "[STRINGS]\nVERSION=1\n"), 1);
    EXPECT_NE(services_.texts.back().find("%VERSION% is reserved"), std::string::npos);
}

TEST_F(ScriptReaderTest, WildcardFileLinesTakeTheSizes)
{
    // A *.dll line becomes one line per matching file in the medium with the file size as its last
    // field; the dot file is not matched, and a pattern matching nothing leaves no line.
    test::TempRoot::Write(root_ / "medium" / "bin" / "a.dll", "12345");
    test::TempRoot::Write(root_ / "medium" / "bin" / "b.dll", "12");
    test::TempRoot::Write(root_ / "medium" / "bin" / ".hidden.dll", "1");
    ASSERT_EQ(Read(std::string(kMinimal) + "[FILES]\nbin\\*.dll,bin\\,V,,0\nnone\\*.x,,,,0\n"), 0);
    EXPECT_EQ(app_->script.List("[FILES]"), (std::vector<std::string>{"bin\\a.dll,bin\\,V,,5", "bin\\b.dll,bin\\,V,,2"}));
}

TEST_F(ScriptReaderTest, MissingSectionsByKindOfInstallation)
{
    // [WORKINGDIR] needs [WORKINGDIRTEXT], and [SOFTNAME] is missing too; both are listed in one
    // message.
    EXPECT_EQ(Read("[TITLE]\nT\n[SIZE]\n1\n[DEFAULTDIR]\n/x\n[UNINSTALLFILE]\nu\n[INSTALLDIRTEXT]\nt\n[WORKINGDIR]\na\nb\n"), 1);
    EXPECT_NE(OnlyMessage().find("Sections manquantes:\n[WORKINGDIRTEXT]\n[SOFTNAME]\n"), std::string::npos);

    services_.texts.clear();
    EXPECT_EQ(Read("[TITLE]\nT\n[SUCCESSTEXT]\ndone\n[EXTENSIONONLY]\n.a\nb\nc\n"), 0) << "an add-on needs no [SIZE]";
}

TEST_F(ScriptReaderTest, SectionCountsAndDefaults)
{
    struct Row { const char* name; const char* sections; int result; };
    // [DESKTOPICON] takes one or four lines but not two, one [WORKINGDIR] line fails, four
    // [EXTENSIONONLY] lines fail, [COMPANY] fails with one or three lines, and a [DOTNETFILES]
    // record with nothing else fails.
    const Row rows[] = {
        {"desktop_icon_1", "[DESKTOPICON]\ncaption\n", 0},
        {"desktop_icon_4", "[DESKTOPICON]\nc\nn\nt\nw\n", 0},
        {"desktop_icon_2", "[DESKTOPICON]\nc\nn\n", 1},
        {"working_dir_1", "[WORKINGDIRTEXT]\nw\n[WORKINGDIR]\na\n", 1},
        {"extension_only_4", "[EXTENSIONONLY]\na\nb\nc\nd\n", 1},
        {"company_1", "[COMPANY]\nc\n", 1},
        {"company_3", "[COMPANY]\na\nb\nc\n", 1},
        {"dotnet_files_alone", "[DOTNETFILES]\n1\n2\n3\n4\n5\n", 1},
    };
    for (const Row& row : rows) {
        services_.texts.clear();
        EXPECT_EQ(Read(std::string(kMinimal) + row.sections), row.result) << row.name;
    }
    // Without [COMPANY] and [MESSAGEBOXTITLE], the reader fills both with default texts.
    ASSERT_EQ(Read(kMinimal), 0);
    EXPECT_EQ(app_->script.List("[COMPANY]"), (std::vector<std::string>{"Corvant", "Corvant SA"}));
    EXPECT_EQ(app_->script.Text("[MESSAGEBOXTITLE]"), "Installation Corvant");
}

TEST_F(ScriptReaderTest, NetworkTwinsTradePlaces)
{
    // With [NETINSTALL] a section's NET twin takes its place, so [TITLE] gets the [TITLENET] text.
    ASSERT_EQ(Read(std::string(kMinimal) + "[NETINSTALL]\n[TITLE]\nlocal\n[TITLENET]\nserver\n"), 0);
    EXPECT_EQ(app_->script.Text("[TITLE]"), "server");
}

}  // namespace
}  // namespace inst
