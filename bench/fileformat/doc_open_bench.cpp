// Opening generated books through the document's open (reader and after-load pass) and building their
// trial balance, for 10^4, 10^5 and 10^6 entries. Each book is saved once into a private temporary
// folder, removed at the end. Every run opens in a child process of its own, so that the peak resident
// memory reported (the child's ru_maxrss) belongs to that size alone. Reported per size: the median and
// best time of the runs, the median peak memory, and the time the document takes to go away.
//
//   doc_open_bench [--runs N] [entries ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/document/tests/generated_books.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Saves the generated books of the given size; false when anything failed.
bool WriteBooks(const std::filesystem::path& path, int entries)
{
    CVedrinDoc doc;
    if (!generatedbooks::FillBooks(doc, entries)) return false;
    fileformat::DocRoad road;
    std::string error;
    const int r = fileformat::SaveToFile(path, [&](plat::Archive& ar) { fileformat::Serialize(doc, ar, road); }, &error);
    if (r != 0) std::fprintf(stderr, "books not saved: %s\n", error.c_str());
    return r == 0;
}

struct OpenTimes {
    double open = 0;     // the document's open: reader and after-load pass
    double balance = 0;  // the trial balance
    double release = 0;  // the document going away
    std::size_t entries = 0;
};

// Kept out of line so that a profiler can collect this function alone (callgrind --toggle-collect).
[[gnu::noinline]] OpenTimes OpenAndBalance(const std::filesystem::path& path)
{
    OpenTimes t;
    auto* doc = new CVedrinDoc;
    const auto start = Clock::now();
    {
        plat::File file(path, plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer3M);
        fileformat::DocRoad road;
        road.warnErroneousEntries = nullptr;
        fileformat::Serialize(*doc, ar, road);
    }
    t.open = Seconds(start);
    const auto balanceStart = Clock::now();
    t.entries = static_cast<std::size_t>(PtrListGetCount(&doc->GetVizadu()->ecritures));
    const auto lines = generatedbooks::TrialBalance(*doc);
    Montant debit = 0;
    Montant credit = 0;
    for (const auto& line : lines) {
        debit += line.debit;
        credit += line.credit;
    }
    t.balance = Seconds(balanceStart);
    if (debit != credit) t.entries = 0;  // an unbalanced trial balance counts as a failed run
    const auto releaseStart = Clock::now();
    delete doc;
    t.release = Seconds(releaseStart);
    return t;
}

struct RunResult {
    OpenTimes times;
    long peakKiB = 0;
    bool ok = false;
};

// Opens the file in a child process; its times come back through a pipe, its peak memory from wait4.
RunResult RunInChild(const std::filesystem::path& path)
{
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const OpenTimes t = OpenAndBalance(path);
        const ssize_t written = write(fds[1], &t, sizeof t);
        _exit(written == static_cast<ssize_t>(sizeof t) ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    const ssize_t got = read(fds[0], &result.times, sizeof result.times);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.peakKiB = usage.ru_maxrss;
    result.ok = got == static_cast<ssize_t>(sizeof result.times) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            sizes.push_back(std::atoi(arg.c_str()));
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};

    std::string pattern = (std::filesystem::temp_directory_path() / "doc_open_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    double loads[3] = {};
    getloadavg(loads, 3);
    std::printf("load average %.2f %.2f %.2f, %d runs per size\n", loads[0], loads[1], loads[2], runs);
    std::printf("%9s %10s %9s %9s %9s %9s %9s %9s\n", "entries", "file MB", "median s", "best s", "open s",
                "balance s", "free s", "peak MB");
    int failures = 0;
    for (const int entries : sizes) {
        const auto path = folder / ("books_" + std::to_string(entries) + ".vdq");
        // The books are generated in a child too, so that their memory is not counted in later runs.
        const pid_t writer = fork();
        if (writer == 0) _exit(WriteBooks(path, entries) ? 0 : 1);
        int status = 0;
        if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%d entries: books not written\n", entries);
            ++failures;
            continue;
        }
        std::vector<double> totals, opens, balances, releases;
        std::vector<long> peaks;
        for (int run = 0; run < runs; ++run) {
            const RunResult r = RunInChild(path);
            if (!r.ok || r.times.entries != static_cast<std::size_t>(entries)) {
                std::fprintf(stderr, "%d entries: run %d failed (%zu entries read)\n", entries, run, r.times.entries);
                ++failures;
                continue;
            }
            totals.push_back(r.times.open + r.times.balance);
            opens.push_back(r.times.open);
            balances.push_back(r.times.balance);
            releases.push_back(r.times.release);
            peaks.push_back(r.peakKiB);
        }
        if (totals.empty()) continue;
        std::printf("%9d %10.1f %9.3f %9.3f %9.3f %9.3f %9.3f %9.1f\n", entries,
                    static_cast<double>(std::filesystem::file_size(path)) / 1e6, Median(totals),
                    *std::min_element(totals.begin(), totals.end()), Median(opens), Median(balances),
                    Median(releases), static_cast<double>(Median(peaks)) * 1024 / 1e6);
        std::fflush(stdout);
        std::filesystem::remove(path);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return failures == 0 ? 0 : 1;
}
