// Books of 10^5 entries saved in a child process that is killed at spread moments of the save: the
// file must open afterwards with the old books or the new ones, never damaged and never missing.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/base/file.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/reader/accounting_reader.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kKills = 50;
constexpr int kLanes = 5;  // saves killed at once
constexpr int kChartSize = 200;
constexpr std::int32_t kYearStart = 45658;

void AddEntry(Vizadu* core, int n)
{
    Ecriture e;
    e.Clear();
    e.date = kYearStart + n % 365;
    std::snprintf(e.debitAccount, sizeof e.debitAccount, "%d", 2000 + n % kChartSize);
    std::snprintf(e.creditAccount, sizeof e.creditAccount, "%d", 2000 + (n * 7 + 3) % kChartSize);
    e.amount = 500 + n % 99991;
    e.SetLibelle("Paiement client selon facture");
    e.journal = kJournalDefaut;
    e.quantity = kQuantiteAucune;
    int position = -1;
    vedrin_ecriture_ajoute(core, nullptr, &position, &e);
}

Vizadu* MakeBooks(int entries)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    for (int i = 0; i < kChartSize; ++i) {
        Compte a;
        a.Clear();
        std::snprintf(a.number, sizeof a.number, "%d", 2000 + i);
        a.SetTitreToutesLangues("Compte");
        a.category = kCatActif;
        a.order = 1;
        int position = -1;
        vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false);
    }
    for (int n = 0; n < entries; ++n) AddEntry(core, n);
    return core;
}

std::function<void(plat::Archive&)> Writer(Vizadu* core)
{
    return [core](plat::Archive& ar) {
        fileformat::VersionState versions;
        versions.saveAsVersionNumber = fileformat::kVersionNewest;
        fileformat::WriteToArchive(ar, core, versions, fileformat::SaveInput{});
    };
}

// The number of entries the file holds, or -1 when it does not read as a whole.
long EntriesInFile(const std::filesystem::path& path)
{
    try {
        plat::File file(path, plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer3M);
        fileformat::ReadResult result;
        fileformat::ReadFromArchive(ar, {}, result);
        if (result.refusal != 0 || result.counts.entriesRead != result.counts.entriesAnnounced) return -1;
        return result.counts.entriesRead;
    } catch (const std::exception&) {
        return -1;
    }
}

void SleepUntil(std::chrono::steady_clock::time_point when)
{
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(when - std::chrono::steady_clock::now());
    if (delay.count() <= 0) return;
    timespec ts{static_cast<time_t>(delay.count() / 1000000), static_cast<long>(delay.count() % 1000000) * 1000};
    ::nanosleep(&ts, nullptr);
}

// The kills test the death of the saving process, which the disk's own sync plays no part in: a
// memory file system, when there is one, keeps the rounds of 31 MB saves fast.
class CrashSaveTest : public LifecycleFolder {
protected:
    void SetUp() override
    {
        std::error_code error;
        MakeFolderIn(std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path());
    }
};

TEST_F(CrashSaveTest, AKilledSaveLeavesTheOldBooksOrTheNewNeverADamagedFile)
{
    // The books are generated and written once; the children write the new books' bytes, so that
    // the kills spread over the file's write, sync and replacement rather than over the generation.
    const auto file = Path("firm.vdq");
    const auto next = Path("next.vdq");
    Vizadu* core = MakeBooks(kEntries);
    for (const auto& path : {file, next}) {
        lifecycle::BooksFile books;
        ASSERT_TRUE(books.Hold(path));
        ASSERT_EQ(books.Replace(Writer(core)), 0);
        AddEntry(core, kEntries);  // the new books: one entry more
    }
    vedrin_vizadu_detruit(core);
    ASSERT_EQ(EntriesInFile(file), kEntries);
    ASSERT_EQ(EntriesInFile(next), kEntries + 1);
    const std::string oldBytes = Get(file);
    const std::string newBytes = Get(next);

    lifecycle::SaveSettings settings;
    settings.archives.enabled = false;  // the kill points go to the write of the file itself
    // Several files in folders of their own are saved at once, each by a child of its own; the old
    // books return to each as a second name of a kept copy (no save writes a file in place).
    std::vector<std::filesystem::path> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        const auto folder = Path("lane" + std::to_string(lane));
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(file, folder / "kept.vdq");
        lanes.push_back(folder);
    }
    // Starts a save in every lane and kills lane l's child after delays[l] (never when negative).
    // Answers how long the round took.
    const auto saveRound = [&](const std::vector<std::chrono::microseconds>& delays) {
        std::vector<pid_t> children;
        for (const auto& folder : lanes) {
            std::filesystem::remove(folder / "firm.vdq");
            std::filesystem::create_hard_link(folder / "kept.vdq", folder / "firm.vdq");
        }
        const auto start = std::chrono::steady_clock::now();
        for (const auto& folder : lanes) {
            const pid_t child = ::fork();
            if (child == 0) {
                lifecycle::BooksFile books = lifecycle::BooksFile::Open(folder / "firm.vdq");
                const auto write = [&](plat::Archive& ar) { ar.Write(newBytes.data(), newBytes.size()); };
                ::_exit(lifecycle::SafeSave(books, write, settings) == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        std::vector<int> order(lanes.size());
        for (std::size_t l = 0; l < order.size(); ++l) order[l] = static_cast<int>(l);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return delays[a] < delays[b]; });
        for (const int l : order) {
            if (delays[l].count() < 0) continue;
            SleepUntil(start + delays[l]);
            ::kill(children[l], SIGKILL);
        }
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        // A killed save leaves its unfinished new file; once nothing has written it for a minute,
        // the next writable open of a file of the folder removes it.
        for (const auto& folder : lanes) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().filename().string().rfind("~sv", 0) == 0)
                    std::filesystem::last_write_time(entry.path(), std::filesystem::file_time_type::clock::now() -
                                                                       std::chrono::minutes(2));
            lifecycle::BooksFile::Open(folder / "firm.vdq");
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                EXPECT_NE(entry.path().filename().string().rfind("~sv", 0), 0u) << entry.path();
        }
        return took;
    };

    const auto whole = saveRound(std::vector<std::chrono::microseconds>(kLanes, std::chrono::microseconds(-1)));
    for (const auto& folder : lanes) ASSERT_EQ(Get(folder / "firm.vdq"), newBytes);
    int old = 0;
    int fresh = 0;
    for (int round = 0; round < kKills / kLanes; ++round) {
        // Spread from the start of the children to a little past their usual end.
        std::vector<std::chrono::microseconds> delays;
        for (int lane = 0; lane < kLanes; ++lane)
            delays.push_back(whole * (lane * (kKills / kLanes) + round + 1) / (kKills - 4));
        saveRound(delays);
        for (int lane = 0; lane < kLanes; ++lane) {
            const std::string after = Get(lanes[lane] / "firm.vdq");
            ASSERT_NE(after, "<missing>") << "kill at " << delays[lane].count() << " us";
            ASSERT_TRUE(after == oldBytes || after == newBytes)
                << "kill at " << delays[lane].count() << " us: neither the old books nor the new";
            ++(after == oldBytes ? old : fresh);
        }
    }
    // The spread follows one measured save, and a loaded machine shifts it: a fifth of the kills
    // inside the save still shows them spread over it.
    EXPECT_GE(old, kKills / 5) << "the kills should fall inside the save";
    RecordProperty("kills_leaving_old_books", old);
    RecordProperty("kills_leaving_new_books", fresh);
}

}  // namespace
