// Speed of the support library's hot paths: the MD5 digest the accounting file computes over its
// records, a logger write (ring and file line), and the log page over a full ring of 10,000 records.
#include "libquessa/logger.h"
#include "libquessa/md5.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void Md5Throughput(benchmark::State& state) {
    const std::vector<unsigned char> data(static_cast<std::size_t>(state.range(0)), 0xA5);
    unsigned char digest[16];
    for (auto _ : state) {
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, data.data(), data.size());
        MD5Final(digest, &ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Md5Throughput)->Arg(64)->Arg(4096)->Arg(1 << 20);

// The logs go to a folder of their own below the temporary folder.
void useScratchLogFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "quessa-bench";
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

void LoggerWrite(benchmark::State& state) {
    useScratchLogFolder();
    Logger logger;
    const std::string message(120, 'm');
    for (auto _ : state)
        logger.Write(LogWarn, "Sync/Bench", message);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(LoggerWrite);

void LogPageFullRing(benchmark::State& state) {
    useScratchLogFolder();
    Logger logger;
    for (std::uint32_t i = 0; i < Logger::kCapacity; ++i)
        logger.Write(LogWarn, i % 2 ? "Sync/Attach" : "Updater/Deploy", "record <" + std::to_string(i) + "> & more");
    for (auto _ : state)
        benchmark::DoNotOptimize(logger.RenderHtml(""));
}
BENCHMARK(LogPageFullRing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
