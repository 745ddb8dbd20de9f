/*
 * Checks the gzip archives kept in the "<name>.vdqbk" folder: their rotation over successive
 * saves, trimming to a lower count, GzipCopy and RestoreArchive with their error ids, and the
 * newest-first listing. Gunzip reads an archive back so the states it stored can be compared as
 * text. A last test checks the file-list strings built for the backup and restore commands.
 */
#include <zlib.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "vizadu/lifecycle/backup_archives.h"
#include "vizadu/lifecycle/backup_commands.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"
#include "vizadu/res/resource.h"

namespace {

using lifecycle::ArchiveName;

class BackupArchivesTest : public LifecycleFolder {
protected:
    // Reads at most 4096 decompressed bytes; a file that cannot be opened yields "<missing>" and a
    // read error yields an empty string.
    std::string Gunzip(const std::filesystem::path& path)
    {
        gzFile in = gzopen(path.c_str(), "rb");
        if (in == nullptr) return "<missing>";
        std::string text(4096, '\0');
        const int got = gzread(in, text.data(), static_cast<unsigned>(text.size()));
        gzclose(in);
        text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        return text;
    }
    std::filesystem::path Folder() const { return Path("firm.vdqbk"); }
};

TEST_F(BackupArchivesTest, RotationOfThreeArchivesOverFiveSaves)
{
    const auto file = Path("firm.vdq");
    const std::int64_t base = plat::FileTimeFromTime(1767225000);  // some day, 8:50
    Put(file, "8:50");
    plat::SetLastWriteTime(file, base);
    // From the table below, three is the number of archives kept; the other two values are only
    // passed on.
    lifecycle::ArchiveSettings settings{true, 3, 10};
    struct Save {
        int minutes;  // after 8:50
        const char* state;
        // Archive contents after the save, index 0 first, which is always the oldest kept.
        std::vector<std::string> archives;  // Autosave0.. after the save
    };
    const std::vector<Save> saves = {
        {10, "9:00", {"8:50"}},
        {15, "9:05", {"8:50", "9:00"}},
        {18, "9:08", {"8:50", "9:00"}},
        {30, "9:20", {"8:50", "9:00", "9:08"}},
        {50, "9:40", {"9:00", "9:08", "9:20"}},
    };
    for (const auto& save : saves) {
        const std::int64_t now = base + save.minutes * plat::kFileTimePerMinute;
        // The backup runs before the new state is written, so each archive takes the state the
        // file had before the save.
        lifecycle::MyAutoSavebackup(file, Folder(), settings, false, false, now);
        Put(file, save.state);
        plat::SetLastWriteTime(file, now);
        std::vector<std::string> found;
        // Collects archives from index 0 up to the first missing one.
        for (int i = 0; std::filesystem::exists(ArchiveName(Folder(), i)); ++i)
            found.push_back(Gunzip(ArchiveName(Folder(), i)));
        // The save at 18 minutes adds no archive; the save at 50 drops the oldest one, "8:50", to
        // stay at three.
        EXPECT_EQ(found, save.archives) << "save at " << save.state;
    }
    // Each archive keeps the date its state had.
    EXPECT_EQ(plat::GetLastWriteTime(ArchiveName(Folder(), 0)), base + 10 * plat::kFileTimePerMinute);
}

TEST_F(BackupArchivesTest, LoweringTheCountFromFiveToTwoKeepsTheNewestTwo)
{
    std::filesystem::create_directory(Folder());
    // Plain text, not gzip: trimming is expected to keep these files as they are, only renumbered.
    for (int i = 0; i < 5; ++i) Put(ArchiveName(Folder(), i), "state " + std::to_string(i));
    // Indexes 3 and 4 move down to 0 and 1, and the three older archives are deleted.
    lifecycle::TrimArchives(Folder(), 2);
    EXPECT_EQ(Get(ArchiveName(Folder(), 0)), "state 3");
    EXPECT_EQ(Get(ArchiveName(Folder(), 1)), "state 4");
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(std::filesystem::exists(ArchiveName(Folder(), i)));
}

TEST_F(BackupArchivesTest, RestoreIsByteExactNewestFirstAndADamagedArchiveLeavesTheFile)
{
    const auto file = Path("firm.vdq");
    std::string books;
    // 100000 bytes with values 0 to 250, NUL included, so the restore must be byte-exact.
    for (int i = 0; i < 100000; ++i) books += static_cast<char>((i * 7919) % 251);
    Put(file, books);
    EXPECT_EQ(lifecycle::GzipCopy(file, ArchiveName(Folder(), 0)), IDS_CANNOT_WRITE_FILE) << "no folder yet";
    // A missing source gives the read error instead of the write error.
    EXPECT_EQ(lifecycle::GzipCopy(Path("none.vdq"), Path("none.bak")), IDS_CANNOT_READ_FILE);
    std::filesystem::create_directory(Folder());
    ASSERT_EQ(lifecycle::GzipCopy(file, ArchiveName(Folder(), 0)), 0);
    // Autosave.bak gets the current time, while archive 0 is moved one minute before the file, so
    // Autosave.bak lists first.
    Put(Folder() / "Autosave.bak", "latest");
    plat::SetLastWriteTime(ArchiveName(Folder(), 0), plat::GetLastWriteTime(file) - plat::kFileTimePerMinute);
    EXPECT_EQ(lifecycle::ListArchivesNewestFirst(Folder()),
              (std::vector<std::filesystem::path>{Folder() / "Autosave.bak", ArchiveName(Folder(), 0)}));

    Put(file, "current books");
    lifecycle::BooksFile held = lifecycle::BooksFile::Open(file);
    // The holder's own handle can be restored over; the result 0 means success.
    ASSERT_EQ(lifecycle::RestoreArchive(ArchiveName(Folder(), 0), held), 0);
    EXPECT_EQ(Get(file), books);

    // A cut archive and a missing one: the file stays, 41354 names the archive.
    Put(file, "current books");
    const std::string whole = Get(ArchiveName(Folder(), 0));
    // Half of the gzip bytes cuts the stream, which fails as a read error.
    Put(ArchiveName(Folder(), 1), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(lifecycle::RestoreArchive(ArchiveName(Folder(), 1), held), IDS_CANNOT_READ_FILE);
    EXPECT_EQ(lifecycle::RestoreArchive(Folder() / "none.bak", held), IDS_CANNOT_READ_FILE);
    EXPECT_EQ(Get(file), "current books");

    // A file that another program holds is not restored over: 41355.
    lifecycle::BooksFile reader = lifecycle::BooksFile::Open(file);
    // The second open is read-only, so the restore is refused with the write error.
    EXPECT_EQ(lifecycle::RestoreArchive(ArchiveName(Folder(), 0), reader), IDS_CANNOT_WRITE_FILE);
    EXPECT_EQ(Get(file), "current books");
}

}  // namespace

namespace {

TEST(BackupCommands, FileListsOfTheBackupAndTheRestore)
{
    // Only the last extension is dropped, leaving the stem "firm.2024"; each companion name is
    // "%1" plus its extension, and the label does not appear here.
    EXPECT_EQ(lifecycle::BackupFileList("/b/firm.2024.vdq", false, {}, "Les pi\xE8" "ces jointes"),
              "firm.2024|%1.vdq|%1.vdp/N|%1.ecc/N|%1.vdqlog/N");
    // This call adds local.tcc/N, then the label with /1 and the given entries exactly as passed.
    EXPECT_EQ(lifecycle::BackupFileList("/b/firm.vdq-qm", true, {"firm.vdqatt/A000001_x/Devis.pdf/1"}, "PJ"),
              "firm|%1.vdq-qm|%1.vdp/N|%1.ecc/N|%1.vdqlog/N|local.tcc/N|PJ/1|firm.vdqatt/A000001_x/Devis.pdf/1");
    EXPECT_EQ(lifecycle::BackupFileList("/b.x/firm", false, {}, "PJ"), "") << "no point in the file name";
    // The restore list is "-r", the folder with its slash, the stem, then "%1" with the given
    // extension, .ecc and .vdp.
    EXPECT_EQ(lifecycle::RestoreFileList("/b/firm.2024.vdq", ".vdq"), "-r|/b/|firm.2024|%1.vdq|%1.ecc|%1.vdp");
    EXPECT_EQ(lifecycle::RestoreFileList("/b/firm.2024.nmc", ".nmc"), "-r|/b/|firm.2024|%1.nmc|%1.ecc|%1.vdp");
    // The folder keeps its trailing slash.
    EXPECT_EQ(lifecycle::FolderOfBooks("/b/c/firm.vdq"), "/b/c/");
}

}  // namespace
