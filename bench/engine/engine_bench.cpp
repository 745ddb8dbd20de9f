// Posting generated entries on a 1,000-account chart and recomputing every balance. Entries come in
// random date order, so each posting finds its place by date inside a growing list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr int kGroups = 10;
constexpr int kDetailsPerGroup = 99;  // 10 groups + 990 details = 1,000 accounts
constexpr std::int32_t kFirstDay = 45658;

Compte MakeAccount(const char* number, std::uint16_t category, std::uint32_t flags, const char* group)
{
    Compte a;
    a.Clear();
    a.SetNumero(number);
    a.SetTitreToutesLangues(number);
    a.category = category;
    a.flags = flags;
    a.SetGroupe(group);
    a.order = 1;
    return a;
}

Vizadu* NewChart(std::vector<std::string>* details)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    const std::uint16_t categories[] = {kCatActif, kCatPassif, kCatCharge, kCatProduit};
    for (int g = 0; g < kGroups; ++g) {
        char group[8];
        std::snprintf(group, sizeof group, "%d", g + 1);
        const std::uint16_t cat = categories[g % 4];
        Compte a = MakeAccount(group, cat, kCompteGroupeFlag, "");
        int position = -1;
        vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false);
        for (int d = 0; d < kDetailsPerGroup; ++d) {
            char number[16];
            std::snprintf(number, sizeof number, "%d%03d", g + 1, d);
            Compte detail = MakeAccount(number, cat, 0, group);
            vedrin_compte_ajoute(core, &core->comptes, &position, &detail, false, false);
            details->push_back(number);
        }
    }
    return core;
}

// Posts n entries between random accounts on days of one year: random days, or (inDateOrder) days in
// the order a book is typed or read from its file. Returns the core.
Vizadu* PostEntries(int n, std::uint32_t seed, bool inDateOrder = false)
{
    std::vector<std::string> details;
    Vizadu* core = NewChart(&details);
    std::mt19937 random(seed);
    Ecriture e;
    e.Clear();
    e.SetLibelle("Generated entry");
    e.journal = kJournalDefaut;
    e.quantity = kQuantiteAucune;
    for (int i = 0; i < n; ++i) {
        const std::size_t d = random() % details.size();
        const std::size_t c = (d + 1 + random() % (details.size() - 1)) % details.size();
        e.date = kFirstDay + static_cast<std::int32_t>(inDateOrder ? static_cast<std::int64_t>(i) * 365 / n
                                                                    : random() % 365);
        e.SetCompteDebit(details[d].c_str());
        e.SetCompteCredit(details[c].c_str());
        e.amount = 1 + static_cast<Montant>(random() % 1000000);
        e.serial = 0;
        int position = -1;
        if (vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e) != 0)
            std::abort();
    }
    return core;
}

// range(0) entries; range(1) 1 posts them in date order, 0 in random date order.
void BM_PostEntries(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Vizadu* core = PostEntries(n, 42, state.range(1) == 1);
        benchmark::DoNotOptimize(core->ecritures.count);
        state.PauseTiming();
        vedrin_vizadu_detruit(core);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_PostEntries)
    ->ArgsProduct({{10000, 100000, 1000000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_PostEntries)
    ->ArgsProduct({{10000, 100000, 1000000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Books of a million entries: posted in random date order (range 0) or in date order (range 1), as
// a file is read.
Vizadu* SharedBooks(bool inDateOrder)
{
    static Vizadu* random = nullptr;
    static Vizadu* ordered = nullptr;
    Vizadu*& books = inDateOrder ? ordered : random;
    if (books == nullptr)
        books = PostEntries(1000000, 7, inDateOrder);
    return books;
}

void BM_RecomputeBalances(benchmark::State& state)
{
    Vizadu* core = SharedBooks(state.range(0) == 1);
    for (auto _ : state) {
        vedrin_soldes_recalcule(core, &core->ecritures);
        vedrin_groupes_calcule(core, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * core->ecritures.count);
}
BENCHMARK(BM_RecomputeBalances)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ComputeBalancesOfAPeriod(benchmark::State& state)
{
    Vizadu* core = SharedBooks(state.range(0) == 1);
    FiltreSoldes filter;
    filter.fromDate = kFirstDay + 90;
    filter.toDate = kFirstDay + 180;
    filter.closingRule = true;
    for (auto _ : state) {
        ComputeSoldesComptes(core, filter);
        vedrin_groupes_calcule(core, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * core->ecritures.count);
}
BENCHMARK(BM_ComputeBalancesOfAPeriod)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The extract of one group of accounts over the million entries, as an account presentation asks.
void BM_SelectGroupExtract(benchmark::State& state)
{
    Vizadu* core = SharedBooks(true);
    CritereSelection criteria;
    criteria.extractAccount = "3";
    for (auto _ : state) {
        PtrList* list = nullptr;
        vedrin_ecritures_selection(core, &list, criteria);
        benchmark::DoNotOptimize(list->count);
        FreeEcritureList(&list);
    }
    state.SetItemsProcessed(state.iterations() * core->ecritures.count);
}
BENCHMARK(BM_SelectGroupExtract)->Unit(benchmark::kMillisecond);

}  // namespace
