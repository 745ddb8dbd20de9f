#include "vizadu/fileformat/reader/engine_block_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"

using readertest::CorePtr;
using readertest::EntryAt;
using writertest::WriteToMemory;

namespace {

std::vector<std::uint8_t> WriteBlock(Vizadu* core, std::uint16_t version)
{
    return WriteToMemory([&](plat::Archive& ar) {
        vedrin_fichier_ecrit(ar, core, {}, fileformat::FormatGeneration(version), false, version);
    });
}

struct ReadBack {
    CorePtr core{nullptr, vedrin_vizadu_detruit};
    fileformat::EngineReadCounts counts;
    int cause = 0;  // archive exception cause, 0 when the block read through
};

ReadBack ReadBlock(const std::vector<std::uint8_t>& bytes, fileformat::EngineReadOptions options)
{
    ReadBack r;
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    Vizadu* core = nullptr;
    try {
        EXPECT_EQ(fileformat::vedrin_fichier_ouvre(ar, &core, options, r.counts), 0);
    } catch (const plat::ArchiveException& e) {
        r.cause = e.Cause();
    }
    r.core.reset(core);
    return r;
}

fileformat::EngineReadOptions Version(std::uint16_t v)
{
    fileformat::EngineReadOptions o;
    o.version = v;
    o.keepComments = true;
    return o;
}


Ecriture* FindEntry(Vizadu* core, const char* text)
{
    for (int i = 0; i < PtrListGetCount(&core->ecritures); ++i)
        if (std::strcmp(EntryAt(core, i)->text, text) == 0) return EntryAt(core, i);
    return nullptr;
}

// Writes old entry records by hand: the fields every record version up to 17 carries.
void WriteOldEntry(plat::Archive& ar, std::uint16_t rv, Montant rate, std::uint32_t flags,
                   const std::string& text = "Ancienne", const std::string& piece = "",
                   Montant amount = 700, Montant currencyAmount = 650)
{
    ar.WriteWord(rv);
    ar.WriteLong(20000);
    ar.WriteString(text);
    ar.WriteString(piece);
    ar.WriteString("1000");
    ar.WriteString("3000");
    ar.WriteQword(static_cast<std::uint64_t>(amount));
    ar.WriteDword(flags);
    ar.WriteLong(0);
    ar.WriteWord(static_cast<std::uint16_t>(kJournalNonAssigne));
    ar.WriteWord(1);
    ar.WriteDword(0);
    ar.WriteQword(static_cast<std::uint64_t>(rate));
    ar.WriteQword(static_cast<std::uint64_t>(currencyAmount));
    if (rv == 16) ar.WriteZeros(200);
}

// An engine block of version 87 (no serial word, 16-bit entry count) holding two plain accounts and
// the given entry records.
std::vector<std::uint8_t> OldBlock(const std::function<void(plat::Archive&)>& entries, std::uint16_t count)
{
    return WriteToMemory([&](plat::Archive& ar) {
        ar.WriteWord(2);
        ar.WriteWord(1);
        ar.WriteWord(2);
        for (const char* number : {"1000", "3000"}) {
            ar.WriteWord(12);
            ar.WriteString(number);
            ar.WriteString("Compte");
            ar.WriteWord(kCatActif);
            ar.WriteString("");
            ar.WriteString("");
            ar.WriteZeros(24);
            ar.WriteDword(0);
            ar.WriteWord(0);
            ar.WriteWord(1);
        }
        ar.WriteWord(1);
        ar.WriteWord(count);
        entries(ar);
    });
}

}  // namespace

// Every format version the writer produces reads back into books that write the same bytes again.
TEST(EngineBlockReader, WrittenBooksReadBackAndWriteTheSameBytes)
{
    CorePtr model = readertest::BuildModel();
    for (std::uint16_t v : {70, 74, 80, 86, 87, 88, 90, 93, 94, 95, 96, 99, 102}) {
        SCOPED_TRACE(v);
        const auto first = WriteBlock(model.get(), v);
        ReadBack r = ReadBlock(first, Version(v));
        ASSERT_EQ(r.cause, 0);
        EXPECT_EQ(r.counts.accountsRead, 4u);
        EXPECT_EQ(r.counts.entriesRead, 9u);
        EXPECT_FALSE(r.counts.HasRefusals());
        EXPECT_EQ(readertest::FirstDifference(WriteBlock(r.core.get(), v), first), -1);
    }
    ReadBack newest = ReadBlock(WriteBlock(model.get(), 102), Version(102));
    EXPECT_EQ(ComputeVizaduDigest(newest.core.get()), ComputeVizaduDigest(model.get()));
    EXPECT_EQ(newest.core->serialCounter, model->serialCounter);
    Compte* cash = CompteMapGet(newest.core.get(), "1000");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->debit, CompteMapGet(model.get(), "1000")->debit);
    EXPECT_EQ(cash->budgets[3], 1234567);
    EXPECT_EQ(cash->extension[199], 0xAB);
}

struct OldEntryCase {
    const char* name;
    std::uint16_t rv;
    Montant rateWritten;
    std::uint32_t flagsWritten;
    std::uint16_t creatorMajor, creatorMinor;
    Montant rateRead;
    std::uint32_t flagsRead;
};

// Records older than the writer's: rates of versions below 16 are scaled, work flags never survive,
// the reopening flag of files created up to 4.02 is dropped, and no quantity is given.
TEST(EngineBlockReader, OldEntryRecordsAreRepaired)
{
    const OldEntryCase cases[] = {
        {"rv15 rate scaled", 15, 1234, 0, 8, 18, 123400, 0},
        {"rv16 rate kept", 16, 1234, 0, 8, 18, 1234, 0},
        {"work flags cleared", 17, 1, kEcrTravail1 | kEcrTravail2 | kEcrBloquee, 8, 18, 1, kEcrBloquee},
        {"reopening of 4.02 dropped", 17, 1, kEcrReouverture, 4, 2, 1, 0},
        {"reopening of 4.03 kept", 17, 1, kEcrReouverture, 4, 3, 1, kEcrReouverture},
    };
    for (const OldEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = OldBlock([&](plat::Archive& ar) { WriteOldEntry(ar, c.rv, c.rateWritten, c.flagsWritten); }, 1);
        fileformat::EngineReadOptions o = Version(87);
        o.creatorMajor = c.creatorMajor;
        o.creatorMinor = c.creatorMinor;
        ReadBack r = ReadBlock(bytes, o);
        ASSERT_EQ(r.cause, 0);
        ASSERT_EQ(PtrListGetCount(&r.core->ecritures), 1);
        const Ecriture* e = EntryAt(r.core.get(), 0);
        EXPECT_EQ(e->rate, c.rateRead);
        EXPECT_EQ(e->flags, c.flagsRead);
        EXPECT_EQ(e->journal, kJournalDefaut);
        EXPECT_EQ(e->quantity, kQuantiteAucune);
        EXPECT_EQ(e->currencyAmount, 650);
    }
}

// Stored texts longer than their field are cut to it, in the short and the long length form, and the
// rest of the record is read from its place; a length beyond the file's end or a wide-character
// string is damage.
TEST(EngineBlockReader, StoredTextsAreCutToTheirFields)
{
    struct TextCase {
        const char* name;
        std::size_t textLength;
        std::size_t pieceLength;
    };
    const TextCase cases[] = {
        {"both fit", 120, 24},
        {"short form cut", 200, 40},
        {"long form cut", 300, 254},
        {"long form, piece cut", 1000, 1000},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text(c.textLength, 'a');
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
        const std::string piece(c.pieceLength, 'P');
        auto bytes = OldBlock([&](plat::Archive& ar) { WriteOldEntry(ar, 17, 1, 0, text, piece); }, 1);
        ReadBack r = ReadBlock(bytes, Version(87));
        ASSERT_EQ(r.cause, 0);
        ASSERT_EQ(PtrListGetCount(&r.core->ecritures), 1);
        const Ecriture* e = EntryAt(r.core.get(), 0);
        EXPECT_EQ(std::string(e->text), text.substr(0, decltype(e->text)::kCapacity));
        EXPECT_EQ(std::string(e->piece), piece.substr(0, sizeof e->piece - 1));
        EXPECT_STREQ(e->debitAccount, "1000");
        EXPECT_EQ(e->amount, 700);
        EXPECT_EQ(e->currencyAmount, 650);
    }

    const auto damaged = [](const std::function<void(plat::Archive&)>& textPrefix) {
        return OldBlock([&](plat::Archive& ar) {
            ar.WriteWord(17);
            ar.WriteLong(20000);
            textPrefix(ar);
            ar.WriteZeros(16);
        }, 1);
    };
    const auto beyondTheEnd = damaged([](plat::Archive& ar) {
        ar.WriteByte(0xFF);
        ar.WriteWord(0xFFFF);
        ar.WriteDword(0x7FFFFFFF);
    });
    EXPECT_EQ(ReadBlock(beyondTheEnd, Version(87)).cause, plat::ArchiveException::kEndOfFile);
    const auto wide = damaged([](plat::Archive& ar) {
        ar.WriteByte(0xFF);
        ar.WriteWord(0xFFFE);
    });
    EXPECT_EQ(ReadBlock(wide, Version(87)).cause, plat::ArchiveException::kGeneric);
}

// A cut inside the entries raises the end of file with counts that say how far the books came.
TEST(EngineBlockReader, CutInsideEntriesKeepsTheCounts)
{
    CorePtr model = readertest::BuildModel();
    auto bytes = WriteBlock(model.get(), 102);
    ReadBack full = ReadBlock(bytes, Version(102));
    bytes.resize(bytes.size() - 100);  // inside the last entry record
    ReadBack cut = ReadBlock(bytes, Version(102));
    EXPECT_EQ(cut.cause, plat::ArchiveException::kEndOfFile);
    ASSERT_NE(cut.core, nullptr);
    EXPECT_EQ(cut.counts.accountsAnnounced, 4u);
    EXPECT_EQ(cut.counts.accountsRead, 4u);
    EXPECT_EQ(cut.counts.entriesAnnounced, 9u);
    EXPECT_EQ(cut.counts.entriesRead, 8u);
    EXPECT_EQ(full.counts.entriesRead, 9u);
}

// Records the core refuses are counted apart with their reasons; the rest of the books still load.
TEST(EngineBlockReader, RefusedRecordsAreCountedNotDroppedSilently)
{
    CorePtr model = readertest::NewCore();
    writertest::AddAccount(model.get(), "1000");
    writertest::AddAccount(model.get(), "3000");
    writertest::Post(model.get(), writertest::MakeEntry(20000, "Une", 100));
    const auto bytes = WriteBlock(model.get(), 102);
    // The block as written: marker, serial, accounts marker, count, the records, then the entries.
    constexpr std::size_t kRecordsAt = 2 + 4 + 2 + 2;
    CorePtr chartOnly = readertest::NewCore();
    writertest::AddAccount(chartOnly.get(), "1000");
    writertest::AddAccount(chartOnly.get(), "3000");
    const std::size_t recordsEnd = WriteBlock(chartOnly.get(), 102).size() - 2 - 4;
    // The same chart twice: the second copies are refused by the core.
    std::vector<std::uint8_t> patched(bytes.begin(), bytes.begin() + recordsEnd);
    patched.insert(patched.end(), bytes.begin() + kRecordsAt, bytes.begin() + recordsEnd);
    patched.insert(patched.end(), bytes.begin() + recordsEnd, bytes.end());
    patched[kRecordsAt - 2] = 4;

    ReadBack read = ReadBlock(patched, Version(102));
    ASSERT_EQ(read.cause, 0);
    EXPECT_EQ(read.counts.accountsAnnounced, 4u);
    EXPECT_EQ(read.counts.accountsRead, 4u);
    EXPECT_EQ(read.counts.accountsRefused, 2u);
    ASSERT_EQ(read.counts.accountRefusals.size(), 2u);
    EXPECT_NE(read.counts.accountRefusals[0], 0);
    EXPECT_EQ(PtrListGetCount(&read.core->comptes), 2);
    EXPECT_EQ(PtrListGetCount(&read.core->ecritures), 1);
}

// A record with an amount outside the range of amounts, or one whose amounts would carry an
// account's sum out of it, is refused and counted with its reason; the records around it load.
TEST(EngineBlockReader, AmountsOutOfRangeAreRefusedRecords)
{
    struct Record {
        std::uint16_t rv;
        Montant amount, rate, currencyAmount;
        std::uint32_t flags;
    };
    constexpr Montant kHalfPastMiddle = kMontantMax / 2 + 1;
    const struct {
        const char* name;
        std::vector<Record> records;
        std::vector<Montant> loaded;  // amounts of the entries kept, in order
    } cases[] = {
        {"old_rate_overflows_when_scaled", {{15, 700, kMontantMax / 100 + 1, 650, 0}, {15, 800, 5, 650, 0}}, {800}},
        {"old_rate_at_the_edge", {{15, 700, kMontantMax / 100, 650, 0}}, {700}},
        {"smallest_64_bit_amount", {{17, INT64_MIN, 0, 650, 0}, {17, 800, 0, 650, 0}}, {800}},
        {"smallest_64_bit_amount_opening", {{17, INT64_MIN, 0, 650, kEcrOuverture}}, {}},
        {"smallest_64_bit_currency_amount", {{17, -700, 0, INT64_MIN, kEcrOuverture}}, {}},
        {"smallest_64_bit_rate", {{17, 700, INT64_MIN, 650, 0}}, {}},
        {"sum_past_the_range", {{17, kHalfPastMiddle, 0, 0, 0}, {17, kHalfPastMiddle, 0, 0, 0}, {17, 1, 0, 0, 0}},
         {kHalfPastMiddle, 1}},
        {"currency_sum_past_the_range", {{17, 1, 0, kMontantMax, 0}, {17, 1, 0, 1, 0}}, {1}},
        {"largest_amounts_load", {{17, kMontantMax, 0, kMontantMin, 0}}, {kMontantMax}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto count = static_cast<std::uint16_t>(c.records.size());
        auto bytes = OldBlock([&](plat::Archive& ar) {
            for (const Record& r : c.records)
                WriteOldEntry(ar, r.rv, r.rate, r.flags, "Ancienne", "", r.amount, r.currencyAmount);
        }, count);
        ReadBack read = ReadBlock(bytes, Version(87));
        ASSERT_EQ(read.cause, 0);
        EXPECT_EQ(read.counts.entriesRead, count);
        EXPECT_EQ(read.counts.entriesRefused, count - c.loaded.size());
        EXPECT_EQ(read.counts.entryRefusals,
                  std::vector<int>(count - c.loaded.size(), engine::ERR_MONTANT_INCORRECT));
        ASSERT_EQ(PtrListGetCount(&read.core->ecritures), static_cast<int>(c.loaded.size()));
        for (std::size_t i = 0; i < c.loaded.size(); ++i)
            EXPECT_EQ(EntryAt(read.core.get(), static_cast<int>(i))->amount, c.loaded[i]);
    }
}

// Entries stored out of date order load in date order; pre-entered ones keep their places.
TEST(EngineBlockReader, EntriesOutOfOrderLoadInDateOrder)
{
    auto bytes = OldBlock([](plat::Archive& ar) {
        for (std::int32_t date : {20005, 20001, 20003}) {
            ar.WriteWord(17);
            ar.WriteLong(date);
            ar.WriteString(std::to_string(date));
            ar.WriteString("");
            ar.WriteString("1000");
            ar.WriteString("3000");
            ar.WriteQword(100);
            ar.WriteDword(0);
            ar.WriteLong(0);
            ar.WriteWord(static_cast<std::uint16_t>(kJournalDefaut));
            ar.WriteWord(0);
            ar.WriteDword(0);
            ar.WriteQword(0);
            ar.WriteQword(0);
        }
    }, 3);
    ReadBack r = ReadBlock(bytes, Version(87));
    ASSERT_EQ(r.cause, 0);
    ASSERT_EQ(PtrListGetCount(&r.core->ecritures), 3);
    EXPECT_EQ(EntryAt(r.core.get(), 0)->date, 20001);
    EXPECT_EQ(EntryAt(r.core.get(), 1)->date, 20003);
    EXPECT_EQ(EntryAt(r.core.get(), 2)->date, 20005);
}

// Comments: an entry keeps its comment only with a VAT link unless the file asks to keep them all.
TEST(EngineBlockReader, EntryCommentsFollowTheVatLinkRule)
{
    CorePtr model = readertest::BuildModel();
    Ecriture* plain = FindEntry(model.get(), "Vente");
    plain->SetCommentaire("sans lien");
    const auto bytes = WriteBlock(model.get(), 102);
    fileformat::EngineReadOptions strict = Version(102);
    strict.keepComments = false;
    ReadBack r = ReadBlock(bytes, strict);
    ASSERT_EQ(r.cause, 0);
    EXPECT_STREQ(FindEntry(r.core.get(), "Vente")->comment, "");
    EXPECT_STREQ(FindEntry(r.core.get(), "Avec TVA")->comment, "remarque");
}
