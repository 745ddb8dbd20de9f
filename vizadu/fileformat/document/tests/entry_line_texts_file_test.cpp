// The texts the entry line keeps with the books: the entry texts carried over from the previous year
// (block 16) and the discount texts (the second text list of block 6), saved from the document and
// read back into it; an anonymised copy drops the carried-over texts, and a count beyond the texts the
// block holds reads only those.
#include <gtest/gtest.h>

#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

namespace {

class EntryLineTextsFile : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
    }
    std::vector<std::uint8_t> Save(std::uint16_t version, bool anonymise = false)
    {
        return writertest::WriteToMemory([&](plat::Archive& ar) {
            fileformat::SaveInput input = fileformat::BuildSaveInput(doc, fileformat::StandardDocBlocks(), anonymise);
            fileformat::VersionState versions;
            versions.saveAsVersionNumber = version;
            EXPECT_EQ(fileformat::WriteToArchive(ar, doc.GetVizadu(), versions, input).version, version);
        });
    }
    static void Open(CVedrinDoc& read, const std::vector<std::uint8_t>& bytes)
    {
        fileformat::DocRoad road;
        ASSERT_EQ(docfiletest::Open(read, bytes, road).decision.outcome, fileformat::LoadOutcome::kLoaded);
    }
    static std::set<std::string>& Kept(CVedrinDoc& d) { return d.EntryRoad().Completion().TextesGardes(); }
};

TEST_F(EntryLineTextsFile, PreviousYearTextsAndDiscountTextsSurviveASaveAndAnOpen)
{
    Kept(doc) = {"Loyer janvier", "Cotisation AVS", "Frais de port \xE9t\xE9"};
    doc.Blocs().reglages.textes2 = {"Escompte", "Rabais 2%"};
    for (const std::uint16_t version : {86, 102}) {
        SCOPED_TRACE(version);
        CVedrinDoc read;
        Open(read, Save(version));
        EXPECT_EQ(Kept(read), Kept(doc));
        EXPECT_EQ(read.Blocs().reglages.textes2, doc.Blocs().reglages.textes2);
    }
    // A reading replaces what the document kept before; no text comes back as none.
    CVedrinDoc read;
    Kept(read) = {"ancien"};
    Kept(doc).clear();
    Open(read, Save(102));
    EXPECT_TRUE(Kept(read).empty());
}

TEST_F(EntryLineTextsFile, AnonymisedCopyKeepsNoCarriedOverText)
{
    Kept(doc) = {"Salaire Dupont"};
    CVedrinDoc read;
    Open(read, Save(102, true));
    EXPECT_TRUE(Kept(read).empty());
}

TEST_F(EntryLineTextsFile, CountBeyondTheTextsReadsOnlyThem)
{
    // The block as a damaged file may hold it: a count of a million and two texts.
    Kept(doc) = {"PLACEHOLDER"};
    std::vector<std::uint8_t> bytes = Save(102);
    std::string block;
    {
        plat::MemFile file;
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        StoreTextBlock(ar, [](CDualArchive& d) { d.WriteLong(1000000).WriteString("a").WriteString("b"); });
        ar.Close();
        block.assign(file.Bytes().begin(), file.Bytes().end());
    }
    std::string original;
    {
        plat::MemFile file;
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        StoreTextBlock(ar, [](CDualArchive& d) { d.WriteLong(1).WriteString("PLACEHOLDER"); });
        ar.Close();
        original.assign(file.Bytes().begin(), file.Bytes().end());
    }
    std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find(original);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, original.size(), block);
    CVedrinDoc read;
    Open(read, std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(Kept(read), (std::set<std::string>{"a", "b"}));
}

}  // namespace
