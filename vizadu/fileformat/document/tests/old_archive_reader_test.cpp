/*
 * Tests the reader of old municipal files. Build turns an OldFile description into bytes: header
 * words, lists that depend on the layout, blocks 1 to 8 with blocks 6 and 7 written in full, the
 * settings section above version 74, then the books at no newer than version 74 and any tail.
 * Municipal gives a road whose block callbacks write and check marker words. Each test opens such
 * bytes through docfiletest::Open and checks which reader ran, what was read, the repaired section
 * values, the passwords, the tail kept for the next save and the rate-table check.
 */
#include "vizadu/fileformat/document/old_archive_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"

using fileformat::DocRoad;
using fileformat::LoadOutcome;
using fileformat::SerializeResult;

namespace {

// An old municipal file, built from its layout table.
struct OldFile {
    std::uint16_t major = 5;            // the file's words: 5.04 is the newest old revision
    std::uint16_t minor = 4;
    std::uint16_t fourth = 1;           // 0 or 1
    // Build writes optional header lists depending on this value: layout 5 adds a list the reader
    // drops, 7 and up add words, 9 and up add two journals, 10 and up add natures, 11 and up add
    // two dwords.
    std::uint16_t layout = 11;
    std::uint16_t kind = 3;
    // Written at the start of block 1; it also shapes block 6 and decides whether the settings
    // section is written.
    std::uint16_t version = 77;
    std::uint16_t passwordCount = 4;    // the count word; four records follow whatever it says
    std::string password;               // first password
    // Bytes written after the books; the reader keeps them in Lecture().queue.
    std::vector<std::uint8_t> tail;
};

// Above version 73 a leading dword comes first. Version 70 writes the longer zero area. Up to
// version 70 the block ends there, so those files carry no base currency. The currency field is
// sixteen bytes: "EUR" followed by zeros.
void WriteOldBlock6(plat::Archive& ar, std::uint16_t v)
{
    if (v > 73) ar.WriteDword(0x1234);
    ar.WriteZeros(v == 70 ? 1387 + 1 : 1345 + 1);
    if (v <= 70) return;
    ar.WriteWord(1);
    ar.WriteStringList({"second"});
    ar.WriteFloat(1.0f);
    ar.WriteFloat(2.0f);
    for (int i = 0; i < 4; ++i) ar.WriteDword(0);
    char currency[16] = "EUR";
    ar.Write(currency, sizeof currency);
}

// The count word is written as given, yet four records always follow, and only the first holds a
// password.
void WriteOldBlock7(plat::Archive& ar, const OldFile& f)
{
    ar.WriteDword(0);
    ar.WriteWord(f.passwordCount);
    for (int i = 0; i < 4; ++i) {
        ar.WriteWord(3);
        ar.WriteString(i == 0 ? f.password : "");
        ar.WriteLong(0x9);
        ar.WriteLong(-1);
    }
}

// The section after block 8 with the year, the first WORD pair and colour 5 given.
void WriteSection(plat::Archive& ar, std::uint16_t v, std::uint32_t year = 2020, std::uint16_t pair = 3,
                  std::uint32_t colour5 = 0xFF)
{
    // 106 strings; only the first, "TVA", is checked when read back.
    for (int i = 0; i < 12 + 93 + 1; ++i) ar.WriteString(i == 0 ? "TVA" : "");
    for (int i = 0; i < 5; ++i) ar.WriteDword(static_cast<std::uint32_t>(i));
    // Three tables of ten words that differ only at position 4, where they hold 1000, 999 and 0;
    // the other positions hold p * 10.
    for (std::uint16_t last : {1000, 999, 0}) {  // tables of 4, 6 and 4 columns
        for (std::uint16_t p = 0; p < 10; ++p) ar.WriteWord(p == 4 ? last : static_cast<std::uint16_t>(p * 10));
    }
    // One letter for each of the 29 values: 'W' writes a word, any other letter a dword. Values
    // default to 100 + i, and the named slots are overwritten below.
    static constexpr char kForms[] = "DDDDDWWWWDDDDDDWWDWWDDDDDDDDD";
    for (int i = 0; i < 29; ++i) {
        std::uint32_t value = static_cast<std::uint32_t>(100 + i);
        // Both switches are stored as 0, which the reader turns into on (1); the third switch
        // keeps its non-zero default and reads as off.
        if (i == fileformat::kOld38FirstSwitch || i == fileformat::kOld38SecondSwitch) value = 0;
        if (i == fileformat::kOld38Year) value = year;
        if (i == fileformat::kOld38FirstPair) value = pair;
        if (i == fileformat::kOld38Colour5) value = colour5;
        kForms[i] == 'W' ? ar.WriteWord(static_cast<std::uint16_t>(value)) : ar.WriteDword(value);
    }
    ar.WriteZeros(1868);
    // Versions above 76 add 22 dwords numbered 0 to 21, read back as the rate tail; version 75 has
    // none.
    if (v > 76)
        for (int i = 0; i < 22; ++i) ar.WriteDword(static_cast<std::uint32_t>(i));
}

// Two accounts and one entry, the counts the layout test expects after every open.
readertest::CorePtr SmallBooks()
{
    readertest::CorePtr core = readertest::NewCore();
    writertest::AddAccount(core.get(), "1000");
    writertest::AddAccount(core.get(), "3000", "Ventes", kCatProduit);
    writertest::Post(core.get(), writertest::MakeEntry(46000, "Une", 100));
    return core;
}

std::vector<std::uint8_t> Build(const OldFile& f)
{
    readertest::CorePtr books = SmallBooks();
    return writertest::WriteToMemory([&](plat::Archive& ar) {
        ar.WriteWord(f.major);
        ar.WriteWord(f.minor);
        ar.WriteWord(0);
        ar.WriteWord(f.fourth);
        // The generation words are written only for ((major >= 2 and minor >= 1) or major >= 3).
        // So 5.04 gives 3 and writes them, 3.01 gives 1 and skips them, and 2.09 gives 0, the
        // revision the reader refuses.
        const int major = f.major - 2;
        if ((major >= 2 && f.minor >= 1) || major >= 3) {
            ar.WriteWord(fileformat::FormatGeneration(f.version));
            ar.WriteWord(1);
        }
        ar.WriteWord(f.layout);
        ar.WriteWord(f.kind);
        ar.WriteString("a");
        ar.WriteString("b");
        ar.WriteStringList({"modele"});
        if (f.layout == 5) ar.WriteStringList({"dropped"});
        if (f.layout >= 7) {
            ar.WriteWord(1);
            ar.WriteWord(2);
            ar.WriteString("");
        }
        if (f.layout >= 9) {
            ar.WriteWord(1);
            ar.WriteStringList({"1:Caisse", "2:Banque"});
        }
        if (f.layout == 4 || f.layout >= 7) {
            ar.WriteWord(1);
            ar.WriteWord(40445);
            ar.WriteString("Report");
        }
        if (f.layout >= 10) ar.WriteStringList({"natures"});
        if (f.layout >= 11) {
            ar.WriteDword(1);
            ar.WriteDword(2);
        }
        for (int block = 1; block <= 8; ++block) {
            // Block 1 starts with the version, then holds its number like the other marker blocks.
            if (block == 1) ar.WriteWord(f.version);
            if (block == 6)
                WriteOldBlock6(ar, f.version);
            else if (block == 7)
                WriteOldBlock7(ar, f);
            else
                ar.WriteWord(static_cast<std::uint16_t>(block));
        }
        if (f.version > 74) WriteSection(ar, f.version);
        // Versions 75 to 77 carry the records of version 74.
        const std::uint16_t records = std::min<std::uint16_t>(f.version, 74);
        // The records follow the generation of at most version 74, while the last argument still
        // passes the file's own version.
        vedrin_fichier_ecrit(ar, books.get(), {}, fileformat::FormatGeneration(records), false, f.version);
        if (!f.tail.empty()) ar.Write(f.tail.data(), f.tail.size());
    });
}

// Blocks 1 to 5 and 8 of the test files hold their number; block 1 first the version.
void WriteMarker(plat::Archive& ar, int block, CVedrinDoc&, std::uint16_t version, bool)
{
    // Writes the layout ReadMarker expects, so the test's custom blocks go through a save and an
    // open.
    if (block == 1) ar.WriteWord(version);
    ar.WriteWord(static_cast<std::uint16_t>(block));
}
void ReadMarker(plat::Archive& ar, int block, CVedrinDoc&, fileformat::ReadState& state)
{
    if (block == 1) state.version = ar.ReadWord();
    // A wrong block number throws, so a reader that lost its place fails the open instead of
    // reading on.
    if (ar.ReadWord() != block) throw plat::ArchiveException(plat::ArchiveException::kGeneric, "not a test block");
}

DocRoad Municipal()
{
    DocRoad road;
    road.municipal = true;
    // Municipal mode decides, with the revision, whether the old reader is used at all.
    road.blocks = {WriteMarker, ReadMarker, WriteMarker, ReadMarker};
    return road;
}

// Each open gets its own copy of the road.
SerializeResult OpenWithCopy(CVedrinDoc& doc, const std::vector<std::uint8_t>& bytes, DocRoad road)
{
    return docfiletest::Open(doc, bytes, road);
}

TEST(OldArchiveReader, RevisionsAndModesChooseTheReader)
{
    struct Case {
        const char* name;
        std::uint16_t major, minor;
        bool municipal, bypass;
        LoadOutcome outcome;
        int refusal;
    };
    // Only 5.04 or 3.01 in municipal mode without the bypass loads through the old reader. 2.09 is
    // refused with refusal 1. 5.05 goes to the current reader, which asks for a fallback with
    // refusal 0. Outside municipal mode or with the bypass, the current reader refuses with 1.
    const Case cases[] = {
        {"rev_5_04_old_reader", 5, 4, true, false, LoadOutcome::kLoaded, 0},
        {"rev_3_01_major_one_without_generation", 3, 1, true, false, LoadOutcome::kLoaded, 0},
        {"rev_2_09_major_zero_refused", 2, 9, true, false, LoadOutcome::kAskFallback, 1},
        {"rev_5_05_current_reader", 5, 5, true, false, LoadOutcome::kAskFallback, 0},
        {"outside_municipal_mode_current_reader", 5, 4, false, false, LoadOutcome::kAskFallback, 1},
        {"bypass_current_reader", 5, 4, true, true, LoadOutcome::kAskFallback, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile f;
        f.major = c.major;
        f.minor = c.minor;
        DocRoad road = Municipal();
        road.municipal = c.municipal;
        road.oldFormatBypass = c.bypass;
        CVedrinDoc doc;
        const SerializeResult r = OpenWithCopy(doc, Build(f), road);
        EXPECT_EQ(r.decision.outcome, c.outcome);
        EXPECT_EQ(r.refusal, c.refusal);
        // Only a loaded file has books to check; 77 and 3 are OldFile's default version and kind.
        if (c.outcome != LoadOutcome::kLoaded) continue;
        ASSERT_NE(doc.GetVizadu(), nullptr);
        EXPECT_EQ(PtrListGetCount(&doc.GetVizadu()->ecritures), 1);
        EXPECT_EQ(doc.GetPresentationKind(), 3);
        EXPECT_EQ(doc.Fichier().formatRead, 77);
    }
}

// Every header layout and every version step of the old layout reads up to the books; version 70
// files carry the longer zero area, chosen by the file's version while the document still holds
// the version of a new document.
TEST(OldArchiveReader, LayoutsAndVersionsReadUpToTheBooks)
{
    struct Case {
        const char* name;
        std::uint16_t layout;
        std::uint16_t version;
    };
    const Case cases[] = {
        {"layout_4", 4, 77},           {"layout_5_list_dropped", 5, 77}, {"layout_9_journals", 9, 77},
        {"layout_10_natures", 10, 77}, {"version_70_long_zero_area", 11, 70},
        {"version_74_ends_at_block_8", 11, 74}, {"version_75_section_without_rates", 11, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile f;
        f.layout = c.layout;
        f.version = c.version;
        CVedrinDoc doc;
        // The document must not already hold 70, so the longer zero area can only be chosen from
        // the file's version.
        ASSERT_NE(doc.Fichier().versionNumber, 70);
        const SerializeResult r = OpenWithCopy(doc, Build(f), Municipal());
        ASSERT_EQ(r.decision.outcome, LoadOutcome::kLoaded);
        EXPECT_EQ(doc.Fichier().formatRead, c.version);
        EXPECT_EQ(PtrListGetCount(&doc.GetVizadu()->comptes), 2);
        EXPECT_EQ(PtrListGetCount(&doc.GetVizadu()->ecritures), 1);
        // Files of version 70 and below stop block 6 before the currency field.
        if (c.version > 70) {
            EXPECT_EQ(doc.MonnaieBase(), "EUR");
        }
        // Only layouts of 9 and above write the two journal lines.
        EXPECT_EQ(doc.Journaux().GetJournalCount() >= 2, c.layout >= 9);
    }
}

TEST(OldArchiveReader, SectionValuesAreTakenBack)
{
    struct Case {
        const char* name;
        std::uint32_t year, yearRead;
        std::uint16_t pair;
        std::uint32_t pairRead;
        std::uint32_t colour5;
    };
    // A stored year of 0 reads as 2000 and 2250 as 2001, while 2200 stays. A first pair of 0 reads
    // as 1 and 3 as 4. A colour 5 of 0 is replaced by default colours.
    const Case cases[] = {
        {"year_0_is_2000", 0, 2000, 0, 1, 0xFF},
        {"year_2250_is_2001", 2250, 2001, 3, 4, 0xFF},
        {"year_2200_stays", 2200, 2200, 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the section is written here, for version 77, so the reader starts right at it.
        const auto bytes = writertest::WriteToMemory([&](plat::Archive& ar) { WriteSection(ar, 77, c.year, c.pair, c.colour5); });
        plat::MemFile file(bytes);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        const fileformat::OldSettingsSection s = fileformat::ReadOldSettingsSection(ar, 77);
        EXPECT_EQ(ar.ReadSome(nullptr, 0), 0u);
        EXPECT_EQ(s.vatTexts[0], "TVA");
        EXPECT_EQ(s.block38[fileformat::kOld38Year], c.yearRead);
        EXPECT_EQ(s.block38[fileformat::kOld38FirstPair], c.pairRead);
        EXPECT_EQ(s.block38[fileformat::kOld38FirstSwitch], 1u);  // stored 0: on
        EXPECT_EQ(s.block38[fileformat::kOld38ThirdSwitch], 0u);  // stored non-zero: off
        // A zero colour 5 makes the reader fill colour 5 and colour 6 from the defaults of 6 and
        // 5.
        if (c.colour5 == 0) {
            EXPECT_EQ(s.block38[fileformat::kOld38Colour5], CVedrinDoc::GetCouleurDefaut(6));
            EXPECT_EQ(s.block38[fileformat::kOld38Colour6], CVedrinDoc::GetCouleurDefaut(5));
        } else {
            EXPECT_EQ(s.block38[fileformat::kOld38Colour5], c.colour5);
        }
        EXPECT_EQ(s.columnsRead, (std::array<bool, 3>{true, false, false}));  // 999 at the edge, and all zero past it
        EXPECT_EQ(s.columns[0][4], 1000);
        EXPECT_TRUE(s.hasRateTail);
        EXPECT_EQ(s.rateTail[21], 21u);
    }
}

// Four password records whatever the count word says; the question comes without the shared test.
TEST(OldArchiveReader, PasswordsOfOldFiles)
{
    OldFile f;
    // The count says two, but Build still writes four records, and the last one must be read.
    f.passwordCount = 2;
    f.password = "Clef";
    const auto bytes = Build(f);
    struct Case {
        const char* name;
        std::optional<std::string> typed;
        LoadOutcome outcome;
        int refusal;
    };
    // "clef" typed in lower case is accepted for the stored "Clef"; a wrong word gives up with
    // refusal -1.
    const Case cases[] = {
        {"accepted", "clef", LoadOutcome::kLoaded, 0},
        {"refused", "autre", LoadOutcome::kGiveUp, -1},
    };
    // This document already holds the same password as entered, yet the old file must ask once
    // anyway.
    CVedrinDoc other;  // opened with the same password: old files still ask
    other.MotsDePasse().textes[0] = "Clef";
    other.Etat().motDePasse = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocRoad road = Municipal();
        road.comparison = &other;
        int asked = 0;
        road.askPassword = [&] {
            ++asked;
            return c.typed;
        };
        CVedrinDoc doc;
        const SerializeResult r = OpenWithCopy(doc, bytes, road);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(r.decision.outcome, c.outcome);
        EXPECT_EQ(r.refusal, c.refusal);
        // Rights on the second and fourth records show that all four were read despite the count
        // of two.
        EXPECT_EQ(doc.MotsDePasse().droits[1], droits::kComplets);  // the fourth record was read too
        EXPECT_EQ(doc.MotsDePasse().droits[3], droits::kComplets);
    }
}

TEST(OldArchiveReader, BytesAfterTheBooksAreWrittenBack)
{
    OldFile f;
    f.tail = {1, 2, 3, 0xFE};
    CVedrinDoc doc;
    ASSERT_EQ(OpenWithCopy(doc, Build(f), Municipal()).decision.outcome, LoadOutcome::kLoaded);
    EXPECT_EQ(doc.Lecture().queue, f.tail);
    DocRoad road = Municipal();
    // A fresh municipal road is used for the save, so the tail comes from the document alone.
    const auto saved = writertest::WriteToMemory([&](plat::Archive& ar) { fileformat::Serialize(doc, ar, road); });
    ASSERT_GT(saved.size(), f.tail.size());
    // The saved file ends with exactly the tail bytes that were read.
    EXPECT_TRUE(std::equal(f.tail.begin(), f.tail.end(), saved.end() - static_cast<std::ptrdiff_t>(f.tail.size())));
}

}  // namespace

namespace {

// After an old file's repairs the currencies that follow the monthly rate table have it checked, and the
// user hears when it cannot be read.
TEST(OldArchiveReader, RateTableIsCheckedAfterTheRepairs)
{
    // Two currencies, of which only EUR is marked as following the monthly rates below.
    CVedrinDoc doc;
    for (const char* code : {"EUR", "USD"}) {
        auto* currency = new CMonnaie;
        currency->SetName(code);
        ASSERT_EQ(currency->DoInsertInList(doc.Listes().monnaies, false), CIDObject::kInserted);
    }
    CoursMensuelsDoc cours;
    int warnings = 0;
    std::vector<std::string> named;
    DocRoad road = Municipal();
    road.oldFileRates.cours = &cours;
    // A path that does not exist, so the rate table cannot be read and the warning must come.
    road.oldFileRates.chargement.reglages.machineFileName = "/nonexistent/vedrin/change.txt";
    road.oldFileRates.coursMensuels = [](const CIDObject& currency) { return currency.GetName() == "EUR"; };
    road.oldFileRates.avertit = [&](const std::string&, const std::vector<std::string>& codes, const std::string&) {
        ++warnings;
        named = codes;
    };
    ASSERT_EQ(OpenWithCopy(doc, Build(OldFile{}), road).decision.outcome, LoadOutcome::kLoaded);
    // One warning naming only EUR; USD, which does not follow the table, is not checked.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(named, std::vector<std::string>{"EUR"});
}

}  // namespace
