/*
 * Tests the writer of the engine block. A fixture builds small books, serialises them into memory
 * with vedrin_fichier_ecrit at a chosen format version, and reads the bytes back with ByteReader.
 * The tests check the block framing, the record versions and sizes, and the field contents.
 * ReadAccount and ReadEntry each walk one newest-layout record, keeping the checked fields and
 * skipping the rest by byte count. Their skips must match the layout exactly, or every later
 * record is misread. ReadNewest checks the framing and collects all records, which the tests
 * compare with what was posted, with a plain copy or with the books themselves.
 */
#include "vizadu/fileformat/writer/engine_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using writertest::ByteReader;
using writertest::MakeEntry;
using writertest::WriteToMemory;

namespace {

// The fields of the newest account record (version 27, format 102) that the tests look at.
struct AccountRead {
    // rv is the record version word that opens the record; the other fields are the decoded values
    // the tests compare.
    std::uint16_t rv;
    std::string number, title, mirror, comment;
    std::uint32_t flags;
    std::vector<std::string> otherTitles;
};

// Consumes exactly one account record from the current position and leaves the reader at the start
// of the next record; a wrong skip here shifts every following record.
AccountRead ReadAccount(ByteReader& r)
{
    AccountRead a;
    a.rv = r.W();
    a.number = r.S();
    a.title = r.S();
    // An unread word and two unread strings lie between the title and the 24 fixed bytes before
    // the flags.
    r.W();
    r.S();
    r.S();
    r.Skip(24);
    a.flags = r.L();
    r.Skip(4);
    r.S();
    // The skip is written as a sum so that each term matches one fixed-size field of the layout.
    r.Skip(4 + 16 + 2 + 16 + 8);
    a.mirror = r.S();
    r.Skip(200);
    r.S();
    r.Skip(4 + 2);
    a.comment = r.S();
    r.Skip(18 + 4 + 4 + 4);
    // Four further title strings follow; the anonymised test expects each of them to be replaced
    // like the main title.
    for (int i = 0; i < 4; ++i) a.otherTitles.push_back(r.S());
    // The trailing fixed bytes must be skipped so the next ReadAccount, or the entry-block marker,
    // starts in the right place.
    r.Skip(8 + 96 + 200);
    return a;
}

// The fields of the newest entry record (version 38, format 102) that the tests look at.
struct EntryRead {
    std::uint16_t rv;
    std::int32_t date;
    std::string text, piece, debit, credit, comment, group, reference;
    std::int64_t amount;
    std::int32_t multiple;
    std::int16_t journal;
    std::uint8_t mark;
};

// Consumes exactly one entry record, with the same rule as ReadAccount: the sum of the skips must
// equal the unread fields of the layout.
EntryRead ReadEntry(ByteReader& r)
{
    EntryRead e;
    e.rv = r.W();
    // The date comes out as an unsigned long and is cast back to signed, so the test value 45000
    // reads back unchanged.
    e.date = static_cast<std::int32_t>(r.L());
    e.text = r.S();
    e.piece = r.S();
    e.debit = r.S();
    e.credit = r.S();
    e.amount = r.Q();
    // An unread long lies between the amount and the multiple-entry number.
    r.L();
    e.multiple = static_cast<std::int32_t>(r.L());
    e.journal = static_cast<std::int16_t>(r.W());
    r.Skip(2 + 4 + 8 + 8 + 6 + 8 + 4);
    e.comment = r.S();
    r.Skip(4 + 4 + 2 + 4 + 4 + 12 + 8 + 28);
    e.group = r.S();
    e.reference = r.S();
    r.Skip(4);
    // The mark is a single byte; a marked entry reads back as 1.
    e.mark = r.B();
    r.Skip(3 + 28 + 4 + 100);
    return e;
}

// Each test gets fresh books that already hold accounts "1000" and "3000", so entries made by
// MakeEntry have both sides defined; TearDown destroys the core.
class EngineBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = vedrin_vizadu_cree(kAccesEcriture, 0);
        // ASSERT in SetUp stops the test before any helper can use a null core.
        ASSERT_NE(core, nullptr);
        AddAccount("1000", "Caisse", kCatActif);
        AddAccount("3000", "Ventes", kCatProduit);
    }
    void TearDown() override { vedrin_vizadu_detruit(core); }

    Compte* AddAccount(const char* number, const char* title, std::uint16_t category, std::uint32_t flags = 0)
    {
        return writertest::AddAccount(core, number, title, category, flags);
    }
    void Post(const Ecriture& e) { writertest::Post(core, e); }
    // Deriving the generation from the version keeps the pair consistent, unlike the
    // record-version test, which passes both explicitly; a non-zero return from the writer fails
    // the calling test.
    std::vector<std::uint8_t> Write(std::uint16_t version, bool anonymise = false, const MultipleEnEdition& edited = {})
    {
        const std::uint16_t generation = fileformat::FormatGeneration(version);
        return WriteToMemory([&](plat::Archive& ar) {
            EXPECT_EQ(vedrin_fichier_ecrit(ar, core, edited, generation, anonymise, version), 0);
        });
    }
    // Reads the framing of a newest-format block and every record.
    void ReadNewest(const std::vector<std::uint8_t>& bytes, std::vector<AccountRead>& accounts,
                    std::vector<EntryRead>& entries)
    {
        // The newest format has the wide header: word 2, the core's serial counter as a long, word
        // 1, then the account count as a word.
        ByteReader r(bytes);
        EXPECT_EQ(r.W(), 2);
        EXPECT_EQ(r.L(), core->serialCounter);
        EXPECT_EQ(r.W(), 1);
        const int nAccounts = r.W();
        for (int i = 0; i < nAccounts; ++i) accounts.push_back(ReadAccount(r));
        // After the accounts comes marker word 1 and a long entry count.
        EXPECT_EQ(r.W(), 1);
        const std::uint32_t nEntries = r.L();
        for (std::uint32_t i = 0; i < nEntries; ++i) entries.push_back(ReadEntry(r));
        // AtEnd proves that the counts and the record readers together consumed every byte.
        EXPECT_TRUE(r.AtEnd());
    }

    // Owned by the fixture: created in SetUp and destroyed in TearDown.
    Vizadu* core = nullptr;
};

// Record sizes worked out by hand for the fixture's accounts (number "1000", title "Caisse" in every
// slot, every other text empty) and an entry "Entry" from 1000 to 3000 with no other text.
TEST_F(EngineBlock, RecordVersionsOfEveryGeneration)
{
    // With one entry, the block holds the fixture's two accounts and one entry record, which the
    // size formula below assumes.
    Post(MakeEntry(45000, "Entry", 12345));
    struct Row {
        const char* name;
        std::uint16_t generation, version, accountRv, entryRv;
        std::size_t accountSize, entrySize;
    };
    const Row rows[] = {
        {"gen4_v70", 4, 70, 22, 22, 303, 86},      {"gen5_v70", 5, 70, 22, 24, 303, 90},
        {"gen6", 6, 86, 24, 26, 306, 92},          {"gen7_v74", 7, 74, 24, 28, 306, 96},
        {"gen8_v76", 8, 76, 24, 28, 306, 96},      {"gen9_v80", 9, 80, 24, 30, 306, 100},
        {"gen10_v84", 10, 84, 24, 30, 306, 100},   {"gen11", 11, 86, 25, 32, 324, 112},
        {"gen12_v86", 12, 86, 25, 34, 324, 120},   {"gen13_v88", 13, 88, 25, 34, 324, 120},
        {"gen14_v89", 14, 89, 25, 34, 324, 120},   {"gen16_v90", 16, 90, 25, 36, 324, 148},
        {"gen17_v91", 17, 91, 26, 36, 328, 148},   {"gen18_v92", 18, 92, 27, 38, 332, 186},
        {"gen19_v93", 19, 93, 27, 38, 332, 186},   {"gen20_v94", 20, 94, 27, 38, 336, 190},
        {"gen21_v95", 21, 95, 27, 38, 364, 190},   {"gen22_v96", 22, 96, 27, 38, 668, 290},
        {"gen27_v102", 27, 102, 27, 38, 668, 290},
    };
    for (const Row& row : rows) {
        // The writer is called directly so that a row can pair a generation with a version it
        // would not be derived from, such as generation 6 with version 86.
        const auto bytes = WriteToMemory([&](plat::Archive& ar) {
            vedrin_fichier_ecrit(ar, core, {}, row.generation, false, row.version);
        });
        // From generation 13 onwards, the header carries the serial counter and the entry count
        // widens from a word to a long.
        const bool wide = row.generation >= 13;
        // For example, generation 4 gives head 2+0+4 = 6 and a total of 6 + 2*303 + 2 + 2 + 86 =
        // 702 bytes; generation 27 gives 10 + 1336 + 2 + 4 + 290 = 1642.
        const std::size_t head = 2 + (wide ? 4 : 0) + 4;
        ASSERT_EQ(bytes.size(), head + 2 * row.accountSize + 2 + (wide ? 4 : 2) + row.entrySize) << row.name;
        ByteReader r(bytes);
        EXPECT_EQ(r.W(), 2) << row.name;
        if (wide) {
            EXPECT_EQ(r.L(), core->serialCounter) << row.name;
        }
        EXPECT_EQ(r.W(), 1) << row.name;
        EXPECT_EQ(r.W(), 2) << row.name;
        EXPECT_EQ(r.W(), row.accountRv) << row.name;
        EXPECT_EQ(r.S(), "1000") << row.name;
        // Skips to just past both account records, using the hand-computed account size rather
        // than parsing the record.
        r.Skip(head + 2 * row.accountSize - r.Position());
        EXPECT_EQ(r.W(), 1) << row.name;
        // Reads the entry count with the width the generation uses; it must be 1.
        EXPECT_EQ(wide ? r.L() : r.W(), 1u) << row.name;
        EXPECT_EQ(r.W(), row.entryRv) << row.name;
        EXPECT_EQ(r.L(), 45000u) << row.name;
        EXPECT_EQ(r.S(), "Entry") << row.name;
    }
}

TEST_F(EngineBlock, OlderFormatsDropWhatTheyCannotHold)
{
    // An 85-character title is longer than the 79 characters that version 89 keeps.
    const std::string longTitle(85, 'T');
    AddAccount("1", longTitle.c_str(), kCatActif, kCompteGroupeFlag | kCompteCacheFlag);
    Post(MakeEntry(45000, std::string(85, 'E').c_str(), 100));
    struct Row {
        const char* name;
        std::uint16_t version;
        std::size_t titleLength, textLength;
        bool hiddenFlagKept;
    };
    const Row rows[] = {
        {"v89_cuts_titles_and_texts", 89, 79, 79, false},
        {"v90_keeps_long_texts", 90, 85, 85, false},
        {"v96_clears_hidden_group", 96, 85, 85, false},
        {"v97_keeps_hidden_group", 97, 85, 85, true},
    };
    for (const Row& row : rows) {
        const auto bytes = Write(row.version);
        const bool wide = fileformat::FormatGeneration(row.version) >= 13;
        // The reader starts at the account count: 8 bytes in for the wide header, 4 for the narrow
        // one.
        ByteReader r(bytes, wide ? 8 : 4);
        // Account "1" makes three accounts, and it is read first.
        EXPECT_EQ(r.W(), 3) << row.name;  // the group account "1" sorts first
        r.W();
        EXPECT_EQ(r.S(), "1") << row.name;
        // Version 89 cuts the title to 79 characters; from version 90 all 85 are kept.
        EXPECT_EQ(r.S().size(), row.titleLength) << row.name;
        r.W();
        r.S();
        r.S();
        r.Skip(24);
        const std::uint32_t flags = r.L();
        // The hidden flag is written only from version 97; the group flag is written in every row.
        EXPECT_EQ((flags & kCompteCacheFlag) != 0, row.hiddenFlagKept) << row.name;
        EXPECT_NE(flags & kCompteGroupeFlag, 0u) << row.name;
        EXPECT_TRUE(CompteMapGet(core, "1")->IsCache()) << row.name;  // the books keep the flag
        const std::string cut(row.textLength, 'E');
        // The entry text is searched as one length byte followed by the text, so a match proves
        // both the stored length and the characters.
        const std::string framed = std::string(1, static_cast<char>(row.textLength)) + cut;
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(framed), std::string::npos) << row.name;
        // For the cut row, no run of 80 'E' may appear anywhere, which shows the text was cut
        // rather than written whole elsewhere.
        if (row.textLength == 79) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(std::string(80, 'E')), std::string::npos);
        }
    }
}

TEST_F(EngineBlock, MirrorNumberOfOrdinaryAccountsAndUnassignedJournal)
{
    // "1000" is an ordinary account, yet it is given a mirror number; both the written record and
    // the book are expected to carry no mirror.
    CompteMapGet(core, "1000")->SetCompteMiroir("3000");  // not a mirror account
    Ecriture e = MakeEntry(45000, "Unassigned", 100);
    Post(e);
    // The journal is overwritten on the stored entries after posting, so the writer sees the
    // unassigned value.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [](Ecriture* x, int) {
        x->journal = kJournalNonAssigne;
        return true;
    });
    std::vector<AccountRead> accounts;
    std::vector<EntryRead> entries;
    ReadNewest(Write(102), accounts, entries);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].mirror, "");
    EXPECT_STREQ(CompteMapGet(core, "1000")->GetCompteMiroir(), "");
    ASSERT_EQ(entries.size(), 1u);
    // An unassigned journal is written as the default journal.
    EXPECT_EQ(entries[0].journal, kJournalDefaut);
}

TEST_F(EngineBlock, AnonymisedCopyReplacesPersonalTextsAndKeepsTheLayout)
{
    // A two-line comment, so the anonymised form shows how words and line breaks are treated.
    ASSERT_EQ(vedrin_compte_commentaire_fixe(CompteMapGet(core, "1000"), "Tel 079\nMme Rey"), 1);
    Ecriture e = MakeEntry(45000, "Loyer Rey", 150000);
    e.SetPiece("F-17");
    e.SetCommentaire("paid by Rey");
    e.SetGroupe("GRP-REY");
    e.SetReference("REF-9");
    e.SetMarquee(true);
    Post(e);
    Post(MakeEntry(45001, "Second", 200));

    std::vector<AccountRead> plainAccounts, accounts;
    std::vector<EntryRead> plainEntries, entries;
    // The same books are written plain and anonymised so that the two outputs can be compared
    // field by field.
    const auto plain = Write(102);
    const auto anonymous = Write(102, true);
    ReadNewest(plain, plainAccounts, plainEntries);
    ReadNewest(anonymous, accounts, entries);

    ASSERT_EQ(accounts.size(), plainAccounts.size());
    // Account titles become "Compte" followed by the account number.
    EXPECT_EQ(accounts[0].title, "Compte 1000");
    EXPECT_EQ(accounts[0].otherTitles, std::vector<std::string>(4, "Compte 1000"));
    // Each word of the comment becomes "xxx" while the line break stays, so "Tel 079\n…" gives
    // "xxx xxx\nxxx xxx".
    EXPECT_EQ(accounts[0].comment, "xxx xxx\nxxx xxx");
    EXPECT_EQ(plainAccounts[0].comment, "Tel 079\nMme Rey");
    EXPECT_EQ(accounts[1].title, "Compte 3000");
    EXPECT_EQ(accounts[1].comment, "");

    ASSERT_EQ(entries.size(), 2u);
    // Non-empty entry texts become "xxx" whatever their length.
    EXPECT_EQ(entries[0].text, "xxx");
    EXPECT_EQ(entries[0].comment, "xxx");
    EXPECT_EQ(entries[0].group, "xxx");
    EXPECT_EQ(entries[0].reference, "xxx");
    EXPECT_EQ(entries[1].group, "");  // an empty text stays empty
    EXPECT_EQ(plainEntries[0].group, "GRP-REY");
    // Piece, amount, date, debit account and mark are the same in both outputs, so anonymising
    // keeps the record layout and the numbers.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].piece, plainEntries[i].piece);
        EXPECT_EQ(entries[i].amount, plainEntries[i].amount);
        EXPECT_EQ(entries[i].date, plainEntries[i].date);
        EXPECT_EQ(entries[i].debit, plainEntries[i].debit);
        EXPECT_EQ(entries[i].mark, plainEntries[i].mark);
    }
    EXPECT_EQ(entries[0].mark, 1);
    EXPECT_STREQ(CompteMapGet(core, "1000")->comment, "Tel 079\nMme Rey");  // the books are untouched
}

TEST_F(EngineBlock, SaveDuringMultipleEntryEdit)
{
    Post(MakeEntry(45000, "Before", 100));
    // Two lines share multiple-entry number 12, the entry that the rows mark as being edited.
    Post(MakeEntry(45010, "Edited now A", 300, 12));
    Post(MakeEntry(45010, "Edited now B", 300, 12));
    Post(MakeEntry(45020, "After", 100));

    struct Row {
        const char* name;
        std::vector<std::string> copies;  // texts of the pre-edit lines
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"existing_entry_keeps_pre_edit_lines", {"Old 1", "Old 2", "Old 3"},
         {"Before", "Old 1", "Old 2", "Old 3", "After"}},
        {"new_entry_is_left_out", {}, {"Before", "After"}},
    };
    for (const Row& row : rows) {
        // With number 12 being edited, its current lines are replaced by the pre-edit copies; with
        // no copies, entry 12 is not written at all.
        MultipleEnEdition edited;
        edited.number = 12;
        for (const std::string& t : row.copies) edited.preEditLines.push_back(MakeEntry(45010, t.c_str(), 100, 12));
        std::vector<AccountRead> accounts;
        std::vector<EntryRead> entries;
        ReadNewest(Write(102, false, edited), accounts, entries);
        std::vector<std::string> texts;
        for (const EntryRead& e : entries) texts.push_back(e.text);
        EXPECT_EQ(texts, row.expected) << row.name;
    }
    // Without an edit in progress every line is written.
    std::vector<AccountRead> accounts;
    std::vector<EntryRead> entries;
    ReadNewest(Write(102), accounts, entries);
    EXPECT_EQ(entries.size(), 4u);
}

TEST_F(EngineBlock, PreEditLinesOfAnEntryWhoseLinesAreAllGone)
{
    // No line of entry 7 exists in the books, so only its pre-edit copy can represent it.
    Post(MakeEntry(45000, "Early", 100));
    Post(MakeEntry(45020, "Late", 100));
    MultipleEnEdition edited;
    edited.number = 7;
    edited.preEditLines.push_back(MakeEntry(45010, "Kept", 100, 7));
    std::vector<AccountRead> accounts;
    std::vector<EntryRead> entries;
    ReadNewest(Write(102, false, edited), accounts, entries);
    ASSERT_EQ(entries.size(), 3u);
    // The copy dated 45010 falls between 45000 and 45020.
    EXPECT_EQ(entries[1].text, "Kept");  // in date order among the others

    // Redated to 46000, after "Late" at 45020, the copy moves to the last place.
    edited.preEditLines[0].date = 46000;
    entries.clear();
    accounts.clear();
    ReadNewest(Write(102, false, edited), accounts, entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].text, "Kept");
}

TEST_F(EngineBlock, DigestFollowsTheBooks)
{
    Post(MakeEntry(45000, "One", 100));
    // The digest is stable for unchanged books and changes once another entry is posted.
    const auto first = ComputeVizaduDigest(core);
    EXPECT_EQ(first, ComputeVizaduDigest(core));
    Post(MakeEntry(45001, "Two", 100));
    EXPECT_NE(first, ComputeVizaduDigest(core));
}

}  // namespace

namespace {

TEST(EngineBlockLimits, CountsThatDoNotFitTheirFieldAreRefused)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    ASSERT_NE(core, nullptr);
    writertest::AddAccount(core, "1000");
    writertest::AddAccount(core, "3000");
    // 65536 entries, one more than a 16-bit count can express.
    for (int i = 0; i < 65536; ++i) writertest::Post(core, MakeEntry(45000, "", 1));
    struct Row {
        const char* name;
        std::uint16_t version;
        bool refused;
    };
    const Row rows[] = {
        {"v87_word_count", 87, true},
        {"v88_long_count", 88, false},
    };
    for (const Row& row : rows) {
        plat::MemFile file;
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        auto write = [&] {
            vedrin_fichier_ecrit(ar, core, {}, fileformat::FormatGeneration(row.version), false, row.version);
        };
        if (row.refused) {
            // Version 87 stores the entry count in a word, so the write throws.
            EXPECT_THROW(write(), plat::ArchiveException) << row.name;
            ar.Close();
            // After closing the archive, the file is still empty: no partial block reaches it.
            EXPECT_TRUE(file.Bytes().empty()) << row.name;
        } else {
            // Version 88 stores the count in a long and accepts the same books.
            EXPECT_NO_THROW(write()) << row.name;
        }
    }
    vedrin_vizadu_detruit(core);
}

}  // namespace
