/*
 * Runs the copying of a file's general attachments between the attachment folders of two
 * accounting files in a fresh temporary folder. Each test lists names in the one general set,
 * writes some of them into a folder, calls the import (from a named other file) or the fetch (from
 * the previous year's file), and checks which files arrive and what is reported. Copy failures go
 * through report_ into reports_, so a test can count them.
 */
#include "vizadu/fileformat/document/attachment_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A temporary folder with two accounting files of consecutive years and their attachment folders.
class AttachmentImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the test, and anything left from an earlier run is removed;
        // only the 2023 file starts with an attachment folder.
        root_ = fs::temp_directory_path() /
                ("attach_import_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Firme23.vdqatt");
        Write(root_ / "Firme23.vdq", "old");
        Write(root_ / "Firme24.vdq", "new");
        general_ = sets_.NewSet();
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void List(std::initializer_list<const char*> names)
    {
        // Names go into the general set's file list; whether the files exist is up to each test.
        for (const char* name : names) sets_.Find(general_)->fichiers.emplace_back(name);
    }
    std::string File(const char* year) const { return (root_ / (std::string("Firme") + year + ".vdq")).string(); }

    fs::path root_;
    CAttachmentSetMap sets_;
    std::uint32_t general_ = 0;
    std::vector<std::string> reports_;
    // Every failure message handed to the report callback is kept here in order.
    fileformat::AttachmentCopyReport report_ = [this](const std::string& m) { reports_.push_back(m); };
};

TEST_F(AttachmentImport, CopiesGeneralFilesThatStandInTheOtherFolder)
{
    Write(root_ / "Firme23.vdqatt" / "statuts.pdf", "statuts");
    Write(root_ / "Firme23.vdqatt" / "bail.pdf", "bail");
    // The source copy is read-only, yet the check below expects the copy in the 2024 folder to be
    // writable.
    fs::permissions(root_ / "Firme23.vdqatt" / "bail.pdf", fs::perms::owner_read);
    List({"statuts.pdf", "bail.pdf", "absent.pdf"});

    // The 2024 folder does not exist beforehand and is created by the import; the listed name with
    // no file behind it is skipped without a report.
    EXPECT_TRUE(fileformat::ImportGeneralAttachments(sets_, general_, File("24"), File("23"), false, report_));
    const fs::path own = root_ / "Firme24.vdqatt";
    EXPECT_EQ(Read(own / "statuts.pdf"), "statuts");
    EXPECT_EQ(Read(own / "bail.pdf"), "bail");
    EXPECT_NE(fs::status(own / "bail.pdf").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(own / "absent.pdf"));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AttachmentImport, NothingWithoutGeneralSetOrFiles)
{
    // Set id 0 means no general set: false. A set whose only file is missing copies nothing,
    // returns false and leaves no folder behind.
    EXPECT_FALSE(fileformat::ImportGeneralAttachments(sets_, 0, File("24"), File("23"), false, report_));
    List({"absent.pdf"});
    EXPECT_FALSE(fileformat::ImportGeneralAttachments(sets_, general_, File("24"), File("23"), false, report_));
    EXPECT_FALSE(fs::exists(root_ / "Firme24.vdqatt"));
}

TEST_F(AttachmentImport, FetchesOnlyMissingFilesFromThePreviousYear)
{
    fs::create_directories(root_ / "Firme24.vdqatt");
    Write(root_ / "Firme24.vdqatt" / "statuts.pdf", "own statuts");
    Write(root_ / "Firme23.vdqatt" / "statuts.pdf", "old statuts");
    Write(root_ / "Firme23.vdqatt" / "bilan.pdf", "bilan");
    List({"statuts.pdf", "bilan.pdf"});

    // The 2024 file fetches from the 2023 folder: statuts.pdf is already there and stays
    // untouched, only bilan.pdf is copied.
    EXPECT_TRUE(fileformat::FetchMissingGeneralAttachments(sets_, general_, File("24"), true, report_));
    EXPECT_EQ(Read(root_ / "Firme24.vdqatt" / "statuts.pdf"), "own statuts");
    EXPECT_EQ(Read(root_ / "Firme24.vdqatt" / "bilan.pdf"), "bilan");
    // Nothing left missing: nothing to do.
    EXPECT_FALSE(fileformat::FetchMissingGeneralAttachments(sets_, general_, File("24"), true, report_));
}

TEST_F(AttachmentImport, FetchNeedsThePreviousYearsFile)
{
    List({"bilan.pdf"});
    Write(root_ / "Firme25.vdq", "later");
    // For Firme23 the previous year's file would be Firme22, which does not exist; a later year's
    // file is no substitute.
    EXPECT_FALSE(fileformat::FetchMissingGeneralAttachments(sets_, general_, File("23"), false, report_));
    EXPECT_FALSE(fs::exists(root_ / "Firme23.vdqatt" / "bilan.pdf"));
}

TEST_F(AttachmentImport, FailedCopyIsReportedUnlessQuiet)
{
    List({"bilan.pdf"});
    for (const bool quiet : {true, false}) {
        reports_.clear();
        // bilan.pdf exists in neither folder, so the fetch fails both times, with one report when
        // not quiet and none when quiet.
        EXPECT_FALSE(fileformat::FetchMissingGeneralAttachments(sets_, general_, File("24"), quiet, report_));
        EXPECT_EQ(reports_.size(), quiet ? 0u : 1u);
    }
}

TEST_F(AttachmentImport, NamesLeavingTheFolderAreRefused)
{
    Write(root_ / "secret.txt", "secret");
    Write(root_ / "Firme23.vdqatt" / "ok.pdf", "ok");
    List({"../secret.txt", "sub/../../secret.txt", "/etc/hostname", "ok.pdf"});

    // The three names that climb out of the folder or are absolute are dropped, so the new folder
    // holds just ok.pdf.
    EXPECT_TRUE(fileformat::ImportGeneralAttachments(sets_, general_, File("24"), File("23"), false, report_));
    EXPECT_TRUE(fs::exists(root_ / "Firme24.vdqatt" / "ok.pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Firme24.vdqatt"), fs::directory_iterator()), 1);

    const struct {
        const char* name;
        bool safe;
    } cases[] = {{"facture.pdf", true}, {"2024/facture.pdf", true}, {"a..b.pdf", true},   {"", false},
                 {"..", false},         {"../x.pdf", false},        {"a/../../x", false}, {"/etc/passwd", false}};
    for (const auto& c : cases) EXPECT_EQ(fileformat::IsSafeAttachmentName(c.name), c.safe) << c.name;
}

TEST(AttachmentFolder, BesideTheFileWithoutItsExtension)
{
    EXPECT_EQ(fileformat::AttachmentFolder("/d/Firme 24.vdq"), fs::path("/d/Firme 24.vdqatt"));
    // The extension is replaced by .vdqatt whatever it was, so a .nmc file gets a .vdqatt folder
    // too.
    EXPECT_EQ(fileformat::AttachmentFolder("/d/Commune.nmc"), fs::path("/d/Commune.vdqatt"));
}

}  // namespace
