/*
 * Checks the archive layer directly: which entry names count as safe, a byte-exact round trip of a
 * folder's files, and how a restore treats entries that a foreign zip writer placed outside the
 * folder or an archive cut short. Each test works in its own mkdtemp folder, which is removed with
 * its contents afterwards.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "libquessa/selvaro/selvaro_archive.h"

namespace {

class SelvaroArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills the trailing XXXXXX in place, hence the writable pattern string whose data
        // it changes.
        std::string pattern = (std::filesystem::temp_directory_path() / "vedrin-selvaro-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static void Put(const std::filesystem::path& path, const std::string& text)
    {
        // Missing parent folders are created, so nested paths such as src/firm.vdqatt/1 can be set
        // up in one call.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // An archive as another program may make it, with whatever entry names.
    void MakeForeignArchive(const std::filesystem::path& archive, const std::vector<std::string>& names)
    {
        // minizip stores each name exactly as given, which is how names that climb out or are
        // absolute get into the archive; each entry's content is its own name.
        zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto& name : names) {
            ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9),
                      ZIP_OK);
            zipWriteInFileInZip(zip, name.data(), static_cast<unsigned>(name.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    std::filesystem::path dir_;
};

TEST_F(SelvaroArchiveTest, EntryNames)
{
    // "a..b.txt" shows that ".." is refused only as a whole path part.
    for (const char* safe : {"firm.vdq", "firm.vdqatt/2026/facture.pdf", "a..b.txt"})
        EXPECT_TRUE(selvaro::IsSafeEntryName(safe)) << safe;
    // The cases are the empty name, an absolute path, a climb at the start and in the middle,
    // drive forms with and without a backslash, a network path and a backslash climb.
    for (const char* unsafe : {"", "/etc/passwd", "../firm.vdq", "att/../../x", "C:\\x", "C:x", "\\\\srv\\x", "a\\..\\b"})
        EXPECT_FALSE(selvaro::IsSafeEntryName(unsafe)) << unsafe;
}

TEST_F(SelvaroArchiveTest, AnArchiveRestoresByteExactInItsFolder)
{
    std::string books;
    // 70000 bytes cycling through 0 to 252: more than 64 KiB and mostly unprintable, so any
    // truncation or text handling would show in the comparison.
    for (int i = 0; i < 70000; ++i) books += static_cast<char>(i % 253);
    Put(dir_ / "src/firm.vdq", books);
    Put(dir_ / "src/firm.vdqatt/1/facture.pdf", "pdf");
    const auto archive = dir_ / "firm.xc1";
    ASSERT_TRUE(selvaro::WriteArchive(archive, dir_ / "src", {"firm.vdq", "firm.vdqatt/1/facture.pdf"}));
    // A list with an unsafe name must fail without touching the archive written just above.
    EXPECT_FALSE(selvaro::WriteArchive(archive, dir_ / "src", {"../outside"})) << "no unsafe name goes in";
    EXPECT_TRUE(std::filesystem::exists(archive)) << "a failed archive leaves the earlier one";

    const auto report = selvaro::RestoreArchive(archive, dir_ / "dst");
    EXPECT_FALSE(report.damaged);
    EXPECT_EQ(report.restored.size(), 2u);
    EXPECT_EQ(Get(dir_ / "dst/firm.vdq"), books);
    EXPECT_EQ(Get(dir_ / "dst/firm.vdqatt/1/facture.pdf"), "pdf");
}

TEST_F(SelvaroArchiveTest, EntriesLeavingTheFolderAreRefusedAndADamagedArchiveIsReported)
{
    const auto archive = dir_ / "foreign.ck1";
    const auto outside = dir_ / "outside.txt";
    const auto absolute = (dir_ / "absolute.txt").string();
    MakeForeignArchive(archive, {"ok.txt", "../outside.txt", absolute});
    const auto report = selvaro::RestoreArchive(archive, dir_ / "dst");
    // Both lists keep the archive's entry order, and neither the climbing entry nor the absolute
    // one may appear anywhere on disk.
    EXPECT_EQ(report.restored, std::vector<std::string>{"ok.txt"});
    EXPECT_EQ(report.refused, (std::vector<std::string>{"../outside.txt", absolute}));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(absolute));

    const std::string whole = Get(archive);
    // Keeping half the bytes drops the zip central directory at the end of the file, so the
    // archive cannot be read through.
    Put(dir_ / "cut.ck1", whole.substr(0, whole.size() / 2));
    EXPECT_TRUE(selvaro::RestoreArchive(dir_ / "cut.ck1", dir_ / "dst2").damaged);
}

}  // namespace
