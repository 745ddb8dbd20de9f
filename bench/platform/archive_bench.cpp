// Archive string throughput: 10^6 strings of mixed lengths (62.25 bytes on average) written to and
// read from a disk file through each buffer size, and read from memory. bytes/s counts the characters
// of the strings, not their length prefixes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace {

// Strings per pass: with the eight lengths below, 125,000 cycles of 498 characters, 62,250,000 in
// all.
constexpr int kStrings = 1000000;

// Texts of the sizes that books hold: account numbers, labels, the occasional long comment.
const std::vector<std::string>& Texts() {
    // Built once; the lengths sum to 498, so the average is 498 / 8 = 62.25 characters.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> v;
        const std::size_t lengths[] = {4, 12, 30, 45, 80, 7, 300, 20};
        for (std::size_t length : lengths) v.emplace_back(length, 'x');
        return v;
    }();
    return texts;
}

// Walks the same cycle as WriteStrings, so it counts exactly the characters written, without
// length prefixes.
std::uint64_t PayloadBytes() {
    std::uint64_t total = 0;
    for (int i = 0; i < kStrings; ++i) total += Texts()[i % Texts().size()].size();
    return total;
}

std::filesystem::path BenchPath() {
    // The process id in the name keeps benchmark processes running at the same time from sharing
    // one file.
    return std::filesystem::temp_directory_path() / ("plat_bench_" + std::to_string(::getpid()));
}

void WriteStrings(plat::ByteStream& stream, std::size_t bufferSize) {
    plat::Archive ar(stream, plat::Archive::Mode::kStore, bufferSize);
    const auto& texts = Texts();
    for (int i = 0; i < kStrings; ++i) ar.WriteString(texts[i % texts.size()]);
    ar.Close();
}

// Reuses one string for every read and returns the characters actually read, so the rate reflects
// what came back rather than what was expected.
std::uint64_t ReadStrings(plat::ByteStream& stream, std::size_t bufferSize) {
    plat::Archive ar(stream, plat::Archive::Mode::kLoad, bufferSize);
    std::string text;
    std::uint64_t total = 0;
    for (int i = 0; i < kStrings; ++i) {
        ar.ReadString(text);
        total += text.size();
    }
    return total;
}

// Each iteration re-creates the file, so it measures a full write; the rate counts payload
// characters times iterations.
void BM_ArchiveWriteFile(benchmark::State& state) {
    const auto bufferSize = static_cast<std::size_t>(state.range(0));
    const auto path = BenchPath();
    for (auto _ : state) {
        plat::File file(path, plat::File::OpenMode::kCreate);
        WriteStrings(file, bufferSize);
        file.Close();
    }
    std::filesystem::remove(path);
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(PayloadBytes() * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// The file is written once, outside the timed loop, with a 64 KiB buffer; only the reads use the
// buffer size under test.
void BM_ArchiveReadFile(benchmark::State& state) {
    const auto bufferSize = static_cast<std::size_t>(state.range(0));
    const auto path = BenchPath();
    {
        plat::File file(path, plat::File::OpenMode::kCreate);
        WriteStrings(file, plat::Archive::kBuffer64K);
        file.Close();
    }
    std::uint64_t total = 0;
    for (auto _ : state) {
        plat::File file(path, plat::File::OpenMode::kRead);
        total += ReadStrings(file, bufferSize);
    }
    std::filesystem::remove(path);
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

// The memory file is filled once; Seek(0) rewinds it before each timed read.
void BM_ArchiveReadMemory(benchmark::State& state) {
    plat::MemFile mem;
    WriteStrings(mem, plat::Archive::kBuffer64K);
    std::uint64_t total = 0;
    for (auto _ : state) {
        mem.Seek(0);
        total += ReadStrings(mem, plat::Archive::kBuffer64K);
    }
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

// Rates are per wall-clock second: writing to disk spends much of its time outside this process.
BENCHMARK(BM_ArchiveWriteFile)
    ->Arg(plat::Archive::kBuffer4K)->Arg(plat::Archive::kBuffer64K)->Arg(plat::Archive::kBuffer1M)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// Same three buffer sizes as the write test, so reads and writes can be compared size by size.
BENCHMARK(BM_ArchiveReadFile)
    ->Arg(plat::Archive::kBuffer4K)->Arg(plat::Archive::kBuffer64K)->Arg(plat::Archive::kBuffer1M)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// Reads from memory use only the 64 KiB buffer, giving a rate without disk access.
BENCHMARK(BM_ArchiveReadMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
