// Opening books of 10^4 to 10^6 entries from a disk file through the 3 MiB buffered archive of the
// open command, in the newest format. The bytes read per second are reported as the throughput.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/reader/accounting_reader.h"
#include "vizadu/fileformat/writer/accounting_writer.h"

namespace {

// Size of the chart; accounts are numbered 2000 to 2499.
constexpr int kChartSize = 500;
constexpr std::int32_t kYearStart = 45658;

// Writes books of the given size once and gives the path of the file.
std::filesystem::path BooksFile(int entries)
{
    // Caches one path per size: an empty path means that size is not written yet, so each file is
    // written at most once per process.
    static std::map<int, std::filesystem::path> files;
    auto& path = files[entries];
    if (!path.empty()) return path;
    // This core exists only to be saved, and is destroyed once the file is written.
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    for (int i = 0; i < kChartSize; ++i) {
        Compte a;
        a.Clear();
        // The number goes straight into the fixed buffer; snprintf truncates it to sizeof
        // a.number.
        std::snprintf(a.number, sizeof a.number, "%d", 2000 + i);
        a.SetTitreToutesLangues("Compte du plan de lecture");
        a.category = kCatActif;
        a.order = 1;
        int position = -1;
        vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false);
    }
    for (int n = 0; n < entries; ++n) {
        Ecriture e;
        e.Clear();
        // Dates in entry order over one year: with 10,000 entries, entry 5000 falls on day 182.
        e.date = kYearStart + static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 365 / entries);
        // Debit cycles through the chart in order; credit steps by 7 from offset 3, e.g. n = 0
        // gives 2000 and 2003, n = 71 gives 2071 and 2000. Because 6n + 3 is odd it is never a
        // multiple of 500, so debit and credit always differ.
        std::snprintf(e.debitAccount, sizeof e.debitAccount, "%d", 2000 + n % kChartSize);
        std::snprintf(e.creditAccount, sizeof e.creditAccount, "%d", 2000 + (n * 7 + 3) % kChartSize);
        // Amounts range from 500 to 100,490.
        e.amount = 500 + n % 99991;
        e.SetLibelle("Paiement client selon facture");
        e.SetPiece("R-2026");
        e.journal = kJournalDefaut;
        e.quantity = kQuantiteAucune;
        int position = -1;
        vedrin_ecriture_ajoute(core, nullptr, &position, &e);
    }
    path = std::filesystem::temp_directory_path() / ("fileformat_read_bench_" + std::to_string(entries) + ".vdq");
    fileformat::VersionState versions;
    versions.saveAsVersionNumber = fileformat::kVersionNewest;
    fileformat::SaveInput input;
    std::string error;
    if (fileformat::SaveToFile(path, [&](plat::Archive& ar) { fileformat::WriteToArchive(ar, core, versions, input); },
                               &error) != 0)
        std::fprintf(stderr, "books not written: %s\n", error.c_str());
    vedrin_vizadu_detruit(core);
    return path;
}

void BM_OpenBooks(benchmark::State& state)
{
    const auto path = BooksFile(static_cast<int>(state.range(0)));
    // Measured once, outside the loop; the throughput is this size times the iteration count.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        // Each iteration opens the file afresh, so every read starts at the first byte through a
        // new 3 MiB buffer.
        plat::File file(path, plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer3M);
        fileformat::ReadResult result;
        // Reads with default options; only the entry count is checked afterwards.
        fileformat::ReadFromArchive(ar, {}, result);
        // A short read stops the benchmark and shows how many entries were read against how many
        // the file announced.
        if (result.counts.entriesRead != static_cast<std::uint32_t>(state.range(0))) {
            state.SkipWithError(("books read short: " + std::to_string(result.counts.entriesRead) + " of " +
                                 std::to_string(result.counts.entriesAnnounced)).c_str());
            break;
        }
    }
    state.SetBytesProcessed(size * state.iterations());
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenBooks)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
