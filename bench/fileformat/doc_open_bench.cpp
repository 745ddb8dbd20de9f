// Opening generated books through the document's open (reader and after-load pass) and building their
// trial balance, for 10^4, 10^5 and 10^6 entries. Each book is saved once into a private temporary
// folder, removed at the end. Every run opens in a child process of its own, so that the peak resident
// memory reported (the child's ru_maxrss) belongs to that size alone. Reported per size: the median and
// best time of the runs, the median peak memory, the time the document takes to go away, and the
// median processor time of the child (user and system).
//
// --check also saves the opened books, opens that copy and saves it again: same trial balance, same
// bytes (--copy FILE keeps the first copy, to compare the saves of two builds). --books opens a given
// file (books kept from another build, say) in place of generated books; --keep FILE keeps the
// generated books.
//
//   doc_open_bench [--runs N] [--check] [--copy FILE] [--keep FILE] [--books FILE] [entries ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/cformat.h"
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
    generatedbooks::OpenBooks(*doc, path);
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

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The offset of the first byte in which the two files differ (the shorter one's size when one is the
// other's start), or -1 when they hold the same bytes.
long long FirstDifference(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const std::string x = FileBytes(a), y = FileBytes(b);
    if (x == y) return -1;
    const std::size_t n = std::min(x.size(), y.size());
    return static_cast<long long>(std::mismatch(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), y.begin()).first - x.begin());
}

// Opens the books and saves them, opens that copy and saves it again: the copy opens to the trial
// balance of the books, and the second save writes the same bytes as the first. The first copy is
// kept at `keep` when given (so that the saves of two builds can be compared); false with the reason
// on stderr otherwise.
bool CheckSaveAndReopen(const std::filesystem::path& books, const std::filesystem::path& folder,
                        const std::filesystem::path& keep)
{
    const std::filesystem::path copies[2] = {folder / "copy1.vdq", folder / "copy2.vdq"};
    std::vector<generatedbooks::TrialLine> balances[2];
    for (int i = 0; i < 2; ++i) {
        CVedrinDoc doc;
        if (!generatedbooks::OpenBooks(doc, i == 0 ? books : copies[0])) return std::fprintf(stderr, "books not opened\n"), false;
        balances[i] = generatedbooks::TrialBalance(doc);
        fileformat::DocRoad road;
        std::string error;
        if (fileformat::SaveToFile(copies[i], [&](plat::Archive& ar) { fileformat::Serialize(doc, ar, road); }, &error) != 0)
            return std::fprintf(stderr, "copy not saved: %s\n", error.c_str()), false;
    }
    const long long difference = FirstDifference(copies[0], copies[1]);
    if (difference >= 0) std::fprintf(stderr, "the second save differs from the first at byte %lld\n", difference);
    const bool balanced = balances[0] == balances[1];
    if (!balanced) std::fprintf(stderr, "the saved copy has another trial balance\n");
    std::error_code error;
    if (!keep.empty()) std::filesystem::copy_file(copies[0], keep, std::filesystem::copy_options::overwrite_existing, error);
    if (error) std::fprintf(stderr, "copy not kept: %s\n", error.message().c_str());
    for (const auto& copy : copies) std::filesystem::remove(copy);
    return difference < 0 && balanced && !error;
}

// The check in a child process, so that what the heap keeps after it is no part of later runs' memory.
bool CheckInChild(const std::filesystem::path& books, const std::filesystem::path& folder,
                  const std::filesystem::path& keep)
{
    const pid_t pid = fork();
    if (pid == 0) _exit(CheckSaveAndReopen(books, folder, keep) ? 0 : 1);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct RunResult {
    OpenTimes times;
    long peakKiB = 0;
    double cpu = 0;  // the child's user and system time: on a busy machine, steadier than the clock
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
    result.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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
    bool check = false;
    std::filesystem::path keep, given, copy;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--check")
            check = true;
        else if (arg == "--copy" && i + 1 < argc)
            copy = argv[++i];
        else if (arg == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (arg == "--books" && i + 1 < argc)
            given = argv[++i];
        else
            sizes.push_back(std::atoi(arg.c_str()));
    }
    if (!given.empty() && sizes.size() != 1) {
        std::fprintf(stderr, "--books needs the number of entries the file holds\n");
        return 1;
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
    std::fputs(plat::FormatC("load average %.2f %.2f %.2f, %d runs per size\n", loads[0], loads[1], loads[2], runs).c_str(), stdout);
    std::printf("%9s %10s %9s %9s %9s %9s %9s %9s %9s\n", "entries", "file MB", "median s", "best s", "open s",
                "balance s", "free s", "cpu s", "peak MB");
    int failures = 0;
    for (const int entries : sizes) {
        const auto path = given.empty() ? folder / ("books_" + std::to_string(entries) + ".vdq") : given;
        if (given.empty()) {
            // The books are generated in a child too, so that their memory is not counted in later runs.
            const pid_t writer = fork();
            if (writer == 0) _exit(WriteBooks(path, entries) ? 0 : 1);
            int status = 0;
            if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "%d entries: books not written\n", entries);
                ++failures;
                continue;
            }
        }
        std::vector<double> totals, opens, balances, releases, cpus;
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
            cpus.push_back(r.cpu);
            peaks.push_back(r.peakKiB);
        }
        if (totals.empty()) continue;
        // The figures are read by people and scripts alike: written without the process locale.
        std::fputs(plat::FormatC("%9d %10.1f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.1f\n", entries,
                                 static_cast<double>(std::filesystem::file_size(path)) / 1e6, Median(totals),
                                 *std::min_element(totals.begin(), totals.end()), Median(opens), Median(balances),
                                 Median(releases), Median(cpus), static_cast<double>(Median(peaks)) * 1024 / 1e6)
                       .c_str(),
                   stdout);
        const bool checked = check && CheckInChild(path, folder, copy);
        if (check && !checked) {
            std::fprintf(stderr, "%d entries: the save-and-reopen check failed\n", entries);
            ++failures;
        }
        if (checked) std::printf("%9s saved, reopened and saved again: same trial balance, same bytes\n", "");
        std::fflush(stdout);
        if (!given.empty()) continue;
        if (!keep.empty()) {
            std::error_code error;
            std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing, error);
            if (error) std::fprintf(stderr, "books not kept: %s\n", error.message().c_str());
        }
        std::filesystem::remove(path);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return failures == 0 ? 0 : 1;
}
