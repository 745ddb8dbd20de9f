// Saving books of 10^4 to 10^6 entries on a 1,000-account chart into a disk file through the buffered
// archive, in the newest format. The bytes written per second are reported as the throughput.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/accounting_writer.h"

namespace {

// Size of the generated chart; the accounts are numbered 1000 to 1999.
constexpr int kAccounts = 1000;
// First day of the generated year; entry dates run from this day over the next 365 days.
constexpr std::int32_t kFirstDay = 45658;

// Lets unique_ptr release a core through vedrin_vizadu_detruit, so the cached books are destroyed
// when the program exits.
struct CoreDeleter {
    void operator()(Vizadu* core) const { vedrin_vizadu_detruit(core); }
};
using CorePtr = std::unique_ptr<Vizadu, CoreDeleter>;

// Builds the same books on every call: kAccounts accounts alternating between kCatCharge (even
// index) and kCatActif (odd index), then entries in date order whose accounts and amounts come
// from a fixed-seed generator rather than std random engines.
CorePtr MakeBooks(int entries)
{
    CorePtr core(vedrin_vizadu_cree(kAccesEcriture, 0));
    std::vector<std::string> numbers;
    for (int i = 0; i < kAccounts; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", 1000 + i);
        Compte a;
        a.Clear();
        a.SetNumero(number);
        a.SetTitreToutesLangues("Compte de la comptabilite generee");
        a.category = i % 2 ? kCatActif : kCatCharge;
        a.order = 1;
        int position = -1;
        vedrin_compte_ajoute(core.get(), &core->comptes, &position, &a, false, false);
        numbers.push_back(number);
    }
    std::uint32_t seed = 12345;
    for (int n = 0; n < entries; ++n) {
        // Linear congruential step, wrapping modulo 2^32 because seed is unsigned 32-bit; the
        // debit takes bits from seed >> 8 and the credit from seed >> 18, so the two accounts can
        // sometimes be the same.
        seed = seed * 1103515245u + 12345u;
        Ecriture e;
        e.Clear();
        // Spreads entries evenly over the year in 64-bit arithmetic: with 10,000 entries, entry
        // 5000 gets 5000 * 365 / 10000 = 182, so day kFirstDay + 182.
        e.date = kFirstDay + static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 365 / entries);
        e.SetCompteDebit(numbers[(seed >> 8) % kAccounts].c_str());
        e.SetCompteCredit(numbers[(seed >> 18) % kAccounts].c_str());
        // Amounts range from 100 to 1,000,099.
        e.amount = 100 + (seed % 1000000);
        e.SetLibelle("Facture fournisseur du mois");
        e.SetPiece("F-2026");
        e.journal = kJournalDefaut;
        e.quantity = kQuantiteAucune;
        int position = -1;
        vedrin_ecriture_ajoute(core.get(), nullptr, &position, &e);
    }
    return core;
}

// One set of books per size, built on first use and reused by later repetitions; the map keeps
// each core alive until exit.
Vizadu* Books(int entries)
{
    static std::map<int, CorePtr> cache;
    auto& slot = cache[entries];
    if (!slot) slot = MakeBooks(entries);
    return slot.get();
}

void BM_SaveBooks(benchmark::State& state)
{
    Vizadu* core = Books(static_cast<int>(state.range(0)));
    // One fixed file, overwritten on each iteration and removed after the loop.
    const auto path = std::filesystem::temp_directory_path() / "fileformat_bench.vdq";
    fileformat::SaveInput input;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Fresh version state on each iteration, set to write the newest format.
        fileformat::VersionState versions;
        versions.saveAsVersionNumber = fileformat::kVersionNewest;
        if (fileformat::SaveToFile(path, [&](plat::Archive& ar) {
                fileformat::WriteToArchive(ar, core, versions, input);
            }) != 0) {
            state.SkipWithError("save failed");
            break;
        }
        // The file size of each save is summed, so SetBytesProcessed reports bytes written per
        // second.
        bytes += static_cast<std::int64_t>(std::filesystem::file_size(path));
    }
    state.SetBytesProcessed(bytes);
    state.counters["entries"] = static_cast<double>(state.range(0));
    std::filesystem::remove(path);
}
// Only 10^4 and 10^6 entries run; real time is measured because a disk write spends time outside
// this process.
BENCHMARK(BM_SaveBooks)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
