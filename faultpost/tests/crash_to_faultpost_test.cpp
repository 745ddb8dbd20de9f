// From a crash to the server: a program with the crash handler crashes, the handler starts the real
// Faultpost with its nine fields, the test press sends, and the packed report reaches a local HTTPS
// server that answers 404, so the archive stays to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "faultpost/zip_archive.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/net/tests/test_server.h"

namespace fs = std::filesystem;
using quessa::test::EnvGuard;
using quessa::test::TempDir;

namespace faultpost::test {
namespace {

TEST(CrashToFaultpost, ForcedCrashEndsInFaultpostWithThePackedReport) {
    TempDir dir;
    EnvGuard data("XDG_DATA_HOME", dir.str("data").c_str());
    EnvGuard registry("CORVANT_REGISTRY_DIR", dir.str("registry").c_str());
    EnvGuard press("FAULTPOST_TEST_PRESS", "send");
    plat::net::testing::TestServer server;
    server.ServeOthers({404, "no such page"});
    const plat::RegKey settings = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Faultpost");
    settings.SetString("CrashReportServerHost", "127.0.0.1");
    settings.SetDword("CrashReportServerPort", server.Port());
    settings.SetString("CrashReportTrustFile", plat::net::testing::TestServer::CaFile());

    plat::ProcessStart start;
    start.argv = {FAULTPOST_CRASH_PROBE};
    start.pipeStdout = true;
    plat::Process probe(start);
    const std::string output = probe.ReadAllStdout();
    ASSERT_TRUE(probe.Wait(30000));
    EXPECT_EQ(probe.GetExitCode(), 1u);
    // Faultpost showed its dialog with the program's name and told the outcome in German.
    EXPECT_NE(output.find("dialog: Vedrin32\n"), std::string::npos) << output;
    EXPECT_NE(output.find("message box: Der Fehlerbericht konnte nicht \xFC" "bermittelt werden.\n\nFehlercode: 404\n"),
              std::string::npos)
        << output;

    const fs::path folder = dir.path() / "data/Corvant/Vedrin32";
    fs::path archive;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".zip")
            archive = entry.path();
    ASSERT_FALSE(archive.empty());
    const std::string stem = archive.stem().string();  // "CrashData <date time>"
    std::vector<std::string> names;
    for (const ZipEntry& entry : ReadBackEntries(archive.string()))
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{stem + ".txt", stem + ".dmp", "subject.txt", "body.txt", "Desc_" + stem + ".txt"}));
    // The originals went once packed; the quoted lines and the subject stay beside the archive.
    EXPECT_FALSE(fs::exists(folder / (stem + ".txt")));
    EXPECT_FALSE(fs::exists(folder / (stem + ".dmp")));
    EXPECT_EQ(quessa::test::readFile(folder / "subject.txt"), "Vedrin 14.2");
    const std::string body = quessa::test::readFile(folder / "body.txt");
    EXPECT_EQ(body.rfind(std::string(FAULTPOST_CRASH_PROBE) + " caused an Access Violation (0xc0000005) \r\n", 0), 0u) << body;
    EXPECT_NE(body.find("\r\n...\r\n"), std::string::npos);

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
