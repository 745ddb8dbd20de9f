// The trial balance and the balance sheet of generated books (1,000 accounts, 10^4 to 10^6 entries),
// built after the file is open. The books are saved once into a private temporary folder and opened
// through the document's reader, as a user opens them; the folder is removed at the end. Reported per
// size: the median and best build time of each statement over the runs; the target is 100 ms each
// for 10^6 entries.
//
//   statements_bench [--runs N] [entries ...]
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
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/document/tests/generated_books.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/presentations/balance_sheet.h"
#include "vizadu/presentations/statement_filters.h"
#include "vizadu/presentations/trial_balance.h"
#include "vizadu/res/res.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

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
    vizadu::res::InstallProgramResources();

    std::string pattern = (std::filesystem::temp_directory_path() / "statements_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    double loads[3] = {};
    getloadavg(loads, 3);
    std::printf("load average %.2f %.2f %.2f, %d runs per size\n", loads[0], loads[1], loads[2], runs);
    std::printf("%9s %14s %12s %14s %12s\n", "entries", "balance med ms", "best ms", "bilan med ms", "best ms");
    int failures = 0;
    for (const int entries : sizes) {
        const auto path = folder / ("books_" + std::to_string(entries) + ".vdq");
        if (!WriteBooks(path, entries)) {
            ++failures;
            continue;
        }
        CVedrinDoc doc;
        if (!generatedbooks::OpenBooks(doc, path)) {
            std::fprintf(stderr, "%d entries: books not opened\n", entries);
            ++failures;
            continue;
        }
        doc.Params().balance.o.m_nFlags = 0x2;
        doc.Params().bilan.o.m_nFlags = 6;
        std::vector<double> balances, bilans;
        for (int run = 0; run < runs; ++run) {
            doc.SetPresentationKind(2);
            auto start = Clock::now();
            pres::BuildBalance(doc);
            balances.push_back(Millis(start));
            const auto& t = doc.PresentationEtat().totauxBalance;
            if (t[0] != t[1] || doc.Etat().lignes != generatedbooks::kAccounts + 1) {
                std::fprintf(stderr, "%d entries: the trial balance is wrong\n", entries);
                ++failures;
            }
            // The statement's totals are recomputed for its filter first, as the presentation's
            // dispatcher does: that is part of the time the user waits.
            doc.SetPresentationKind(4);
            start = Clock::now();
            pres::CalculeSoldesFiltre(doc, doc.GetFiltre(4), false);
            pres::BuildBilanPP(doc, pres::GetParametresEtat(doc, 4));
            bilans.push_back(Millis(start));
            const auto& lines = doc.PresentationEtat().lignesEtat;
            const LigneEtat* total = lines[static_cast<std::size_t>(doc.PresentationEtat().derniereLigneEtat)].get();
            if (total == nullptr || total->montant[0] != total->montant[1]) {
                std::fprintf(stderr, "%d entries: the balance sheet does not balance\n", entries);
                ++failures;
            }
        }
        std::printf("%9d %14.1f %12.1f %14.1f %12.1f\n", entries, Median(balances),
                    *std::min_element(balances.begin(), balances.end()), Median(bilans),
                    *std::min_element(bilans.begin(), bilans.end()));
        std::fflush(stdout);
        std::filesystem::remove(path);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return failures == 0 ? 0 : 1;
}
