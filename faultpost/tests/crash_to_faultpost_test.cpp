// From a crash to the server: the real accounting program, started offscreen in German, crashes once
// its start-up is complete (the test builds' VEDRIN_TEST_CRASH); its crash handler starts the real
// Faultpost with the nine fields, the test press sends, and the packed report reaches a local HTTPS
// server that answers 404, so the archive stays to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faultpost/split_list.h"
#include "faultpost/zip_archive.h"
#include "libquessa/tests/env_guard.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/net/tests/test_server.h"
#include "vizadu/app/tests/app_test_sandbox.h"

namespace fs = std::filesystem;
using quessa::test::EnvGuard;

namespace faultpost::test {
namespace {

// The rest of the first output line that holds `label`, from after it.
std::string OutputLine(const std::string& output, const std::string& label) {
    const std::size_t at = output.find(label);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + label.size();
    return output.substr(from, output.find('\n', from) - from);
}

TEST(CrashToFaultpost, ForcedCrashEndsInFaultpostWithThePackedReport) {
    apptest::Sandbox sandbox;
    EnvGuard press("FAULTPOST_TEST_PRESS", "send");
    plat::net::testing::TestServer server;
    server.ServeOthers({404, "no such page"});
    const plat::RegKey faultpost = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Faultpost");
    faultpost.SetString("CrashReportServerHost", "127.0.0.1");
    faultpost.SetDword("CrashReportServerPort", server.Port());
    faultpost.SetString("CrashReportTrustFile", plat::net::testing::TestServer::CaFile());
    // No updater, web services, splash or last file: the start goes straight to its end.
    const plat::RegKey settings =
        plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
    settings.SetDword("SpecialFlags", 7);
    settings.SetDword("AutoOpenLast", 0);

    plat::ProcessStart start;
    start.argv = {VEDRIN_PROGRAM, "/deu"};
    // The crash comes first once start-up is complete; a program that did not crash would close there.
    start.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"VEDRIN_TEST_CRASH", "1"}, {"VEDRIN_EXIT_AFTER_START", "1"}};
    start.pipeStdout = true;
    plat::Process program(start);
    const std::string output = program.ReadAllStdout();
    ASSERT_TRUE(program.Wait(30000));
    EXPECT_EQ(program.GetExitCode(), 1u);

    // The nine fields: language, main window, program name, program path, report, dump, no extra
    // file, version title, head and tail line counts.
    SplitList fields;
    fields.Split(OutputLine(output, "fields: "), "|");
    ASSERT_EQ(fields.size(), 9u) << output;
    const fs::path folder = sandbox.Path() / "data/Corvant" / fields[2];
    EXPECT_EQ(fields[0], "DEU");
    EXPECT_EQ(fields[2], "Vedrin Buchhaltung");
    EXPECT_EQ(fields[1].size(), 8u);
    EXPECT_NE(fields[1], "00000000") << "the main window was up when the program crashed";
    EXPECT_EQ(fields[3], fs::canonical(VEDRIN_PROGRAM).string());
    EXPECT_EQ(fs::path(fields[4]).parent_path(), folder);
    const std::string stem = fs::path(fields[4]).stem().string();  // "CrashData <date time>"
    EXPECT_EQ(stem.rfind("CrashData ", 0), 0u) << fields[4];
    EXPECT_EQ(fields[5], (folder / (stem + ".dmp")).string());
    EXPECT_EQ(fields[6], "");
    EXPECT_EQ(fields[7].rfind("Version ", 0), 0u) << fields[7];
    EXPECT_EQ(fields[8], "20,20");

    // Faultpost showed its dialog with the program's name and told the outcome in German.
    EXPECT_EQ(OutputLine(output, "dialog: "), fields[2]);
    EXPECT_NE(output.find("message box: Der Fehlerbericht konnte nicht \xFC" "bermittelt werden.\n\nFehlercode: 404\n"),
              std::string::npos)
        << output;

    const fs::path archive = folder / (stem + ".zip");
    ASSERT_TRUE(fs::exists(archive));
    std::vector<std::string> names;
    for (const ZipEntry& entry : ReadBackEntries(archive.string()))
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{stem + ".txt", stem + ".dmp", "subject.txt", "body.txt", "Desc_" + stem + ".txt"}));
    // The originals went once packed; the quoted lines and the subject stay beside the archive.
    EXPECT_FALSE(fs::exists(fields[4]));
    EXPECT_FALSE(fs::exists(fields[5]));
    EXPECT_EQ(quessa::test::readFile(folder / "subject.txt"), fields[7]);
    const std::string body = quessa::test::readFile(folder / "body.txt");
    EXPECT_EQ(body.rfind(fields[3] + " caused an Access Violation (0xc0000005) \r\n", 0), 0u) << body;
    EXPECT_NE(body.find("\r\n...\r\n"), std::string::npos);
    // The report's tail is the program's own trace up to the crash.
    EXPECT_NE(body.find("Crashing as the test asks"), std::string::npos) << body;

    plat::ProcessStart unzip;
    unzip.argv = {"unzip", "-t", archive.string()};
    unzip.pipeStdout = true;
    plat::Process check(unzip);
    check.ReadAllStdout();
    ASSERT_TRUE(check.Wait(10000));
    EXPECT_EQ(check.GetExitCode(), 0u);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, quessa::test::readFile(archive));
}

}  // namespace
}  // namespace faultpost::test
