/*
 * Tests of the accounting writer that save into memory through WriteToMemory and read the bytes
 * back with ByteReader. A golden test pins a new document saved as version 102 byte for byte.
 * Table tests cover the header revision words, the merge record per version and the stored
 * presentation kind. Other tests check that anonymising drops personal text, that body blocks
 * reach the callback in order with one version, and that a kept tail closes the file. SaveToFile
 * must write the same bytes as memory and return 41228 when the target cannot be written.
 */
#include "vizadu/fileformat/writer/accounting_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using namespace fileformat;
using writertest::ByteReader;
using writertest::WriteToMemory;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each value is cut to its low byte, so the expectations below spell 16-bit words as little-endian
// byte pairs.
void Append(Bytes& b, std::initializer_list<int> values)
{
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
}
void AppendZeros(Bytes& b, std::size_t n) { b.insert(b.end(), n, 0); }
void AppendText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// Each test gets a fresh core opened with write access, destroyed again in TearDown.
class Writer : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
    }
    void TearDown() override { vedrin_vizadu_detruit(core); }
    Vizadu* core = nullptr;
};

// A new document saved as version 102: the header, pinned byte for byte, then the empty books.
TEST_F(Writer, NewDocumentAsVersion102GoldenBytes)
{
    VersionState versions;
    // Saving as 102 bypasses the need, yet result.need still reports the 86 that an empty document
    // needs.
    versions.saveAsVersionNumber = 102;
    SaveInput input;
    input.header.journalLines = {"1:Caisse"};
    input.header.texts = {{7, "abc"}};
    core->serialCounter = 5;
    SaveResult result;
    const Bytes bytes = WriteToMemory([&](plat::Archive& ar) { result = WriteToArchive(ar, core, versions, input); });

    Bytes expected;
    // Six little-endian words: major 8, minor 18, two zero words, generation 27 and a final 2 for
    // a document that is not municipal.
    Append(expected, {8, 0, 18, 0, 0, 0, 0, 0, 27, 0, 2, 0});
    Append(expected, {0, 0});           // merge number, second byte
    AppendZeros(expected, 260);         // parent path
    Append(expected, {0});              // merged flag
    // The merge marker as a 32-bit value, the one the header test reads with L() and compares to
    // kMergeMarker.
    Append(expected, {0x9E, 0xCF, 0x8A, 0x47});
    AppendZeros(expected, 756);         // merge data
    Append(expected, {9, 0});           // header layout
    Append(expected, {0xFF, 0xFF});     // no presentation shown
    Append(expected, {0, 0});           // extract account and key
    Append(expected, {0, 0});           // no model-entry texts
    Append(expected, {0, 0, 0, 0});     // two presentation option words
    Append(expected, {0});              // empty text
    Append(expected, {0, 0});           // last journal
    // Journal count word 1, length byte 8, then the eight characters of "1:Caisse".
    Append(expected, {1, 0, 8});
    AppendText(expected, "1:Caisse");
    // Text count word 1, key word 7, length byte 3, then "abc".
    Append(expected, {1, 0, 7, 0, 3});
    AppendText(expected, "abc");
    // The serial counter 5 set above follows the engine block marker word 2.
    Append(expected, {2, 0, 5, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0});  // engine block, no books
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(result.version, 102);
    EXPECT_EQ(versions.versionNumber, 102);
    EXPECT_EQ(result.need, 86);
    // No usage limit applies, so there is no lowest version below which the file cannot be
    // written.
    EXPECT_EQ(result.needBase, 0);
}

TEST(FileHeader, RevisionWordsAndMergeRecordByVersion)
{
    struct Row {
        const char* name;
        std::uint16_t version;
        bool municipal;
        std::vector<std::uint16_t> words;  // the first six words
        bool mergeRecord;
    };
    // The merge record appears from 90 on and not at 89 or 84. A municipal document ends the six
    // words with 1 instead of 2.
    const Row rows[] = {
        {"v102", 102, false, {8, 18, 0, 0, 27, 2}, true},
        {"v102_municipal", 102, true, {8, 18, 0, 0, 27, 1}, true},
        {"v90", 90, false, {8, 18, 0, 0, 16, 2}, true},
        {"v89", 89, false, {8, 18, 0, 0, 14, 2}, false},
        {"v84", 84, false, {4, 0, 0, 0, 10, 2}, false},
    };
    for (const Row& row : rows) {
        FileHeaderData data;
        data.municipal = row.municipal;
        data.merge.number = 3;
        data.merge.parentPath[0] = 'P';
        const Bytes bytes = WriteToMemory([&](plat::Archive& ar) { WriteFileHeader(ar, row.version, false, data, false); });
        ByteReader r(bytes);
        for (std::uint16_t w : row.words) EXPECT_EQ(r.W(), w) << row.name;
        if (row.mergeRecord) {
            EXPECT_EQ(r.B(), 3) << row.name;
            r.B();
            EXPECT_EQ(r.B(), 'P') << row.name;
            // Skips the 259 bytes of the path after 'P' and then the merged-flag byte.
            r.Skip(259 + 1);
            EXPECT_EQ(r.L(), kMergeMarker) << row.name;
            r.Skip(756);
        }
        EXPECT_EQ(r.W(), kHeaderLayout) << row.name;
    }
}

TEST(FileHeader, PresentationKindAndAnonymisedModelTexts)
{
    struct Row {
        std::int32_t kind;
        std::uint16_t stored;
    };
    // 24 is stored as 14, and 22 and 20 as 0; every other kind is stored unchanged.
    const Row rows[] = {{24, 14}, {22, 0}, {20, 0}, {19, 19}, {4, 4}, {0, 0}};
    for (const Row& row : rows) EXPECT_EQ(HeaderPresentationKind(row.kind), row.stored) << row.kind;

    FileHeaderData data;
    data.modelTexts = {"Loyer M. Rey", "Salaire"};
    data.compteExtrait = "1000";
    for (bool anonymise : {false, true}) {
        const Bytes bytes = WriteToMemory([&](plat::Archive& ar) { WriteFileHeader(ar, 89, false, data, anonymise); });
        // Starts after the six words, the header layout word and the presentation kind word, since
        // version 89 writes no merge record.
        ByteReader r(bytes, 12 + 2 + 2);
        EXPECT_EQ(r.S(), "1000");
        EXPECT_EQ(r.S(), "");
        const std::uint16_t count = r.W();
        // The anonymised header writes a model-text count of 0 and none of the texts.
        EXPECT_EQ(count, anonymise ? 0 : 2);
        if (!anonymise) {
            EXPECT_EQ(r.S(), "Loyer M. Rey");
        }
    }
}

TEST_F(Writer, BlocksInOrderThenBooksThenKeptTail)
{
    VersionState versions;
    SaveInput input;
    std::vector<int> order;
    std::vector<std::uint16_t> versionsSeen;
    input.bodyBlocks = [&](plat::Archive& ar, int block, std::uint16_t version) {
        order.push_back(block);
        versionsSeen.push_back(version);
        ar.WriteByte(static_cast<std::uint8_t>(block));
    };
    input.keptTail = {0xDE, 0xAD, 0xBE, 0xEF};
    input.features.journalCount = 40;
    const Bytes bytes = WriteToMemory([&](plat::Archive& ar) { WriteToArchive(ar, core, versions, input); });

    std::vector<int> expectedOrder;
    // 48 blocks, 1 to 49 without 44.
    for (int b = 1; b <= 49; ++b)
        if (b != 44) expectedOrder.push_back(b);
    EXPECT_EQ(order, expectedOrder);
    // 40 journals meet the rule "more than 32 journals", so every block is written at 89.
    EXPECT_EQ(versionsSeen, std::vector<std::uint16_t>(48, 89));  // 33 journals and more need 89
    EXPECT_EQ(versions.versionNumber, 89);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), input.keptTail);
    // The engine block follows the last body block (49) directly: marker 2, serial, accounts marker.
    const Bytes engine = {49, 2, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), engine.begin(), engine.end()), bytes.end());
}

TEST_F(Writer, SaveToFileWritesTheSameBytesAndReportsAFullDisk)
{
    VersionState versions;
    SaveInput input;
    // 3000 texts of 200 characters, about 600,000 bytes, so the file write has to span several
    // buffers.
    input.header.modelTexts = std::vector<std::string>(3000, std::string(200, 'm'));  // beyond one buffer
    auto write = [&](plat::Archive& ar) { WriteToArchive(ar, core, versions, input); };

    const auto path = std::filesystem::temp_directory_path() / "writer_save_test.vdq";
    ASSERT_EQ(SaveToFile(path, write), 0);
    std::ifstream in(path, std::ios::binary);
    const Bytes onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(onDisk, WriteToMemory(write));
    std::filesystem::remove(path);

    // Where /dev/full exists, every write to it fails as a full disk, so the save must return
    // 41228 and give a cause.
    if (std::filesystem::exists("/dev/full")) {
        std::string cause;
        EXPECT_EQ(SaveToFile("/dev/full", write, &cause), 41228);
        EXPECT_FALSE(cause.empty());
    }
    // A folder that does not exist fails with the same code.
    EXPECT_EQ(SaveToFile("/nonexistent-folder/x.vdq", write), 41228);
}

}  // namespace

namespace {

TEST(WriterAnonymisedCopy, HeaderAndBooksCarryNoPersonalText)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    ASSERT_NE(core, nullptr);
    writertest::AddAccount(core, "1000", "Caisse Rey");
    writertest::AddAccount(core, "3000", "Ventes Rey");
    writertest::Post(core, writertest::MakeEntry(45000, "Loyer Rey", 150000));
    for (bool anonymise : {false, true}) {
        VersionState versions;
        SaveInput input;
        input.anonymise = anonymise;
        input.header.modelTexts = {"Modele Rey"};
        const Bytes bytes = WriteToMemory([&](plat::Archive& ar) { WriteToArchive(ar, core, versions, input); });
        const std::string text(bytes.begin(), bytes.end());
        // The surname in the account titles, entry text and model text must be absent only from
        // the anonymised copy.
        EXPECT_EQ(text.find("Rey") == std::string::npos, anonymise) << anonymise;
        // An anonymised account title becomes "Compte" plus its number, preceded by its length
        // byte 11.
        EXPECT_EQ(text.find("\x0b" "Compte 1000") != std::string::npos, anonymise) << anonymise;
    }
    vedrin_vizadu_detruit(core);
}

}  // namespace
