// The real program in its automatic mode, as the accounting program starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cambiol/currency_tables.h"
#include "cambiol/rates_download.h"
#include "cambiol/tests/rates_server.h"
#include "cambiol/tests/test_env.h"
#include "platform/base/ini.h"
#include "platform/base/named_object.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"

using cambiol::test::Endpoint;
using cambiol::test::TestServer;
using cambiol::test::ReadBytes;
using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

// A table for 2024 holding USD with unit 1, all twelve monthly rates at zero, and a name and a
// country.
const char* kTable =
    "YEAR=2024\r\n"
    "USD\t1\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t"
    "0.000000\t0.000000\t0.000000\tDollar\tEtats-Unis\t\r\n"
    "\r\n";

class AutomaticRun : public ::testing::Test {
protected:
    // Stores the server's host, port and CA file under the setup key in the local-machine hive; it
    // has to be called before Run starts the program.
    void PointAt(const HttpsEndpoint& server) {
        const plat::RegKey setup = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\ExchangeRates\\Setup");
        setup.SetString("RatesServerHost", server.host);
        setup.SetString("RatesServerPort", server.port);
        setup.SetString("RatesServerCaFile", server.caFile);
    }
    // Answers the program's exit code, or -1 when it has not ended within 30 seconds. Its stderr
    // is kept in errors_ to be shown when a check fails.
    int Run(const std::vector<std::string>& arguments) {
        plat::ProcessStart start;
        start.argv = {CAMBIOL_EXE};
        start.argv.insert(start.argv.end(), arguments.begin(), arguments.end());
        start.pipeStderr = true;
        plat::Process process(start);
        if (!process.Wait(30000)) {
            process.Terminate();
            return -1;
        }
        // Read only after the process has ended, up to 100000 bytes.
        errors_ = process.ReadStderr(100000);
        return static_cast<int>(process.GetExitCode());
    }

    TestEnv env_;
    std::string errors_;
};

TEST_F(AutomaticRun, DownloadsTheYearsAndWritesTheTable) {
    TestServer server;
    // The answer holds January's rates and null for February, so only month 1 has rates to merge.
    server.Serve("/" + RatesRequestPath(2024), {200, R"([[{"Code":"USD","Base":1,"Rate":0.9}],null])"});
    PointAt(Endpoint(server));
    WriteBytes(env_.Table(), kTable);
    EXPECT_EQ(Run({"/LOCAL", env_.Table(), "/YEARS", "2024"}), 0) << errors_;
    CCurrencyTableSet tables;
    ASSERT_EQ(tables.ReadFile(env_.Table()), TableIo::kOk);
    RatePair pair;
    ASSERT_TRUE(tables.GetRate("USD", 2024, 1, pair));
    // A rate of 0.9 is kept as the integer 900000, i.e. 0.9 times 1000000.
    EXPECT_EQ(pair.rate, 900000);
    // In the written text January shows 0.9 while February keeps 0.000000.
    EXPECT_NE(ReadBytes(env_.Table()).find("USD\t1\t0.9\t0.000000\t"), std::string::npos);
    const std::string options = (env_.Tables() / "change.tccini").string();
    // Key "1" holds "2024,1", January of 2024; key "2" stays empty because February's null brought
    // no rates.
    EXPECT_EQ(plat::GetProfileString(options, "CACHE", "1"), "2024,1") << "only the month that came";
    EXPECT_EQ(plat::GetProfileString(options, "CACHE", "2"), "");
}

TEST_F(AutomaticRun, EndsWithOneWhenTheServerIsDownAndTwoForAReadOnlyTable) {
    // The server is started and destroyed inside the block, which leaves an endpoint that nobody
    // answers.
    HttpsEndpoint gone;
    {
        TestServer server;
        gone = Endpoint(server);
    }
    PointAt(gone);
    WriteBytes(env_.Table(), kTable);
    EXPECT_EQ(Run({"/LOCAL", env_.Table(), "/YEARS", "2024"}), 1) << errors_;
    // When the server is down, the table stays exactly as written.
    EXPECT_EQ(ReadBytes(env_.Table()), kTable);

    // Making the table owner-read-only turns the same run into exit 2, and so does a table path
    // that does not exist.
    std::filesystem::permissions(env_.Table(), std::filesystem::perms::owner_read);
    EXPECT_EQ(Run({"/LOCAL", env_.Table(), "/YEARS", "2024"}), 2) << errors_;
    EXPECT_EQ(Run({"/LOCAL", env_.Table("missing.tcc"), "/YEARS", "2024"}), 2) << errors_;
}

TEST_F(AutomaticRun, EmptyYearsListDoesNothingAndEndsWithZero) {
    WriteBytes(env_.Table(), kTable);
    // /YEARS with no value still ends with 0, and no server is pointed at.
    EXPECT_EQ(Run({"/LOCAL", env_.Table(), "/YEARS"}), 0) << errors_;
}

// While the accounting program reads the table it holds the table's mutex: the download waits for it
// and writes only after the reader is done.
TEST_F(AutomaticRun, WaitsForTheAccountingProgramsRead) {
    TestServer server;
    server.Serve("/" + RatesRequestPath(2024), {200, R"([[{"Code":"USD","Base":1,"Rate":0.9}]])"});
    PointAt(Endpoint(server));
    WriteBytes(env_.Table(), kTable);

    // held tells the main thread that the reader has passed its wait. stillOld records whether the
    // table was unchanged at the end of the reader's hold.
    std::atomic<bool> held{false};
    std::atomic<bool> stillOld{false};
    std::thread reader([&] {
        plat::NamedMutex mutex = plat::NamedMutex::Create(CCurrencyTableSet::kMutexName);
        mutex.Wait(5000);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stillOld = ReadBytes(env_.Table()) == kTable;
        mutex.Release();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"/LOCAL", env_.Table(), "/YEARS", "2024"}), 0) << errors_;
    // The reader holds the mutex for 1.5 seconds, so a run that waited for it takes at least 1
    // second, even allowing for the time the reader already spent.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    reader.join();
    EXPECT_TRUE(stillOld) << "the table changed while the reader held it";
    // Once the reader released the mutex, the run did write the table.
    EXPECT_NE(ReadBytes(env_.Table()), kTable);
}

}  // namespace
