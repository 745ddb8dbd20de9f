/*
 * Tests ReadFromArchive against files made in memory by WriteToArchive. The body blocks are
 * written as their own numbers, with the version word first in block 1, and the matching reader
 * records every number so Read can compare the order with BodyBlockOrder. Single header words are
 * patched to check refusals, newer files and the routing of old municipal files. A file cut short
 * must still leave its counts and books.
 */
#include "vizadu/fileformat/reader/accounting_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"

using fileformat::ReadInput;
using fileformat::ReadResult;
using writertest::WriteToMemory;

namespace {

// Every field gets a non-default value so its read-back is visible; the merge number only survives
// from version 90 on.
fileformat::FileHeaderData SampleHeader()
{
    fileformat::FileHeaderData h;
    h.presentationKind = 7;
    h.compteExtrait = "1000";
    h.modelTexts = {"Loyer", "Salaire"};
    h.presentationFlags = 0x12;
    h.balanceFlags = 0x34;
    h.lastJournal = 3;
    h.journalLines = {"1:Caisse", "3:Banque"};
    h.texts = {{40445, "Report"}, {40640, "TVA"}};
    h.merge.number = 2;
    h.merge.parentPath[0] = 'P';
    return h;
}

// Body blocks of a test file: block 1 starts with the version word, every block then holds its number.
fileformat::BodyBlockWriter BlockWriter()
{
    // Block 1 carries the version first, so the reader can fill state.version before the later
    // blocks.
    return [](plat::Archive& ar, int block, std::uint16_t version) {
        if (block == 1) ar.WriteWord(version);
        ar.WriteWord(static_cast<std::uint16_t>(block));
    };
}

fileformat::BodyBlockReader BlockReader(std::vector<int>* seen)
{
    // Each block must hold its own number; the recorded order is checked by Read once the books
    // exist.
    return [seen](plat::Archive& ar, int block, fileformat::ReadState& state) {
        if (block == 1) state.version = ar.ReadWord();
        seen->push_back(ar.ReadWord());
        EXPECT_EQ(seen->back(), block);
    };
}

// The tail stands for bytes kept after the books; they are written back unchanged.
std::vector<std::uint8_t> WriteFile(Vizadu* core, std::uint16_t version, const std::vector<std::uint8_t>& tail = {})
{
    fileformat::VersionState versions;
    versions.saveAsVersionNumber = version;
    fileformat::SaveInput input;
    input.header = SampleHeader();
    input.bodyBlocks = BlockWriter();
    input.keptTail = tail;
    return WriteToMemory([&](plat::Archive& ar) { fileformat::WriteToArchive(ar, core, versions, input); });
}

// Reads bytes; the cause of the archive exception, 0 when the reading went through.
int Read(const std::vector<std::uint8_t>& bytes, ReadResult& result, ReadInput input = {})
{
    std::vector<int> seen;
    // Installs the recording reader only when the caller gave none.
    if (!input.bodyBlocks) input.bodyBlocks = BlockReader(&seen);
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    try {
        fileformat::ReadFromArchive(ar, input, result);
    } catch (const plat::ArchiveException& e) {
        return e.Cause();
    }
    // A refused header leaves no core and reads no blocks, so the order is only checked when books
    // were read.
    if (result.core) {
        EXPECT_EQ(seen, fileformat::BodyBlockOrder());
    }
    return 0;
}

// Stores the word low byte first; header word n starts at byte 2n, which is why HeaderCase words
// are doubled.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t w)
{
    bytes[at] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

}  // namespace

// Header, body blocks, books and the bytes after them read back, and a second save gives the same file.
TEST(AccountingReader, WrittenFileReadsBackAndSavesTheSameBytes)
{
    readertest::CorePtr model = readertest::BuildModel();
    const std::vector<std::uint8_t> tail = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2};
    // Each version frames the books by its own rules, from the oldest to the newest case.
    for (std::uint16_t v : {70, 86, 90, 96, 102}) {
        SCOPED_TRACE(v);
        const auto first = WriteFile(model.get(), v, tail);
        ReadResult r;
        ASSERT_EQ(Read(first, r), 0);
        EXPECT_TRUE(r.endReached);
        EXPECT_EQ(r.state.version, v);  // the file's version, whatever a new document would write
        EXPECT_EQ(r.keptTail, tail);
        const auto h = SampleHeader();
        EXPECT_EQ(r.header.compteExtrait, h.compteExtrait);
        EXPECT_EQ(r.header.modelTexts, h.modelTexts);
        EXPECT_EQ(r.header.journalLines, h.journalLines);
        EXPECT_EQ(r.header.texts, h.texts);
        EXPECT_EQ(r.header.lastJournal, 3);
        EXPECT_EQ(r.header.merge.number, v >= 90 ? 2 : 0);
        ASSERT_NE(r.core, nullptr);
        if (v >= 96) {  // older formats drop fields on writing; those files still read back to themselves
            EXPECT_EQ(ComputeVizaduDigest(r.core.get()), ComputeVizaduDigest(model.get()));
        }
        // -1 from FirstDifference means the second save gave the very same bytes.
        EXPECT_EQ(readertest::FirstDifference(WriteFile(r.core.get(), v, r.keptTail), first), -1);
    }
}

// Without body blocks (an engine exchange file) the generation of the header frames the books.
TEST(AccountingReader, FileWithoutBodyBlocksTakesItsVersionFromTheGeneration)
{
    // Generations map onto versions: 4 gives 70, 12 gives 85 and 27 gives 101.
    EXPECT_EQ(fileformat::VersionOfGeneration(27), 101);  // any version from 97 on frames the books alike
    EXPECT_EQ(fileformat::VersionOfGeneration(12), 85);
    EXPECT_EQ(fileformat::VersionOfGeneration(4), 70);
    readertest::CorePtr model = readertest::BuildModel();
    fileformat::VersionState versions;
    versions.saveAsVersionNumber = 88;
    fileformat::SaveInput input;
    const auto bytes = WriteToMemory([&](plat::Archive& ar) { fileformat::WriteToArchive(ar, model.get(), versions, input); });
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    ReadResult r;
    fileformat::ReadFromArchive(ar, {}, r);
    EXPECT_EQ(r.state.version, 88);
    // BuildModel holds 9 entries, so every entry was read back with the version 88 framing.
    EXPECT_EQ(r.counts.entriesRead, 9u);
}

struct HeaderCase {
    const char* name;
    std::size_t word;  // index of the header word changed
    std::uint16_t value;
    bool municipal;
    int cause;
};

TEST(AccountingReader, HeaderChecks)
{
    readertest::CorePtr model = readertest::BuildModel();
    const auto good = WriteFile(model.get(), 102);
    // Cause 101 marks a refused header and 100 a newer file, since a generation above 27 is
    // unknown; 0 means the read went through.
    const HeaderCase cases[] = {
        {"third word not 0", 2, 1, false, 101},
        {"fourth word 1 outside the municipal mode", 3, 1, false, 101},
        {"fourth word 1 in the municipal mode", 3, 1, true, 0},
        {"fourth word 2 in the municipal mode", 3, 2, true, 101},
        {"major revision 9", 0, 9, false, 101},
        {"major revision 0", 0, 0, false, 101},
        {"minor revision 21", 1, 21, false, 101},
        {"generation 28", 4, 28, false, 100},
        {"generation 27", 4, 27, false, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = good;
        PutWord(bytes, c.word * 2, c.value);
        ReadInput input;
        input.municipal = c.municipal;
        ReadResult r;
        EXPECT_EQ(Read(bytes, r, input), c.cause);
        // Any nonzero cause sets refusal to 1, and only cause 100 also marks the file as newer.
        EXPECT_EQ(r.refusal, c.cause == 0 ? 0 : 1);
        EXPECT_EQ(r.newer, c.cause == 100);
        EXPECT_EQ(r.core == nullptr, c.cause != 0) << "books read after a refused header";
    }
}

TEST(AccountingReader, NewerFileInSettingsOnlyReadAsksForTheFallback)
{
    readertest::CorePtr model = readertest::BuildModel();
    auto bytes = WriteFile(model.get(), 102);
    // Byte 8 is header word 4, the generation, and 28 is one past the newest known.
    PutWord(bytes, 8, 28);
    ReadInput input;
    input.settingsOnly = true;
    ReadResult r;
    // With settings only, a newer file asks for the fallback instead of being flagged as newer.
    EXPECT_EQ(Read(bytes, r, input), 100);
    EXPECT_TRUE(r.fallbackRequest);
    EXPECT_FALSE(r.newer);
}

// Old municipal files go to their own reader; 5.05 and newer, or the bypass, are read here.
TEST(AccountingReader, OldMunicipalFilesGoToTheOldArchiveReader)
{
    readertest::CorePtr model = readertest::BuildModel();
    const auto good = WriteFile(model.get(), 102);
    struct Case { const char* name; std::uint16_t major, minor; bool bypass; bool old; };
    // Only 5.04 without the bypass goes to the old reader; 5.05 and the bypassed 5.04 are read
    // here.
    const Case cases[] = {{"5.04", 5, 4, false, true}, {"5.05", 5, 5, false, false}, {"5.04 bypassed", 5, 4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = good;
        PutWord(bytes, 0, c.major);
        PutWord(bytes, 2, c.minor);
        bool oldReaderRan = false;
        ReadInput input;
        input.municipal = true;
        input.oldFormatBypass = c.bypass;
        input.oldArchive = [&](plat::Archive&, fileformat::ReadState& s) {
            oldReaderRan = true;
            s.version = 60;
        };
        ReadResult r;
        EXPECT_EQ(Read(bytes, r, input), 0);
        EXPECT_EQ(oldReaderRan, c.old);
        // The old reader creates no books here, so the core stays null exactly when it ran.
        EXPECT_EQ(r.core == nullptr, c.old);
    }
}

// The end of the file inside the books is damage, with the counts of what was read.
TEST(AccountingReader, CutFileKeepsItsCountsAndBooks)
{
    readertest::CorePtr model = readertest::BuildModel();
    auto bytes = WriteFile(model.get(), 102);
    // Dropping the last 100 bytes cuts the books, leaving 8 of the 9 entries readable.
    bytes.resize(bytes.size() - 100);
    ReadResult r;
    EXPECT_EQ(Read(bytes, r), plat::ArchiveException::kEndOfFile);
    EXPECT_FALSE(r.endReached);
    EXPECT_EQ(r.counts.entriesAnnounced, 9u);
    EXPECT_EQ(r.counts.entriesRead, 8u);
    EXPECT_NE(r.core, nullptr);
}
