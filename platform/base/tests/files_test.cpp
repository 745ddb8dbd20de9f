/*
 * Tests the file helpers in a scratch folder that ScratchFolderTest provides along with Put and
 * Slurp. It covers wildcard listing of a folder and its subfolders, and copy, move and delete,
 * which report failures as std::error_code values. It also covers free-space and writability
 * checks, the read-only flag, and last-write times in file-time units.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/tests/scratch_folder.h"

namespace plat {
namespace {

class Files : public ScratchFolderTest {
protected:
    // Reduces a listing to its names so whole listings, order included, can be compared.
    static std::vector<std::string> Names(const std::vector<FileEntry>& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(e.name);
        return names;
    }
};

TEST_F(Files, ListingWithWildcards) {
    for (const char* name : {"a.vdq", "B.VDQ", "a.vdqec1", "Autosav1.bak", "noext", ".hidden", "Sub/inner.vdq"}) {
        Put(name, "12345");
    }
    const struct {
        const char* name;
        const char* pattern;
        ListKind kind;
        std::vector<std::string> expected;
    } rows[] = {
        {"everything", "*.*", ListKind::kBoth, {".hidden", "Autosav1.bak", "B.VDQ", "Sub", "a.vdq", "a.vdqec1", "noext"}},
        {"files_only", "*", ListKind::kFiles, {".hidden", "Autosav1.bak", "B.VDQ", "a.vdq", "a.vdqec1", "noext"}},
        {"folders_only", "*", ListKind::kFolders, {"Sub"}},
        {"extension_any_case", "*.vdq", ListKind::kBoth, {"B.VDQ", "a.vdq"}},
        {"companion_files", "*.*ec?", ListKind::kFiles, {"a.vdqec1"}},
        {"prefix", "autosav*.bak", ListKind::kFiles, {"Autosav1.bak"}},
        {"no_extension", "*.", ListKind::kFiles, {"noext"}},
    };
    // Matching is case-insensitive and covers the whole name, so "*.vdq" skips a.vdqec1, while
    // "*.*" also matches names without a dot. Names come back sorted bytewise, with the dot and
    // capitals before lowercase.
    for (const auto& row : rows) EXPECT_EQ(Names(ListFolder(dir_, row.pattern, row.kind)), row.expected) << row.name;

    const auto entries = ListFolder(dir_, ".hidden");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_TRUE(entries[0].hidden);
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_EQ(entries[0].lastWrite, GetLastWriteTime(dir_ / ".hidden"));

    // A recursive listing names each entry by its path relative to the folder.
    EXPECT_EQ(Names(ListFolderRecursive(dir_, "*.vdq")), (std::vector<std::string>{"B.VDQ", "Sub/inner.vdq", "a.vdq"}));
    std::error_code error;
    EXPECT_TRUE(ListFolder(dir_ / "missing", "*", ListKind::kBoth, &error).empty());
    EXPECT_TRUE(error);
}

TEST_F(Files, CopyMoveDeleteReportResults) {
    const auto source = Put("source.vdq", "new");
    const auto target = Put("target.vdq", "old");
    const std::int64_t stamp = FileTimeFromTime(1700000000) + 1234567;
    SetLastWriteTime(source, stamp);

    // When CopyFileTo's third argument is true, an existing target is refused; when MoveFileTo's
    // third argument is true, replacing one is allowed. A false error_code means success.
    EXPECT_EQ(CopyFileTo(source, target, true), std::errc::file_exists);
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_FALSE(CopyFileTo(source, target, false));
    EXPECT_EQ(Slurp(target), "new");
    // The copy keeps the source's last-write time down to the unit, including the 1234567 units
    // below a second.
    EXPECT_EQ(GetLastWriteTime(target), stamp);
    EXPECT_EQ(CopyFileTo(dir_ / "missing", dir_ / "x", false), std::errc::no_such_file_or_directory);

    const auto other = Put("other.vdq", "other");
    EXPECT_EQ(MoveFileTo(other, target, false), std::errc::file_exists);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_FALSE(MoveFileTo(other, target, true));
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(Slurp(target), "other");

    EXPECT_FALSE(DeleteFileRetrying(target, 3, std::chrono::milliseconds(1)));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(DeleteFileRetrying(target, 3, std::chrono::milliseconds(1)), std::errc::no_such_file_or_directory);
}

TEST_F(Files, VolumeAndAttributeQueries) {
    const std::uint32_t kib = FreeSpaceKiB(dir_);
    EXPECT_GT(kib, 0u);
    // The KiB count must fit in a signed 32-bit value, and the MiB count may not exceed it.
    EXPECT_LE(kib, 0x7FFFFFFFu);
    EXPECT_LE(FreeSpaceMiB(dir_), kib);
    EXPECT_THROW(FreeSpaceKiB(dir_ / "missing"), SystemError);

    EXPECT_TRUE(IsFolderWritable(dir_));
    EXPECT_FALSE(IsFolderWritable(dir_ / "missing"));
    EXPECT_FALSE(IsFolderWritable("/proc"));
    // No file has been put here yet, so an empty listing shows that the writability probe removed
    // whatever it made.
    EXPECT_TRUE(ListFolder(dir_, "*").empty());  // the probe left nothing behind

    const auto file = Put("ro.vdq", "x");
    EXPECT_FALSE(IsReadOnly(file));
    SetReadOnly(file, true);
    EXPECT_TRUE(IsReadOnly(file));
    // Read-only here means no write bit is set for owner, group or others.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all &
                  (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                   std::filesystem::perms::others_write),
              std::filesystem::perms::none);
    SetReadOnly(file, false);
    EXPECT_FALSE(IsReadOnly(file));

    const std::int64_t before1970 = FileTimeFromTime(-86400) + 5;
    // A time before 1970, even with a few sub-second units, survives a set and a get.
    SetLastWriteTime(file, before1970);
    EXPECT_EQ(GetLastWriteTime(file), before1970);
}

}  // namespace
}  // namespace plat
