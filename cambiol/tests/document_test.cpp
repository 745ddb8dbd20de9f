/*
 * Tests the command-line parser, the document's choice of table path and language, and saving with
 * its named events. It also covers read-only and broken tables, switching between one and several
 * reference tables, and removing years. The one-instance check and the text and path utilities are
 * tested too. Each document test works in a fresh TestEnv and collects shown messages through the
 * hooks instead of through dialogs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cambiol/command_line.h"
#include "cambiol/utilities.h"
#include "cambiol/instance_checker.h"
#include "cambiol/main_doc.h"
#include "cambiol/startup.h"
#include "cambiol/tests/test_env.h"
#include "platform/base/named_object.h"

using cambiol::test::ReadBytes;
using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

// Each case gives the arguments and the expected /LOCAL path, language, years text, whether /YEARS
// appeared, and the arguments left over as plain ones.
TEST(CommandLine, SwitchesValuesAndPlainArguments) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string local, language, years;
        bool yearsGiven;
        std::vector<std::string> plain;
    } cases[] = {
        {"accounting_program", {"Vizadu", "/t/change.tcc", "/LANGUAGE", "de", "/LOCAL", "/b/change.tcc", "/YEARS", "2023,2024"},
         "/b/change.tcc", "de", "2023,2024", true, {"Vizadu", "/t/change.tcc"}},
        {"years_last", {"/YEARS"}, "", "", "", true, {}},
        {"switch_cancels_pending", {"/LOCAL", "/YEARS", "2024"}, "", "", "2024", true, {}},
        {"dash_switch_and_unknown", {"-LANGUAGE", "FRA", "-X", "a"}, "", "FRA", "", false, {"a"}},
        {"exact_case", {"/local", "x"}, "", "", "", false, {"/local", "x"}},
    };
    // In "switch_cancels_pending", a /LOCAL followed directly by another switch gets no value.
    // "exact_case" shows that lower-case switches stay plain arguments. The unknown "-X" is
    // dropped from the plain list.
    for (const Case& c : cases) {
        CMyCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.localPath, c.local) << c.name;
        EXPECT_EQ(info.language, c.language) << c.name;
        EXPECT_EQ(info.yearsText, c.years) << c.name;
        EXPECT_EQ(info.yearsGiven, c.yearsGiven) << c.name;
        EXPECT_EQ(info.fileArguments, c.plain) << c.name;
    }
}

class Document : public ::testing::Test {
protected:
    // Shown messages go into messages_ so that a test can count them.
    CMainDoc MakeDoc(const std::string& local = {}, std::vector<std::string> plain = {}) {
        DocHooks hooks;
        hooks.showMessage = [this](const std::string& text) { messages_.push_back(text); };
        // Settings are read from the registry for each document, so values a test writes through
        // its own CambiolSettings reach the next document made.
        return CMainDoc(CambiolSettings::FromRegistry(), local, std::move(plain), hooks);
    }
    TestEnv env_;
    std::vector<std::string> messages_;
};

TEST_F(Document, TablePathFromTheCommandLineOrTheSettings) {
    CambiolSettings settings = CambiolSettings::FromRegistry();
    // With UseDefaultFilename at 0 the stored FileName counts. The preference checked below is
    // /LOCAL first, then the second plain argument, then the user's FileName.
    settings.userKey.WriteInt("Settings", "UseDefaultFilename", 0);
    settings.userKey.WriteString("Settings", "FileName", "/user/change.tcc");
    CMainDoc local = MakeDoc("/local/change.tcc", {"Vizadu", "/imposed/change.tcc"});
    local.DetermineTablePath();
    EXPECT_EQ(local.TablePath(), "/local/change.tcc");
    CMainDoc imposed = MakeDoc({}, {"Vizadu", "/imposed/change.tcc"});
    imposed.DetermineTablePath();
    EXPECT_EQ(imposed.TablePath(), "/imposed/change.tcc");
    CMainDoc user = MakeDoc();
    user.DetermineTablePath();
    EXPECT_EQ(user.TablePath(), "/user/change.tcc");

    // With an empty FileName, the path falls back to "change.tcc" and UseDefaultFilename is
    // written back as 1.
    settings.userKey.WriteString("Settings", "FileName", "");
    CMainDoc fallback = MakeDoc();
    fallback.DetermineTablePath();
    EXPECT_EQ(fallback.TablePath(), "change.tcc");
    EXPECT_EQ(settings.userKey.ReadInt("Settings", "UseDefaultFilename", 0), 1);
}

TEST_F(Document, LanguageFromTheCommandLineWinsOverTheProfile) {
    CambiolSettings settings = CambiolSettings::FromRegistry();
    // With nothing stored the result is FRA. The accounting setup's DEU is then overridden by the
    // user's Lang, and the command line's "de" wins over both.
    EXPECT_EQ(ChooseLanguage(settings, CMyCommandLineInfo{}), "FRA");
    settings.accountingSetupKey.WriteString("Setup", "SetupLanguage", "DEU");
    EXPECT_EQ(ChooseLanguage(settings, CMyCommandLineInfo{}), "DEU");
    settings.userKey.WriteString("Settings", "Lang", "FRA");
    EXPECT_EQ(ChooseLanguage(settings, CMyCommandLineInfo{}), "FRA");
    CMyCommandLineInfo german;
    german.language = "de";
    bool fromCommandLine = false;
    EXPECT_EQ(ChooseLanguage(settings, german, &fromCommandLine), "DEU");
    EXPECT_TRUE(fromCommandLine);
}

TEST_F(Document, ChangeThenSaveSignalsBothEventsAndClearsDirty) {
    WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    CMainDoc doc = MakeDoc(env_.Table());
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCurrentYear(2024);
    // 850000 with unit 1 is 0.85 for March, which appears after the two empty months in the
    // written line.
    doc.SetRate("USD", 3, {850000, 1});
    // The checks below show the dirty event staying signalled after a wait, while the saved event
    // is used up by its first wait.
    plat::NamedEvent dirty = plat::NamedEvent::Create(CMainDoc::kDirtyEventName, true, false);
    plat::NamedEvent saved = plat::NamedEvent::Create(CMainDoc::kSavedEventName, false, false);
    EXPECT_TRUE(dirty.Wait(0));
    EXPECT_FALSE(saved.Wait(0));
    ASSERT_TRUE(doc.SaveTables());
    EXPECT_TRUE(dirty.Wait(0)) << "the dirty event stays until the accounting program resets it";
    EXPECT_TRUE(saved.Wait(0));
    EXPECT_FALSE(saved.Wait(0)) << "signalled once";
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_NE(ReadBytes(env_.Table()).find("USD\t1\t0.000000\t0.000000\t0.85\t"), std::string::npos);
}

TEST_F(Document, ReadOnlyTableShowsInTheTitleAndIsNotWritten) {
    WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    std::filesystem::permissions(env_.Table(), std::filesystem::perms::owner_read);
    CMainDoc doc = MakeDoc(env_.Table());
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.IsReadOnly());
    // The title ends with the table's path and " (lecture seule)".
    EXPECT_EQ(doc.GetTitle(), "Vedrin - Cours de change mensuels - " + env_.Table() + " (lecture seule)");
    doc.SetRate("USD", 1, {1000000, 1});
    // Saving a read-only table reports success but leaves the file as it was.
    EXPECT_TRUE(doc.SaveTables());
    EXPECT_EQ(ReadBytes(env_.Table()), "YEAR=2024\r\n\r\n");
}

TEST_F(Document, AFailedLoadIsNeverSavedOverTheFile) {
    WriteBytes(env_.Table(), "YEAR=2024\r\nbroken line\r\n");
    CMainDoc doc = MakeDoc(env_.Table());
    // The broken line makes the load fail with one message. The later save then refuses rather
    // than writing the partial tables over the file.
    EXPECT_FALSE(doc.OnNewDocument());
    ASSERT_EQ(messages_.size(), 1u);
    doc.SetRate("USD", 1, {1000000, 1});
    EXPECT_FALSE(doc.SaveTables());
    EXPECT_EQ(ReadBytes(env_.Table()), "YEAR=2024\r\nbroken line\r\n");
}

TEST_F(Document, SwitchingReferencesRenamesTheTables) {
    WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    CMainDoc doc = MakeDoc(env_.Table());
    ASSERT_TRUE(doc.OnNewDocument());
    // The lower-case code becomes change_USD.tcc, the old change.tcc is moved away, and USD is
    // stored as the user's current reference.
    ASSERT_EQ(doc.SwitchToSeveralReferences("usd"), RefSwitch::kDone);
    EXPECT_TRUE(std::filesystem::exists(env_.Table("change_USD.tcc")));
    EXPECT_FALSE(std::filesystem::exists(env_.Table()));
    EXPECT_EQ(doc.GetTableFileName(), env_.Table("change_USD.tcc"));
    EXPECT_EQ(doc.ListReferences(), (std::vector<std::string>{"USD"}));
    EXPECT_EQ(CambiolSettings::FromRegistry().userKey.ReadString("Settings", "CurrentRef", ""), "USD");

    WriteBytes(env_.Table("change_CHF.tcc"), "YEAR=2023\r\n\r\n");
    WriteBytes(env_.Table("change.tcc"), "");
    // An existing change.tcc, even an empty one, blocks the switch back and leaves the document
    // with several references.
    EXPECT_EQ(doc.SwitchToOneReference(), RefSwitch::kTargetExists) << "an existing change.tcc is kept";
    EXPECT_TRUE(doc.IsMultiRef());
    std::filesystem::remove(env_.Table("change.tcc"));
    ASSERT_EQ(doc.SwitchToOneReference(), RefSwitch::kDone);
    EXPECT_FALSE(doc.IsMultiRef());
    EXPECT_EQ(doc.GetTableFileName(), env_.Table());
    // Year 2023 exists only in change_CHF.tcc, so the single table is made from the CHF reference.
    EXPECT_TRUE(doc.Tables().YearExists(2023));
}

TEST_F(Document, RemovingTheShownYearShowsTheNearestOne) {
    WriteBytes(env_.Table(), "YEAR=2022\r\n\r\nYEAR=2024\r\n\r\n");
    CMainDoc doc = MakeDoc(env_.Table());
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCurrentYear(2024);
    // Removing the shown 2024 moves the display to 2022, the only year left, and the save writes
    // just that year.
    doc.RemoveYear(2024);
    EXPECT_EQ(doc.GetCurrentYear(), 2022);
    EXPECT_TRUE(doc.SaveTables());
    EXPECT_EQ(ReadBytes(env_.Table()), "YEAR=2022\r\n\r\n");
}

}  // namespace

namespace {

TEST(InstanceChecker, OneInstancePerTable) {
    TestEnv env;
    CInstanceChecker first("/books/change.tcc");
    EXPECT_FALSE(first.PreviousInstanceRunning());
    // Tracking takes this table's mark. A second checker for the same path sees the mark, cannot
    // take it too, and its activation message reaches the first checker within 2 seconds.
    ASSERT_TRUE(first.TrackFirstInstanceRunning());
    CInstanceChecker second("/books/change.tcc");
    EXPECT_TRUE(second.PreviousInstanceRunning());
    EXPECT_FALSE(second.TrackFirstInstanceRunning()) << "the mark is taken in one step";
    EXPECT_TRUE(second.ActivatePreviousInstance());
    EXPECT_EQ(first.Receive(2000), std::optional<std::string>(CInstanceChecker::kActivate));
    // The mark is per table path.
    CInstanceChecker other("/other/change.tcc");
    EXPECT_FALSE(other.PreviousInstanceRunning()) << "another table has its own mark";
}

}  // namespace

namespace {

TEST(Utilities, TextsPathsAndTemplates) {
    // A trailing separator gives a last empty item, while an empty text gives no items at all.
    EXPECT_EQ(SplitText("2023,2024,", ','), (std::vector<std::string>{"2023", "2024", ""}));
    EXPECT_TRUE(SplitText("", ',').empty());
    EXPECT_EQ(GetCodeBeforeExtension("change_USD.tcc"), "USD");
    EXPECT_EQ(CMainDoc::GetReferenceFromFileName("change_EUR.tcc"), "EUR");
    // A name with no code after an underscore stands for the CHF reference.
    EXPECT_EQ(CMainDoc::GetReferenceFromFileName("change.tcc"), "CHF");
    EXPECT_EQ(TrimSpaces("  GBP "), "GBP");
    EXPECT_EQ(JoinFolderAndName("/a", "b.tcc"), "/a/b.tcc");
    EXPECT_EQ(FolderOfPath("/a/b.tcc"), "/a");
    EXPECT_FALSE(CanWriteInFolder("/nonexistent-folder"));

    TestEnv env;
    // The model's YEAR=%d is filled in by CopyTemplateFile with the given year, 2025 here.
    WriteBytes(env.Table("model.tcc"), "YEAR=%d\r\nUSD\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\r\n");
    ASSERT_TRUE(CopyTemplateFile(env.Table("model.tcc"), env.Table("change_EUR.tcc"), 2025));
    EXPECT_EQ(ReadBytes(env.Table("change_EUR.tcc")).substr(0, 11), "YEAR=2025\r\n");
    // A missing model fails without the target file being created.
    EXPECT_FALSE(CopyTemplateFile(env.Table("missing.tcc"), env.Table("change_GBP.tcc"), 2025));
    EXPECT_FALSE(std::filesystem::exists(env.Table("change_GBP.tcc")));
}

}  // namespace
