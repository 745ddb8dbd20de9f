/*
 * SafeSave writes the new books under the file's name through a BooksFile that keeps holding the
 * file, so any other opener gets a read-only file. The old books go to the "~" copy, and the new
 * books go to the backup folder. A failing write, a blocked copy, a read-only file and a file held
 * by a second process each give their own code and leave the old books in place.
 * PreviousVersionName and SwapInPreviousVersion move between a file and its previous version, and
 * a writable open removes abandoned ~sv files.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/files.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/previous_copy.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"
#include "vizadu/res/resource.h"

namespace {

using lifecycle::BooksFile;
using lifecycle::SafeSave;

class SafeSaveTest : public LifecycleFolder {
protected:
    // Backups go to firm.vdqbk inside the test folder, and nowFileTime is taken from the folder's
    // own last write time.
    lifecycle::SaveSettings Settings() const
    {
        lifecycle::SaveSettings settings;
        settings.backupFolder = Path("firm.vdqbk");
        settings.nowFileTime = plat::GetLastWriteTime(dir_);
        return settings;
    }
};

TEST_F(SafeSaveTest, TheFileHoldsTheNewBooksTheTildeCopyTheOldAndTheBackupFolderTheNew)
{
    const auto file = Path("firm.vdq");
    Put(file, "old books");
    BooksFile books = BooksFile::Open(file);
    ASSERT_FALSE(books.IsReadOnly());
    // The autosave copy is put before the save, to show a successful save removes it.
    Put(lifecycle::MakeTmpName(file), "autosaved books");

    ASSERT_EQ(SafeSave(books, Books("new books"), Settings()), 0);
    EXPECT_EQ(Get(file), "new books");
    EXPECT_EQ(Get(Path("firm.vd~")), "old books");
    EXPECT_EQ(Get(Path("firm.vdqbk/Autosave.bak")), "new books");
    EXPECT_TRUE(std::filesystem::exists(Path("firm.vdqbk/Autosave0.bak")));  // gzip of the old books
    EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeTmpName(file))) << "the autosave copy ends with the save";

    // The held file is the new one: a second save goes on under the lock, a second opener is refused.
    ASSERT_EQ(SafeSave(books, Books("newer books"), Settings()), 0);
    EXPECT_EQ(Get(file), "newer books");
    // The "~" copy now holds the books this second save replaced.
    EXPECT_EQ(Get(Path("firm.vd~")), "new books");
    EXPECT_TRUE(BooksFile::Open(file).IsReadOnly());
}

TEST_F(SafeSaveTest, PreviousVersionNames)
{
    // The extension's last letter turns into "~" and back, the given letter being used on the way
    // back: firm.nm~ with 'c' gives firm.nmc. a.vd, with a two-letter extension, gives "".
    EXPECT_EQ(lifecycle::PreviousVersionName("/b/firm.vdq", 'q'), "/b/firm.vd~");
    EXPECT_EQ(lifecycle::PreviousVersionName("/b/firm.vd~", 'q'), "/b/firm.vdq");
    EXPECT_EQ(lifecycle::PreviousVersionName("/b/firm.nm~", 'c'), "/b/firm.nmc");
    EXPECT_EQ(lifecycle::PreviousVersionName("a.vd", 'q'), "");

    // With NoTildaFile the "~" copy goes after the save; a copy under the document's name stays.
    const auto file = Path("firm.vd~");
    Put(file, "old");
    Put(Path("firm.vdq"), "older");
    BooksFile books = BooksFile::Open(file);
    auto settings = Settings();
    settings.noTildaFile = true;
    ASSERT_EQ(SafeSave(books, Books("new"), settings), 0);
    // The document is firm.vd~, so its previous-version name is firm.vdq, where "old" replaces
    // "older".
    EXPECT_EQ(Get(Path("firm.vdq")), "old");
    EXPECT_EQ(Get(file), "new");
}

TEST_F(SafeSaveTest, AFailingWriteLeavesTheOldFileAndReportsTheError)
{
    const auto file = Path("firm.vdq");
    Put(file, "old books");
    BooksFile books = BooksFile::Open(file);
    std::string cause;
    // Four bytes reach the archive before the throw, so the save fails midway with ENOSPC as its
    // cause.
    const auto failing = [](plat::Archive& ar) {
        ar.Write("half", 4);
        throw plat::SystemError("write", "firm.vdq", ENOSPC);
    };
    EXPECT_EQ(SafeSave(books, failing, Settings(), &cause), lifecycle::kSaveFailed);
    EXPECT_FALSE(cause.empty());
    EXPECT_EQ(Get(file), "old books");
    // Nothing of the failed write is left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().rfind("~sv", 0), std::string::npos) << entry.path();
    // The holder still holds the file: the next save succeeds.
    EXPECT_EQ(SafeSave(books, Books("new books"), Settings()), 0);
    EXPECT_EQ(Get(file), "new books");
}

TEST_F(SafeSaveTest, ATildeCopyThatCannotBeMadeRefusesTheSave)
{
    const auto file = Path("firm.vdq");
    Put(file, "old books");
    std::filesystem::create_directory(Path("firm.vd~"));  // the copy's name is taken by a folder
    BooksFile books = BooksFile::Open(file);
    EXPECT_EQ(SafeSave(books, Books("new books"), Settings()), IDS_CANNOT_WRITE_FILE);
    EXPECT_EQ(Get(file), "old books");
}

TEST_F(SafeSaveTest, AReadOnlyFileIsNotSaved)
{
    const auto file = Path("firm.vdq");
    Put(file, "old books");
    BooksFile books = BooksFile::Open(file);
    // The flag is set after the writable Open, so the refusal comes from the file's state at save
    // time.
    plat::SetReadOnly(file, true);
    EXPECT_EQ(SafeSave(books, Books("new books"), Settings()), IDS_FILE_READ_ONLY);
    plat::SetReadOnly(file, false);
    EXPECT_EQ(Get(file), "old books");
}

TEST_F(SafeSaveTest, ASecondProcessOpensReadOnlyAndItsSaveIsRefused)
{
    const auto file = Path("firm.vdq");
    Put(file, "first program's books");
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    // The child opens first and reports 'w' or 'r' through toParent. It then blocks on toChild,
    // holding the file while the parent opens, saves and tries Hold.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BooksFile held = BooksFile::Open(file);
        const char state = held.IsReadOnly() ? 'r' : 'w';
        (void)!::write(toParent[1], &state, 1);
        char done = 0;
        (void)!::read(toChild[0], &done, 1);
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(toParent[0], &state, 1), 1);
    EXPECT_EQ(state, 'w') << "the first opener holds the file";

    BooksFile second = BooksFile::Open(file);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_EQ(SafeSave(second, Books("second program's books"), Settings()), IDS_HELD_BY_ANOTHER);
    EXPECT_FALSE(second.Hold(file)) << "Save As onto the held file is refused too";
    EXPECT_EQ(Get(file), "first program's books");

    (void)!::write(toChild[1], "x", 1);
    // The child left with _exit, which skips held's destructor. The writable open after waitpid
    // shows the hold ends with the process.
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
    // Once the first program ended, the file is free again.
    EXPECT_FALSE(BooksFile::Open(file).IsReadOnly());
}

}  // namespace

namespace {

TEST_F(SafeSaveTest, SaveAsToANewNameKeepsNoEmptyCopyAndAFailureRemovesTheNewFile)
{
    const auto file = Path("new.vdq");
    // Hold on a name with no file behind it gives a new file. After a successful save IsNewFile is
    // false.
    BooksFile books;
    ASSERT_TRUE(books.Hold(file));
    const auto failing = [](plat::Archive&) { throw plat::SystemError("write", "new.vdq", ENOSPC); };
    EXPECT_EQ(SafeSave(books, failing, Settings()), lifecycle::kSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the failed Save As removed the file it created";

    ASSERT_TRUE(books.Hold(file));
    ASSERT_EQ(SafeSave(books, Books("first books"), Settings()), 0);
    EXPECT_EQ(Get(file), "first books");
    EXPECT_FALSE(std::filesystem::exists(Path("new.vd~"))) << "nothing stood there before";
    EXPECT_FALSE(books.IsNewFile());
}

}  // namespace

namespace {

TEST_F(SafeSaveTest, AnUnreadableFileSwapsPlacesWithItsPreviousVersion)
{
    const auto file = Path("firm.vdq");
    Put(file, "damaged books");
    EXPECT_EQ(lifecycle::SwapInPreviousVersion(file, 'q'), lifecycle::kNoPreviousVersion);
    EXPECT_EQ(Get(file), "damaged books") << "without a copy the file stays in place";

    Put(Path("firm.vd~"), "previous books");
    // A leftover firm.vd_ is gone once the swap succeeds.
    Put(Path("firm.vd_"), "side file of an interrupted swap");
    ASSERT_EQ(lifecycle::SwapInPreviousVersion(file, 'q'), 0);
    EXPECT_EQ(Get(file), "previous books");
    EXPECT_EQ(Get(Path("firm.vd~")), "damaged books") << "the unreadable file is kept, never deleted";
    EXPECT_FALSE(std::filesystem::exists(Path("firm.vd_")));
}

TEST_F(SafeSaveTest, OnlyTheAbandonedNewFilesOfKilledSavesAreRemoved)
{
    // Only killed may go. writing is just as old but still held open, fresh is under the minute,
    // and other lacks the "~sv" start.
    const auto aged = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    const auto killed = Path("~svA001.tmp");
    const auto writing = Path("~svA002.tmp");
    const auto fresh = Path("~svA003.tmp");
    const auto other = Path("notes.tmp");
    for (const auto& path : {killed, writing, fresh, other}) Put(path, "x");
    for (const auto& path : {killed, writing, other}) std::filesystem::last_write_time(path, aged);
    // Held with writes denied until the test ends.
    plat::File save(writing, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);  // a save still at it

    Put(Path("firm.vdq"), "books");
    // This writable open of firm.vdq is what clears the folder.
    EXPECT_FALSE(BooksFile::Open(Path("firm.vdq")).IsReadOnly());
    EXPECT_FALSE(std::filesystem::exists(killed));
    for (const auto& path : {writing, fresh, other}) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
