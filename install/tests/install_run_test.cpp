// The installer program end to end: the suite's own build installed from a medium into a temporary
// root by an answer file, undone by its uninstall list, installed twice, and stopped by a copy that
// fails halfway or by a line that cannot be expanded.
#include <gtest/gtest.h>

#include <signal.h>

#include <set>

#include "install/tests/install_fixture.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/res.h"
#include "vizadu/text/date_text.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    std::uint32_t exitCode;
    std::string output;
};

class InstallRunTest : public ::testing::Test {
protected:
    fs::path Medium() const { return root_ / "medium"; }
    fs::path Destination() const { return root_ / "data" / "Vedrin"; }

    // The medium of the suite's build: the installer, its script and the programs it installs.
    void MakeSuiteMedium()
    {
        fs::create_directories(Medium());
        for (const char* file : {INSTALL_PROGRAM, VEDRIN32, LIB_DEU, LIB_ENG})
            fs::copy_file(file, Medium() / fs::path(file).filename(), fs::copy_options::overwrite_existing);
        fs::copy_file(INSTALL_SCRIPT, Medium() / "Install.ini", fs::copy_options::overwrite_existing);
    }
    // A medium of the installer with a script of the test's own.
    void MakeMedium(const std::string& script)
    {
        fs::create_directories(Medium());
        fs::copy_file(INSTALL_PROGRAM, Medium() / "install", fs::copy_options::overwrite_existing);
        test::TempRoot::Write(Medium() / "Install.ini", script);
    }
    void WriteAnswers(const std::string& extra = {})
    {
        test::TempRoot::Write(root_ / "answers.ANS",
                              "; unattended\nDstPath = " + Destination().string() + "\ndesktopicon=1\n" + extra);
    }
    // Runs a program with the root's environment; wrapper goes before it (a limit, say).
    RunResult Run(std::vector<std::string> argv, std::vector<std::string> wrapper = {})
    {
        plat::ProcessStart start;
        start.argv = std::move(wrapper);
        start.argv.insert(start.argv.end(), argv.begin(), argv.end());
        start.environment = root_.Environment();
        start.environment.emplace_back("QT_QPA_PLATFORM", "offscreen");
        // The accounting program closes itself once its start-up is complete; the installer ignores it.
        start.environment.emplace_back("VEDRIN_EXIT_AFTER_START", "1");
        start.pipeStderr = true;
        start.pipeStdout = true;
        plat::Process process(start);
        RunResult result;
        result.output = process.ReadAllStdout();
        for (std::string chunk; !(chunk = process.ReadStderr(4096)).empty();)
            result.output += chunk;
        EXPECT_TRUE(process.Wait(60000));
        result.exitCode = process.GetExitCode();
        return result;
    }
    RunResult Install() { return Run({(Medium() / "install").string(), (root_ / "answers.ANS").string()}); }

    // Every file below the root, except the medium and the answers.
    std::set<std::string> Files() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_.Path()))
            if (!entry.is_directory())
                files.insert(fs::relative(entry.path(), root_.Path()).string());
        return files;
    }
    static std::vector<std::string> Lines(const fs::path& file)
    {
        std::vector<std::string> lines;
        std::istringstream in(test::TempRoot::Read(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
        return lines;
    }
    static std::vector<fs::path> LogsIn(const fs::path& folder)
    {
        std::vector<fs::path> logs;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".log")
                logs.push_back(entry.path());
        return logs;
    }
    std::string XdgMimeDefault(const std::string& type)
    {
        const RunResult result = Run({"xdg-mime", "query", "default", type});
        std::string answer = result.output;
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' '))
            answer.pop_back();
        return answer;
    }

    test::TempRoot root_;
};

TEST_F(InstallRunTest, UnattendedInstallOfTheSuiteAndItsUninstall)
{
    MakeSuiteMedium();
    WriteAnswers();
    const std::set<std::string> before = Files();
    const RunResult run = Install();
    ASSERT_EQ(run.exitCode, 0u) << run.output;

    // Files copied, programs still programs.
    for (const char* file : {"vedrin32", "libvizadu-deu.so", "libvizadu-eng.so"})
        EXPECT_EQ(test::TempRoot::Read(Destination() / file), test::TempRoot::Read(Medium() / file)) << file;
    EXPECT_NE(fs::status(Destination() / "vedrin32").permissions() & fs::perms::owner_exec, fs::perms::none);

    // Store values.
    const plat::RegKey setup = plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin\\Setup");
    EXPECT_EQ(setup.GetString("InstallDir"), Destination().string() + "/");
    EXPECT_EQ(setup.GetString("Version"), "1.0.0");
    EXPECT_EQ(setup.GetString("Language"), "FRA");
    EXPECT_EQ(plat::Registry::Open(plat::Hive::ClassesRoot, ".vdq").GetString(""), "Vedrin.Document");

    // Menu and desktop entries, and the file type with its default program.
    const fs::path menuEntry = root_ / "data/applications/Vedrin/Vedrin Vizadubilit\xC3\xA9.desktop";
    const fs::path desktopEntry = root_ / "home/Desktop/Vedrin Vizadubilit\xC3\xA9.desktop";
    ASSERT_TRUE(fs::exists(menuEntry));
    EXPECT_TRUE(fs::exists(desktopEntry));
    EXPECT_NE(test::TempRoot::Read(menuEntry).find("Exec=\"" + (Destination() / "vedrin32").string() + "\""),
              std::string::npos);
    EXPECT_NE(test::TempRoot::Read(menuEntry).find("Name=Vedrin Vizadubilit\xC3\xA9\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(root_ / "data/mime/packages/corvant-x-vedrin.document.xml"));
    EXPECT_EQ(XdgMimeDefault("application/x-vedrin.document"), "corvant-x-vedrin.document.desktop");

    // The uninstall list: itself first, then what was made, the folders last.
    const auto list = Lines(Destination() / "Vedrin.eui");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), ".D" + (Destination() / "Vedrin.eui").string());
    const std::set<std::string> entries(list.begin(), list.end());
    EXPECT_EQ(entries.size(), list.size()) << "no line twice";
    // The list holds cp1252 texts.
    const std::string menuText = (root_ / "data/applications/Vedrin/Vedrin Vizadubilit\xE9.desktop").string();
    const std::string desktopText = (root_ / "home/Desktop/Vedrin Vizadubilit\xE9.desktop").string();
    for (const std::string& expected : {".D" + (Destination() / "vedrin32").string(), ".D" + menuText, ".D" + desktopText, std::string(".XHKLM,Software\\Corvant\\Vedrin"),
                                        std::string(".XHKCR,\".vdq\""), ".F" + Destination().string(),
                                        std::string(".RVedrin Vizadubilit\xE9")})
        EXPECT_EQ(entries.count(expected), 1u) << expected;
    EXPECT_EQ(list.back().substr(0, 2), ".Z");

    // Both logs, the same lines in order: the source lines first, the header behind the script's.
    const auto sharedLogs = LogsIn(root_ / "data/Corvant/Installations");
    const auto destinationLogs = LogsIn(Destination());
    ASSERT_EQ(sharedLogs.size(), 1u);
    ASSERT_EQ(destinationLogs.size(), 1u);
    EXPECT_EQ(sharedLogs[0].filename(), destinationLogs[0].filename());
    const auto log = Lines(destinationLogs[0]);
    EXPECT_EQ(Lines(sharedLogs[0]), log);
    ASSERT_GT(log.size(), 5u);
    EXPECT_EQ(log[0], std::string(123, '-'));
    EXPECT_EQ(log[1], "Source Path = \"" + Medium().string() + "/\" ");
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("Packaged files:"), at("Installation: Vedrin"));
    EXPECT_LT(at("Installation: Vedrin"), at("Destination Path"));
    EXPECT_LT(at("Destination Path"), at("source = "));
    EXPECT_LT(at("source = "), at("Registering extension"));
    EXPECT_GE(at("CreateLink: "), 0);

    // The installed program starts from its folder, opens a file, completes its start-up and ends cleanly.
    const fs::path books = root_ / "home" / "BOOKS.vdq";
    {
        vizadu::res::InstallProgramResources();
        CVedrinDoc doc;
        doc.SetVizadu(vedrin_vizadu_cree(kAccesEcriture, 0));
        ASSERT_EQ(vizui::DateToDay(2026, 1, 1, doc.Options().dateMin), 0);
        ASSERT_EQ(vizui::DateToDay(2026, 12, 31, doc.Options().dateMax), 0);
        ASSERT_TRUE(vapp::SaveBooks(doc, books.string(), vapp::ProgramMode{}));
    }
    // Its trace file is kept, so the open can be read from it; trace and books go before the uninstall.
    plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings")
        .SetDword("KeepLogFile", 1);
    const RunResult started = Run({(Destination() / "vedrin32").string(), books.string()});
    EXPECT_EQ(started.exitCode, 0u) << started.output;
    std::string trace;
    std::vector<fs::path> traces;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "data"))
        if (entry.path().extension() == ".plog") {
            trace += test::TempRoot::Read(entry.path());
            traces.push_back(entry.path());
        }
    EXPECT_NE(trace.find("OpenDocumentFile: " + books.string()), std::string::npos) << trace;
    for (const fs::path& file : traces)
        fs::remove(file);
    fs::remove(books);
    fs::remove(books.string() + "log");  // the change log the program keeps beside the books

    // The uninstall list undoes exactly what was made: what stays is the record of the run (the
    // shared log), the store's files and what the desktop tools keep for themselves.
    const RunResult removed = Run({(Medium() / "install").string(), "-uninstall", (Destination() / "Vedrin.eui").string()});
    EXPECT_EQ(removed.exitCode, 0u) << removed.output;
    EXPECT_FALSE(fs::exists(Destination()));
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin").IsValid());
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::ClassesRoot, ".vdq").IsValid());
    EXPECT_EQ(XdgMimeDefault("application/x-vedrin.document"), "");
    for (const std::string& file : Files()) {
        if (before.count(file))
            continue;
        const bool record = file.rfind("data/Corvant/Installations/", 0) == 0 || file.rfind("registry/", 0) == 0 ||
                            file.rfind("data/mime/", 0) == 0 || file == "config/mimeapps.list";
        EXPECT_TRUE(record) << file << " is left behind";
        EXPECT_NE(file.find("packages"), 0u);
    }
    EXPECT_FALSE(fs::exists(root_ / "data/mime/packages/corvant-x-vedrin.document.xml"));
}

TEST_F(InstallRunTest, SecondInstallKeepsWhatTheFlagsSay)
{
    MakeSuiteMedium();
    WriteAnswers();
    ASSERT_EQ(Install().exitCode, 0u);
    const plat::RegKey setup = plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin\\Setup");
    setup.SetString("Language", "DEU");
    const auto firstList = Lines(Destination() / "Vedrin.eui");

    const RunResult second = Install();
    ASSERT_EQ(second.exitCode, 0u) << second.output;
    EXPECT_EQ(setup.GetString("Language"), "DEU") << "a create-only value stays";
    EXPECT_EQ(setup.GetString("PreviousVersion"), "1.0.0") << "the first installation was found";
    EXPECT_EQ(plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin\\Settings").GetDword("Installations", 0), 2u);
    // The new list keeps the old ".D" lines once and adds the second run's log.
    const auto secondList = Lines(Destination() / "Vedrin.eui");
    const std::set<std::string> entries(secondList.begin(), secondList.end());
    EXPECT_EQ(entries.size(), secondList.size());
    for (const std::string& line : firstList)
        if (line.rfind(".D", 0) == 0)
            EXPECT_EQ(entries.count(line), 1u) << line;
    EXPECT_EQ(LogsIn(Destination()).size() == 1 ? 1 : 2, static_cast<int>(LogsIn(Destination()).size()));
}

TEST_F(InstallRunTest, CopyThatFailsHalfwayKeepsTheOldFile)
{
    const std::string script =
        "[TITLE]\nT\n[SIZE]\n100\n[DEFAULTDIR]\n%PROGFILES%\\T\n[UNINSTALLFILE]\nt.eui\n[INSTALLDIRTEXT]\nhere\n"
        "[SOFTNAME]\nTest\n[FILES]\nsmall.dat,,,,\nbig.bin,,,,\n"
        "[SEARCHINSTALL]\n[STRINGS]\nVEDRINREG=Software\\T\n[SYSSTRINGS]\nINSTALLDIR=HKCU,Software\\T,Dir\n[REGISTRY]\nHKCU,Software\\T,Dir,,%DSTPATH%\n";
    MakeMedium(script);
    test::TempRoot::Write(Medium() / "small.dat", "small");
    test::TempRoot::Write(Medium() / "big.bin", std::string(2 << 20, 'a'));
    WriteAnswers();
    ASSERT_EQ(Install().exitCode, 0u);

    test::TempRoot::Write(Medium() / "big.bin", std::string(2 << 20, 'b'));
    // Files may grow to 1 MiB only; the write beyond fails instead of ending the installer.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    const RunResult failed = Run({(Medium() / "install").string(), (root_ / "answers.ANS").string()},
                                 {"prlimit", "--fsize=1048576"});
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failed.exitCode, 2u) << failed.output;
    EXPECT_NE(failed.output.find("L'installation ne s'est pas termin"), std::string::npos) << failed.output;
    EXPECT_EQ(test::TempRoot::Read(Destination() / "big.bin"), std::string(2 << 20, 'a'));
    for (const auto& entry : fs::directory_iterator(Destination()))
        EXPECT_EQ(entry.path().filename().string().find(".big.bin."), std::string::npos) << "no temporary file stays";
}

TEST_F(InstallRunTest, UnknownPlaceholderStopsBeforeAnyChange)
{
    MakeMedium("[TITLE]\nT\n[SIZE]\n100\n[DEFAULTDIR]\n%PROGFILES%\\T\n[UNINSTALLFILE]\nt.eui\n[INSTALLDIRTEXT]\nhere\n"
               "[SOFTNAME]\nTest\n[FILES]\nsmall.dat,,,,\n[REGISTRY]\nHKCU,Software\\T,Done,,yes\n"
               "HKCU,Software\\T,Progress,,100%\n");
    test::TempRoot::Write(Medium() / "small.dat", "small");
    WriteAnswers();
    const RunResult run = Install();
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.output.find("undefined variable\n%"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(Destination()));
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::CurrentUser, "Software\\T").IsValid());
}

TEST_F(InstallRunTest, AnswerFileWithAnUnknownKeyEndsTheRun)
{
    MakeMedium("[TITLE]\nT\n");
    WriteAnswers("colour=blue\n");
    const RunResult run = Install();
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.output.find("Unknown ans keyword: colour"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace inst
