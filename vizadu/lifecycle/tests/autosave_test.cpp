/*
 * Checks the autosave copy kept beside a books file. MakeTmpName and MakeLockName derive its two
 * names, and WriteAutosave writes the copy and leaves the lock marker behind only when the write
 * fails. At open, ExamineAutosave decides whether a copy is taken over or discarded, and
 * TakeOverAutosave then puts a copy that loads in place of the file. A copy found with its marker,
 * or older than its file, is discarded; a copy the check turns down, or one met by a read-only
 * open, is left alone.
 */
#include "platform/base/files.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"
#include "vizadu/res/resource.h"

namespace {

using lifecycle::AutosaveFound;
using lifecycle::BooksFile;

class AutosaveTest : public LifecycleFolder {};

TEST_F(AutosaveTest, Names)
{
    // The copy gets the "$~" prefix, and the last letter of its extension becomes "_": ".vdq"
    // gives ".vd_".
    EXPECT_EQ(lifecycle::MakeTmpName("/b/firm.vdq"), "/b/$~firm.vd_");
    EXPECT_EQ(lifecycle::MakeLockName("/b/firm.vdq"), "/b/firm.lock");
    // A long stem is cut to its last 26 characters: of the 40 characters here,
    // "456789ABCDEFGHIJ0123456789" remains.
    EXPECT_EQ(lifecycle::MakeTmpName("/b/abcdefghij0123456789ABCDEFGHIJ0123456789.vdq"),
              "/b/$~456789ABCDEFGHIJ0123456789.vd_");
}

TEST_F(AutosaveTest, AfterAKilledProgramTheNextOpenTakesTheCopyOverOnlyOnceItLoaded)
{
    const auto file = Path("firm.vdq");
    Put(file, "saved books");
    ASSERT_TRUE(lifecycle::WriteAutosave(file, Books("unsaved books")));
    // The marker is gone after a write that succeeded.
    EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeLockName(file)));
    // A check that accepts every copy as belonging to the file.
    const auto always = [](const std::filesystem::path&) { return true; };

    // The program was killed here; the next open finds the copy.
    BooksFile books = BooksFile::Open(file);
    ASSERT_EQ(lifecycle::ExamineAutosave(file, books.IsReadOnly(), always), AutosaveFound::kTakeOver);

    // A copy that does not load leaves the file as it was.
    EXPECT_EQ(lifecycle::TakeOverAutosave(books, [](const std::filesystem::path&) { return false; }), 0);
    EXPECT_EQ(Get(file), "saved books");
    // Removed so that the next takeover starts without a marker.
    std::filesystem::remove(lifecycle::MakeLockName(file));

    std::string loaded;
    // The loader is handed the copy's path; accepting it puts the copy in place of the file.
    EXPECT_EQ(lifecycle::TakeOverAutosave(books, [&](const std::filesystem::path& copy) {
                  loaded = Get(copy);
                  return true;
              }),
              IDS_BOOKS_RECOVERED);
    EXPECT_EQ(loaded, "unsaved books");
    EXPECT_EQ(Get(file), "unsaved books");
    EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeLockName(file)));
}

TEST_F(AutosaveTest, ACopyWithItsMarkerIsDiscardedAndAnotherFilesCopyIsNeverTaken)
{
    const auto file = Path("firm.vdq");
    Put(file, "saved books");
    Put(lifecycle::MakeTmpName(file), "half a copy");
    // The marker beside the copy means that its write never finished.
    Put(lifecycle::MakeLockName(file), "");
    EXPECT_EQ(lifecycle::ExamineAutosave(file, false, [](const auto&) { return true; }), AutosaveFound::kDiscarded);
    EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeTmpName(file)));
    EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeLockName(file)));

    // firm.vdq-qm's copy has the same name as firm.vdq's: it is left for its own file.
    const auto other = Path("firm.vdq-qm");
    Put(other, "other books");
    ASSERT_TRUE(lifecycle::WriteAutosave(other, Books("other unsaved books")));
    ASSERT_EQ(lifecycle::MakeTmpName(other), lifecycle::MakeTmpName(file));
    // The check turns the copy down, so it is neither taken nor deleted.
    EXPECT_EQ(lifecycle::ExamineAutosave(file, false, [](const auto&) { return false; }), AutosaveFound::kNone);
    EXPECT_EQ(Get(lifecycle::MakeTmpName(file)), "other unsaved books");
    EXPECT_EQ(Get(file), "saved books");

    // A file held by another program keeps its copy: it belongs to the holder.
    EXPECT_EQ(lifecycle::ExamineAutosave(other, true, [](const auto&) { return true; }), AutosaveFound::kNone);
}

TEST_F(AutosaveTest, AFailedAutosaveKeepsItsMarkerSoTheCopyIsDiscardedLater)
{
    const auto file = Path("firm.vdq");
    Put(file, "saved books");
    const auto failing = [](plat::Archive& ar) {
        ar.Write("half", 4);
        // Four bytes are written before the throw, so a partial copy exists; WriteAutosave reports
        // false instead of letting the exception pass.
        throw std::runtime_error("disk full");
    };
    EXPECT_FALSE(lifecycle::WriteAutosave(file, failing));
    EXPECT_TRUE(std::filesystem::exists(lifecycle::MakeLockName(file)));
}

TEST_F(AutosaveTest, AnOlderCopyIsDiscardedAndAReadOnlyOpenNeverWritesTheFile)
{
    const auto file = Path("firm.vdq");
    Put(file, "saved books");
    ASSERT_TRUE(lifecycle::WriteAutosave(file, Books("old unsaved")));
    // Moves the copy's time well before the file's, so the copy counts as older.
    plat::SetLastWriteTime(lifecycle::MakeTmpName(file), plat::GetLastWriteTime(file) - 600000000);
    EXPECT_EQ(lifecycle::ExamineAutosave(file, false, [](const auto&) { return true; }), AutosaveFound::kDiscarded);

    ASSERT_TRUE(lifecycle::WriteAutosave(file, Books("unsaved books")));
    BooksFile holder = BooksFile::Open(file);
    // The second open of a held file comes back read-only.
    BooksFile reader = BooksFile::Open(file);
    ASSERT_TRUE(reader.IsReadOnly());
    // The takeover reports recovery, yet the file on disk keeps its saved text.
    EXPECT_EQ(lifecycle::TakeOverAutosave(reader, [](const auto&) { return true; }), IDS_BOOKS_RECOVERED);
    EXPECT_EQ(Get(file), "saved books");
}

}  // namespace
