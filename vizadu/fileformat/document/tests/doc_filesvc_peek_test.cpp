/*
 * Checks PeekAccountingFile, which reads an accounting file's header and settings blocks without
 * reading its books, and RelativePathTo. Test files are written in memory by WriteToArchive at
 * version 102 with a merge header. WriteBlock supplies the body blocks, and Blocks() supplies a
 * reader for them that fills a CVedrinDoc. Store puts the bytes in a temporary folder per test,
 * which TearDown removes. The peek fills a PeekInfo and returns false, with an empty title, when
 * the file cannot be read.
 */
#include "vizadu/fileformat/document/doc_filesvc_peek.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/document/doc_serialize.h"

namespace {

constexpr std::uint16_t kVersion = 102;
constexpr int kTitleBlock = 2;

// Body blocks of the test files: block 1 starts with the version, block 2 holds the title, the
// VAT-codes flag and the accounting year; every other block is empty.
void WriteBlock(plat::Archive& ar, int block, std::uint16_t version)
{
    // Block 1 must start with the version word, which the reader stores in ReadState::version.
    if (block == 1) ar.WriteWord(version);
    if (block == kTitleBlock) {
        ar.WriteString("Garage du Lac");
        ar.WriteDword(OptionsFichier::kTVACodes);
        ar.WriteDword(46022);
        ar.WriteDword(46386);
        // This value becomes the first word of the file identity; the reader fixes the other three
        // words at 2, 3 and 4.
        ar.WriteDword(0xC0FFEE);
        ar.WriteDword(4);
    }
}

// The factory builds one reader per document. The reader reads fields in exactly WriteBlock's
// order, so any change to one must be mirrored in the other.
DocBlockReaderFactory Blocks()
{
    return [](CVedrinDoc& doc) -> fileformat::BodyBlockReader {
        return [&doc](plat::Archive& ar, int block, fileformat::ReadState& state) {
            if (block == 1) state.version = ar.ReadWord();
            if (block == kTitleBlock) {
                doc.Options().titre = ar.ReadString();
                doc.Options().options = ar.ReadDword();
                doc.Options().dateMin = static_cast<std::int32_t>(ar.ReadDword());
                doc.Options().dateMax = static_cast<std::int32_t>(ar.ReadDword());
                doc.Reglages().fichier.guid = {ar.ReadDword(), 2, 3, 4};
                doc.Reglages().compteurs.nombreComptes = static_cast<std::int32_t>(ar.ReadDword());
            }
        };
    };
}

class PeekFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the random seed and the test name, so tests do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("peek-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::uint8_t> Bytes()
    {
        readertest::CorePtr books = readertest::BuildModel();
        fileformat::VersionState versions;
        versions.saveAsVersionNumber = kVersion;
        fileformat::SaveInput input;
        // The merge header is given number 3 and a parent path starting with 'P', so the peek can
        // be checked for copying it.
        input.header.merge.number = 3;
        input.header.merge.parentPath[0] = 'P';
        input.bodyBlocks = WriteBlock;
        return writertest::WriteToMemory(
            [&](plat::Archive& ar) { fileformat::WriteToArchive(ar, books.get(), versions, input); });
    }
    std::string Store(const std::vector<std::uint8_t>& bytes, const char* name)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(PeekFile, ReadsTheSettingsOfAnotherFileWithoutItsBooks)
{
    std::vector<std::uint8_t> bytes = Bytes();
    // The books are cut short: reading the whole file fails, the look into it does not.
    bytes.resize(bytes.size() - 200);
    {
        plat::MemFile file(bytes);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::ReadInput input;
        CVedrinDoc scratch;
        input.bodyBlocks = Blocks()(scratch);
        fileformat::ReadResult full;
        EXPECT_THROW(fileformat::ReadFromArchive(ar, input, full), plat::ArchiveException);
    }
    PeekInfo info;
    ASSERT_TRUE(PeekAccountingFile(Store(bytes, "cut.vzd"), info, Blocks()));
    EXPECT_EQ(info.titre, "Garage du Lac");
    // The written options include kTVACodes, so the file is not reported as lacking VAT codes.
    EXPECT_FALSE(info.sansCodesTVA);
    EXPECT_EQ(info.dateMin, 46022);
    EXPECT_EQ(info.dateMax, 46386);
    EXPECT_EQ(info.identite, (std::array<std::uint32_t, 4>{0xC0FFEE, 2, 3, 4}));
    EXPECT_EQ(info.nbComptes, 4);
    // The major and minor numbers are the ones the peek reports for kVersion.
    EXPECT_EQ(info.version, kVersion);
    EXPECT_EQ(info.versionMajeure, 8);
    EXPECT_EQ(info.versionMineure, 18);
    EXPECT_EQ(info.fusion.number, 3);
    EXPECT_EQ(info.fusion.parentPath[0], 'P');
    EXPECT_EQ(info.nbFusions, 0);
}

TEST_F(PeekFile, DocumentSavedByTheProgram)
{
    // Without a factory the program's own block serializers read the look.
    CVedrinDoc doc;
    readertest::CorePtr books = readertest::BuildModel();
    // The document takes the released core.
    doc.SetVizadu(books.release());
    doc.Options().titre = "Menuiserie Favre";
    doc.Options().options |= OptionsFichier::kTVACodes;
    doc.Reglages().fichier.guid = {7, 8, 9, 10};
    // Three plan languages: French, one of the user's own, English; the third is current.
    DocLangues& langues = doc.Blocs().langues;
    langues.nombre = 3;
    langues.courante = 2;
    langues.entrees[1] = {"Rumantsch", 1, -1};
    langues.entrees[2] = {"", 1, 2};
    fileformat::DocRoad road;
    const std::vector<std::uint8_t> bytes = writertest::WriteToMemory([&](plat::Archive& ar) {
        EXPECT_EQ(fileformat::Serialize(doc, ar, road).decision.message.id, 0);
    });
    PeekInfo info;
    ASSERT_TRUE(PeekAccountingFile(Store(bytes, "favre.vzd"), info));
    EXPECT_EQ(info.titre, "Menuiserie Favre");
    EXPECT_FALSE(info.sansCodesTVA);
    EXPECT_EQ(info.identite, (std::array<std::uint32_t, 4>{7, 8, 9, 10}));
    EXPECT_TRUE(info.plusieursLangues);
    EXPECT_EQ(info.langueCourante, 2);
    // Slots 0 and 2 are standard languages; slot 1, which has its own name, is left out.
    EXPECT_EQ(info.languesStandard, (std::vector<int>{0, 2}));
}

TEST_F(PeekFile, FailuresLeaveAnEmptyTitle)
{
    // Changing one byte of the header must make the peek fail.
    std::vector<std::uint8_t> damaged = Bytes();
    damaged[4] = 1;  // third header word
    const std::vector<std::uint8_t> whole = Bytes();
    // The first 12 bytes hold only part of the file, so reading stops inside the header.
    const std::vector<std::uint8_t> headerOnly(whole.begin(), whole.begin() + 12);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing_file", (folder / "none.vzd").string()},
        {"damaged_header", Store(damaged, "damaged.vzd")},
        {"ends_in_the_header", Store(headerOnly, "short.vzd")},
        {"a_folder", folder.string()},
    };
    for (const auto& c : cases) {
        PeekInfo info;
        // A title set before the call must be cleared on every failure, including for a missing
        // file and a folder path.
        info.titre = "left over";
        EXPECT_FALSE(PeekAccountingFile(c.path, info, Blocks())) << c.name;
        EXPECT_EQ(info.titre, "") << c.name;
    }
}

TEST(RelativePath, BetweenTwoFiles)
{
    const struct {
        const char* name;
        const char* target;
        const char* base;
        const char* relative;
    } cases[] = {
        {"same_folder", "/data/compta/a.vzd", "/data/compta/b.vzd", "a.vzd"},
        {"sub_folder", "/data/compta/2025/a.vzd", "/data/compta/b.vzd", "2025/a.vzd"},
        {"parent_folder", "/data/a.vzd", "/data/compta/b.vzd", "../a.vzd"},
        {"sibling_folder", "/data/x/a.vzd", "/data/y/b.vzd", "../x/a.vzd"},
        {"backslashes", "C:\\Compta\\Filiale\\a.vzd", "C:\\Compta\\b.vzd", "Filiale/a.vzd"},
        {"drive_letter_case", "c:\\Compta\\a.vzd", "C:\\Compta\\b.vzd", "a.vzd"},
        {"other_drive", "D:\\Compta\\a.vzd", "C:\\Compta\\b.vzd", ""},
        {"relative_against_absolute", "compta/a.vzd", "/data/b.vzd", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RelativePathTo(c.target, c.base), c.relative) << c.name;
}

}  // namespace
