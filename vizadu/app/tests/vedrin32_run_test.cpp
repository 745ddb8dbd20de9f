// The real program, started as a user starts it (offscreen): it traces its start-up in order, opens the
// file it is given through the document manager and ends cleanly when told to close; started by its
// municipal name it uses the municipal profile; a second QM start hands its file over.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "app_test_sandbox.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/single_instance.h"
#include "platform/base/version_data.h"
#include "tables_books.h"
#include "vizadu/app/qm_hand_over.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/res.h"
#include "vizadu/text/language_blocks.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

struct RunResult {
    bool ended = false;
    std::uint32_t exitCode = 0;
};

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, bool exitAfterStart = true)
{
    plat::ProcessStart start;
    start.argv = {(kProgramDir / program).string()};
    start.argv.insert(start.argv.end(), args.begin(), args.end());
    start.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    if (exitAfterStart) start.environment.push_back({"VEDRIN_EXIT_AFTER_START", "1"});
    plat::Process process(start);
    RunResult result;
    result.ended = process.Wait(30000);
    if (!result.ended) process.Terminate();
    result.exitCode = process.GetExitCode();
    return result;
}

// Settings that keep the trace file and leave out the updater, the web services and the splash.
void PrepareProfile(const char* profile)
{
    const plat::RegKey settings = plat::Registry::Create(plat::Hive::CurrentUser, std::string("Software\\Corvant\\") + profile + "\\Settings");
    settings.SetDword("KeepLogFile", 1);
    settings.SetDword("SpecialFlags", 7);
    settings.SetDword("AutoOpenLast", 0);
}

// The lines of the one kept trace file of the run.
std::vector<std::string> TraceLines(const apptest::Sandbox& sandbox)
{
    std::vector<std::string> lines;
    const std::filesystem::path folder = sandbox.Path() / "data";
    if (!std::filesystem::exists(folder)) return lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".plog") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    return lines;
}

// Each expected text is found in a later line than the one before it.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& text : expected) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size()) << "\"" << text << "\" is missing or out of order";
        ++at;
    }
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Vedrin32Run : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
    }
    apptest::Sandbox sandbox;
};

TEST_F(Vedrin32Run, OpensTheFileTracesItsStartAndEndsCleanly)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const std::string books = sandbox.Str("BOOKS.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    const std::string before = ReadBytes(books);

    const RunResult run = RunProgram("vedrin32", {books});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    ExpectInOrder(TraceLines(sandbox),
                  {"Starting Vedrin Vizadubilit\xE9", "AssertCheckVersion() called", "InitNormalOrNMC() called",
                   "m_QMCommandLine.QMMode() called", "GetGlobalDefinitions() m_bMultiInstancce : 0",
                   " m_bAutosave : 1", " m_closeasktwice : 1", "AfxOleInit() called", "LoadStdProfileSettings()",
                   "new CMultiDocTemplate()", "LoadFrame()", "m_pMainWnd->UpdateWindow()", "SetCurrentDirectory(\"",
                   "SetCurrentDirectory() succeeded", "Commandline processing succeeded",
                   "ParseCommandLine() succeededed", "Calling ProcessShellCommand()", "OpenDocumentFile: " + books,
                   "Calling m_pMainWnd->UpdateWindow()", "m_pMainWnd->UpdateWindow()", "AutoTestPath()",
                   "Calling InitializeSelvaro()", "InitializeSelvaro() successfully called",
                   "Returning TRUE from Initinstance", "ExitInstance()", "End ExitInstance()"});
    // Nothing changed the books, so nothing wrote them: the file is as it was.
    EXPECT_EQ(ReadBytes(books), before);
    vapp::VedrinDocument reopened(vapp::ProgramMode{});
    EXPECT_TRUE(reopened.OnOpenDocument(books));
    // The settings went back to the profile at exit.
    const plat::RegKey settings = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
    EXPECT_EQ(settings.GetString("DefaultTools", "none"), "0, 0, -1, 0, 0");
    EXPECT_EQ(settings.GetDword("AutoSaveInterval", 0), 8u);
}

// The program file carries the suite's version, and the program reads it from there: its start-up
// trace shows the version title of those numbers.
TEST_F(Vedrin32Run, ReadsTheVersionCompiledIntoItsFile)
{
    const std::optional<plat::VersionData> version = plat::ReadVersionData(kProgramDir / "vedrin32");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fileVersion,
              (std::array<std::uint16_t, 4>{VEDRIN_VERSION_MAJOR, VEDRIN_VERSION_MINOR, 0, VEDRIN_VERSION_PATCH}));
    EXPECT_EQ(version->texts.at("OriginalFilename"), "vedrin32");
    EXPECT_EQ(version->texts.at("FileDescription"), "Vedrin Vizadubilit\xE9");

    PrepareProfile("Vedrin comptabilit\xE9");
    ASSERT_TRUE(RunProgram("vedrin32", {}).ended);
    std::string title;
    vizui::GetVersionTitle(title, VEDRIN_VERSION_MAJOR, VEDRIN_VERSION_MINOR, VEDRIN_VERSION_PATCH, false, false);
    // The trace is written as a C text: a letter of 0 (version x.y.0 in the letter form) ends it.
    ExpectInOrder(TraceLines(sandbox), {"Starting Vedrin Vizadubilit\xE9 " + std::string(title.c_str())});
}

// Without a file on the command line the last file is opened again, and stays the last file.
TEST_F(Vedrin32Run, LastFileIsOpenedAgain)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const std::string books = sandbox.Str("LAST.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    const plat::RegKey settings = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
    settings.SetDword("AutoOpenLast", 1);
    settings.SetString("LastFilename", books);
    const RunResult run = RunProgram("vedrin32", {});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    ExpectInOrder(TraceLines(sandbox), {"OpenDocumentFile(\"" + books + "\")", "OpenDocumentFile: " + books,
                                        "Commandline processing succeeded", "Returning TRUE from Initinstance"});
    EXPECT_EQ(settings.GetString("LastFilename", ""), books);
}

// A working folder that no longer exists is dropped from the settings, also in the profile at exit.
TEST_F(Vedrin32Run, MissingWorkingFolderIsDropped)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const plat::RegKey settings = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
    settings.SetString("WorkingDir", sandbox.Str("gone") + "/");
    const RunResult run = RunProgram("vedrin32", {});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(settings.GetString("WorkingDir", "none"), "");
    ExpectInOrder(TraceLines(sandbox), {"SetCurrentDirectory(\"" + sandbox.Str("gone") + "/\")",
                                        "SetCurrentDirectory() failed, error = 2", "SetCurrentDirectory() succeeded"});
}

TEST_F(Vedrin32Run, FileThatDoesNotOpenEndsTheStartWithAnError)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const RunResult run = RunProgram("vedrin32", {sandbox.Str("missing.vdq")});
    ASSERT_TRUE(run.ended);
    EXPECT_NE(run.exitCode, 0u);
    ExpectInOrder(TraceLines(sandbox), {"Calling ProcessShellCommand()", "Calling ProcessShellCommand() failed",
                                        "ExitInstance()", "End ExitInstance()"});
}

// The municipal name chooses the municipal mode: its own profile, nothing under the normal one.
TEST_F(Vedrin32Run, MunicipalNameStartsTheMunicipalMode)
{
    PrepareProfile("Vedrin comptabilit\xE9 NMC");
    ASSERT_TRUE(std::filesystem::is_symlink(kProgramDir / "vedrinnmc") || std::filesystem::exists(kProgramDir / "vedrinnmc"));
    const RunResult run = RunProgram("vedrinnmc", {});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    const plat::RegKey municipal =
        plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9 NMC\\Settings");
    EXPECT_TRUE(municipal.QueryValue("DefaultTools").has_value());
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9").IsValid());
    ExpectInOrder(TraceLines(sandbox), {"InitNormalOrNMC() called", "Returning TRUE from Initinstance", "End ExitInstance()"});
}

// "/createcrp" runs without a window and reports a file it could not open by its exit code.
TEST_F(Vedrin32Run, DescriptionBatchFailsWithoutItsFile)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const RunResult run = RunProgram("vedrin32", {"/createcrp", sandbox.Str("missing.vdq")}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    ExpectInOrder(TraceLines(sandbox), {"LoadFrame()", "could not be opened", "Exiting after BatchCommands()",
                                        "End ExitInstance()"});
}

// "/createcrp" with a books file writes its description file beside it and ends with exit code 0.
TEST_F(Vedrin32Run, DescriptionBatchWritesTheDescriptionFile)
{
    PrepareProfile("Vedrin comptabilit\xE9");
    const std::string file = sandbox.Str("Firme 2024.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, file, vapp::ProgramMode{false, false}));
    const RunResult run = RunProgram("vedrin32", {"/createcrp", file}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    std::ifstream in(sandbox.Str("Firme 2024.vdp"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("VERSION=", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("BEGIN=PATHS\r\n" + file + "\r\nEND=PATHS\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "ENDOFFILE");
    ExpectInOrder(TraceLines(sandbox), {"LoadFrame()", "description file of", "Exiting after BatchCommands()",
                                        "End ExitInstance()"});
}

// A QM start while a QM instance listens hands its file over, zero byte included, and ends.
TEST_F(Vedrin32Run, SecondQmStartHandsItsFileOver)
{
    PrepareProfile("Vedrin comptabilit\xE9 QM");
    std::unique_ptr<plat::SingleInstance> first = plat::SingleInstance::Claim("RadovuZadoviQMMainKo");
    ASSERT_NE(first, nullptr);
    const std::string file = sandbox.Str("My Books.vdq-qm");
    const RunResult run = RunProgram("vedrin32", {"/QM:1f", file}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    const std::optional<std::string> received = first->Receive(1000);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, file + '\0');
    ExpectInOrder(TraceLines(sandbox), {"GetGlobalDefinitions()", "HandleSingleInstance() returned false", "End ExitInstance()"});
}

// Two real QM starts: the first opens its file and listens; the second hands its own file over and
// ends, and the first opens that file too.
TEST_F(Vedrin32Run, FirstQmInstanceOpensTheFileHandedOver)
{
    PrepareProfile("Vedrin comptabilit\xE9 QM");
    const std::string firstFile = sandbox.Str("FIRST.vdq-qm");
    const std::string secondFile = sandbox.Str("SECOND.vdq-qm");
    ASSERT_TRUE(vapp::SaveBooks(doc, firstFile, vapp::ProgramMode{false, true}));
    ASSERT_TRUE(vapp::SaveBooks(doc, secondFile, vapp::ProgramMode{false, true}));

    plat::ProcessStart start;
    start.argv = {(kProgramDir / "vedrin32").string(), "/QM:1f", firstFile};
    start.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    plat::Process first(start);
    // The first instance runs until the test ends it, whatever the test's outcome.
    struct EndFirstInstance {
        plat::Process& process;
        ~EndFirstInstance() { process.Terminate(); }
    } endFirst{first};
    // The live trace file is flushed line by line; the second start's own trace file is there too.
    auto liveTraceHas = [&](const std::string& text) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Path() / "data")) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);)
                if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 300; ++i) {
            if (std::filesystem::exists(sandbox.Path() / "data") && liveTraceHas(text)) return true;
            if (first.Wait(50)) return false;
        }
        return false;
    };
    ASSERT_TRUE(waitFor("Returning TRUE from Initinstance"));
    // Trace files are named by the second of their start: the second start takes a name of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    const RunResult second = RunProgram("vedrin32", {"/QM:1f", secondFile}, false);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_TRUE(waitFor("Hand-over: " + secondFile));
    EXPECT_TRUE(waitFor("OpenDocumentFile: " + secondFile));
}

// A QM start with a base file and no new year makes the next year's file from the base file's books
// and ends: the balance sheet opens the new year, the base file stays as it was.
TEST_F(Vedrin32Run, QmNewYearBatchWritesTheNextYearsFile)
{
    PrepareProfile("Vedrin comptabilit\xE9 QM");
    Add("2800", kCatPassif);
    Post(docfiletest::Day(2026, 3, 1), "1000", "2800", 70000);
    Post(docfiletest::Day(2026, 11, 15), "1000", "3000", 999, 0, kJournalPresaisie);
    const std::string base = sandbox.Str("Base2026.vdq-qm");
    const std::string next = sandbox.Str("Next2027.vdq-qm");
    ASSERT_TRUE(vapp::SaveBooks(doc, base, vapp::ProgramMode{false, true}));
    const std::string before = ReadBytes(base);

    const RunResult run = RunProgram("vedrin32", {"/QM:1f", "/basedon:" + base, next}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    ExpectInOrder(TraceLines(sandbox), {"LoadFrame()", "OpenDocumentFile: " + base, "the new year's file " + next + " written",
                                        "Exiting after BatchCommands()", "End ExitInstance()"});
    EXPECT_EQ(ReadBytes(base), before) << "the base file is never written";

    CVedrinDoc year;
    ASSERT_TRUE(vapp::OpenBooks(year, next, vapp::ProgramMode{false, true}));
    EXPECT_EQ(year.Options().dateMin, docfiletest::Day(2027, 1, 1));
    EXPECT_EQ(year.Options().dateMax, docfiletest::Day(2027, 12, 31));
    std::vector<std::string> entries;
    for (int i = 0; i < vedrin_ecritures_nombre(year.GetVizadu()); ++i) {
        Ecriture* e = nullptr;
        ASSERT_EQ(GetEcritureAt(year.GetVizadu(), i, &e), 0);
        const auto side = [](const char* account) {
            return static_cast<unsigned char>(account[0]) == kCompteVide ? std::string("-") : std::string(account);
        };
        entries.push_back(year.FormatDate(e->date) + " " + side(e->debitAccount) + ">" + side(e->creditAccount) + " " +
                          std::to_string(e->amount) + " " + e->text.c_str() + (e->IsOuverture() ? " O" : "") +
                          (e->IsPresaisie() ? " P" : ""));
    }
    const std::string cash = "Solde \xE0 nouveau " + std::string(CompteMapGet(year.GetVizadu(), "1000")->GetTitre(year.GetVizadu()));
    const std::string capital = "Solde \xE0 nouveau " + std::string(CompteMapGet(year.GetVizadu(), "2800")->GetTitre(year.GetVizadu()));
    EXPECT_EQ(entries, (std::vector<std::string>{year.FormatDate(docfiletest::Day(2027, 1, 1)) + " 1000>- 82845 " + cash + " O",
                                                 year.FormatDate(docfiletest::Day(2027, 1, 1)) + " ->2800 70000 " + capital + " O",
                                                 year.FormatDate(docfiletest::Day(2027, 11, 15)) + " 1000>3000 999 x P"}));
    EXPECT_EQ(CompteMapGet(year.GetVizadu(), "3000")->previous[0], 12845) << "revenue is not carried, but remembered";
    EXPECT_EQ(CompteMapGet(year.GetVizadu(), "1000")->previous[0], 82845);
}

// The batch reports a base file it could not open by its exit code.
TEST_F(Vedrin32Run, QmNewYearBatchFailsWithoutItsBaseFile)
{
    PrepareProfile("Vedrin comptabilit\xE9 QM");
    const std::string next = sandbox.Str("Next2027.vdq-qm");
    const RunResult run = RunProgram("vedrin32", {"/QM:1f", "/basedon:" + sandbox.Str("missing.vdq-qm"), next}, false);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_FALSE(std::filesystem::exists(next));
    ExpectInOrder(TraceLines(sandbox), {"could not be opened", "Exiting after BatchCommands()", "End ExitInstance()"});
}

}  // namespace
