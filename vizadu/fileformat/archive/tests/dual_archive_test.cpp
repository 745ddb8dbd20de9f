/*
 * Tests the dual archive in text mode against its hex forms, on short and damaged input, and on
 * blocks that grow between writer and reader versions. It also checks buffer growth and the
 * whole-block helpers. Last, it checks binary mode against the archive's byte forms and
 * exceptions. TextWriter and TextReader bind a memory archive in the needed direction, because
 * text mode asks the archive for its direction.
 */
#include "vizadu/fileformat/archive/dual_archive.h"

#include "platform/base/archive.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A text-mode stream that stores into memory: the archive is only bound, never written to.
struct TextWriter {
    plat::MemFile file;
    plat::Archive archive{file, plat::Archive::Mode::kStore};
    CDualArchive dual;
    TextWriter() { dual.Init(archive, CDualArchive::kText); }
};

// A text-mode stream that reads the given text.
struct TextReader {
    plat::MemFile file;
    plat::Archive archive{file, plat::Archive::Mode::kLoad};
    CDualArchive dual;
    explicit TextReader(std::string text)
    {
        dual.Init(archive, CDualArchive::kText);
        dual.SetInputText(std::move(text));
    }
};

struct WriteCase {
    const char* name;
    void (*write)(CDualArchive&);
    const char* text;
};

TEST(DualArchiveText, WritesLowerCaseHexForms)
{
    // Each case writes into a fresh writer and compares the whole text, so padding and order are
    // checked too. A negative long appears as its 32-bit pattern, a float as its IEEE bits, and
    // the word array as its count followed by four digits per element.
    const WriteCase cases[] = {
        {"byte", [](CDualArchive& d) { d.WriteByte(0xAB); }, "ab"},
        {"word", [](CDualArchive& d) { d.WriteWord(0x1A2B); }, "1a2b"},
        {"long_negative", [](CDualArchive& d) { d.WriteLong(-2); }, "fffffffe"},
        {"dword", [](CDualArchive& d) { d.WriteDword(0xDEADBEEF); }, "deadbeef"},
        {"float_one", [](CDualArchive& d) { d.WriteFloat(1.0f); }, "3f800000"},
        {"string_abc", [](CDualArchive& d) { d.WriteString("abc"); }, "00000003abc"},
        {"string_empty", [](CDualArchive& d) { d.WriteString(""); }, "00000000"},
        {"word_array", [](CDualArchive& d) {
             std::vector<uint16_t> w{1, 0xFFFF};
             d.SerializeWordArray(w);
         }, "000000020001ffff"},
        {"chained_fields", [](CDualArchive& d) { d.WriteWord(1).WriteString("x").WriteByte(2); },
         "000100000001x02"},
    };
    for (const WriteCase& c : cases) {
        TextWriter w;
        c.write(w.dual);
        EXPECT_EQ(w.dual.GetText(), c.text) << c.name;
    }
}

TEST(DualArchiveText, ReadsUpperAndLowerDigitsAndTreatsOthersAsZero)
{
    // The same word appears once in upper and once in lower case. "ZZ" is only two characters, so
    // the last word reads them as 0 and still moves past the end.
    TextReader r("1A2B1a2b3f800000fffffffe00000003abcZZ");
    uint16_t w1 = 0, w2 = 0, w3 = 0;
    float f = 0;
    int32_t l = 0;
    std::string s;
    r.dual.ReadWord(w1).ReadWord(w2).ReadFloat(f).ReadLong(l).ReadString(s).ReadWord(w3);
    EXPECT_EQ(w1, 0x1A2B);
    EXPECT_EQ(w2, 0x1A2B);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(w3, 0);  // "ZZ": invalid digits count as 0
    EXPECT_TRUE(r.dual.AtEnd());
    // "g" counts as the digit 0, so "1g" is 1 shifted by one digit.
    EXPECT_EQ(CDualArchive::ParseHex("1g"), 0x10u);
}

TEST(DualArchiveText, ShortTextsReadAsDefaults)
{
    // A word with two characters left converts them and still advances by four.
    TextReader partial("00ff");
    uint16_t w = 0;
    uint32_t l = 7;
    // Only four of the eight characters of a long are present, so 0xFF results and the position
    // passes the end.
    partial.dual.ReadLong(l);
    EXPECT_EQ(l, 0xFFu);
    TextReader two("12");
    two.dual.ReadWord(w);
    EXPECT_EQ(w, 0x12);
    EXPECT_TRUE(two.dual.AtEnd());
    // Exhausted: words, integers, floats and strings read as 0 or empty; a byte raises.
    float f = 5;
    std::string s = "old";
    // Reads past the end overwrite the old values 5 and "old" with defaults rather than leaving
    // them in place.
    two.dual.ReadWord(w).ReadFloat(f).ReadString(s);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(s, "");
    uint8_t b = 0;
    EXPECT_THROW(two.dual.ReadByte(b), std::invalid_argument);
    // A string whose length runs past the text takes what is there.
    TextReader cut("00000010abc");
    // "00000010" asks for 16 characters, but only three remain.
    cut.dual.ReadString(s);
    EXPECT_EQ(s, "abc");
    EXPECT_TRUE(cut.dual.AtEnd());
}

// A block of a newer writer (f1, f2, f3) read by an older reader (f1, f2), and an older block (f1)
// read by a newer reader that asks AtEnd before each optional trailing field.
TEST(DualArchiveText, GrowingBlockBetweenWriterAndReaderVersions)
{
    TextWriter w;
    // The older reader never asks for the trailing dword; no error arises and the text is left
    // partly unread.
    w.dual.WriteWord(11).WriteString("second").WriteDword(33);
    TextReader older(w.dual.GetText());
    uint16_t f1 = 0;
    std::string f2;
    EXPECT_NO_THROW(older.dual.ReadWord(f1).ReadString(f2));
    EXPECT_EQ(f1, 11);
    EXPECT_EQ(f2, "second");
    EXPECT_FALSE(older.dual.AtEnd());

    TextWriter old;
    old.dual.WriteWord(11);
    TextReader newer(old.dual.GetText());
    newer.dual.ReadWord(f1);
    std::string kept = "default";
    if (!newer.dual.AtEnd()) newer.dual.ReadString(kept);
    EXPECT_TRUE(newer.dual.AtEnd());
    EXPECT_EQ(kept, "default");
}

TEST(DualArchiveText, WordArrayReadAppendsAndStopsAtTheText)
{
    std::vector<uint16_t> words{9};
    TextReader r("000000020001ffff");
    // Text loading appends after the existing 9 instead of replacing it.
    r.dual.SerializeWordArray(words);
    EXPECT_EQ(words, (std::vector<uint16_t>{9, 1, 0xFFFF}));
    // A damaged count cannot make the reader produce elements the text does not hold.
    std::vector<uint16_t> none;
    TextReader huge("7fffffff0001");
    // Count 0x7fffffff stops after the one word present.
    huge.dual.SerializeWordArray(none);
    EXPECT_EQ(none, (std::vector<uint16_t>{1}));
    TextReader negative("ffffffff0001");
    // All f digits read as -1, so nothing is added and the element from the previous read stays.
    negative.dual.SerializeWordArray(none);
    EXPECT_EQ(none.size(), 1u);
}

TEST(DualArchiveText, BufferGrowsByOneMebibyteOrByTheLargerText)
{
    TextWriter w;
    // Writing the first two characters grows an empty buffer by a whole kGrowStep.
    w.dual.WriteByte(1);
    EXPECT_EQ(w.dual.GetBufferSize(), CDualArchive::kGrowStep);
    const std::string big(CDualArchive::kGrowStep + 5, 'x');
    // The 8-digit length fits in the free space but the text does not, so the buffer grows by the
    // text's own size to 2 * kGrowStep + 5.
    w.dual.WriteString(big);
    EXPECT_EQ(w.dual.GetBufferSize(), 2 * CDualArchive::kGrowStep + 5);
    EXPECT_EQ(w.dual.GetText().size(), 2 + 8 + big.size());

    // The whole block over 1 MiB goes through the file as one archive string and back.
    plat::MemFile file;
    {
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        // The word after the large string checks that reading lines up again after more than 1
        // MiB.
        StoreTextBlock(ar, [&](CDualArchive& d) { d.WriteString(big).WriteWord(0x1A2B); });
        ar.Close();
    }
    file.Seek(0);
    plat::Archive in(file, plat::Archive::Mode::kLoad);
    std::string back;
    uint16_t tail = 0;
    EXPECT_TRUE(LoadTextBlock(in, [&](CDualArchive& d) { d.ReadString(back).ReadWord(tail); }));
    EXPECT_EQ(back, big);
    EXPECT_EQ(tail, 0x1A2B);
}

TEST(DualArchiveText, EmptyBlockStringIsNotParsed)
{
    plat::MemFile file;
    {
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        // Writing nothing yields an empty archive string. The word written after it shows that
        // loading consumed only that string.
        StoreTextBlock(ar, [](CDualArchive&) {});
        ar.WriteWord(0x4242);
        ar.Close();
    }
    file.Seek(0);
    plat::Archive in(file, plat::Archive::Mode::kLoad);
    bool ran = false;
    EXPECT_FALSE(LoadTextBlock(in, [&](CDualArchive&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(in.ReadWord(), 0x4242);
}

TEST(DualArchiveBinary, WritesTheArchiveFormsAndPassesItsExceptions)
{
    plat::MemFile file;
    {
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        CDualArchive d;
        d.Init(ar, CDualArchive::kBinary);
        std::vector<uint16_t> words{0x0102};
        // Binary forms come from the archive: little-endian words, longs and floats, a one-byte
        // length before "abc", and for the word array a one-byte count followed by the word.
        d.WriteByte(0xAB).WriteWord(0x1A2B).WriteLong(-2).WriteFloat(1.0f).WriteString("abc");
        d.SerializeWordArray(words);
        uint8_t b = 0;
        try {
            // The read raises kWriteOnly, and the expected bytes below show it added nothing to
            // the file.
            d.ReadByte(b);
            ADD_FAILURE() << "read from a storing archive";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.Cause(), plat::ArchiveException::kWriteOnly);
        }
        ar.Close();
    }
    const std::vector<uint8_t> expected{0xAB, 0x2B, 0x1A, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                                        3, 'a', 'b', 'c', 0x01, 0x00, 0x02, 0x01};
    EXPECT_EQ(file.Bytes(), expected);

    file.Seek(0);
    plat::Archive in(file, plat::Archive::Mode::kLoad);
    CDualArchive d;
    d.Init(in, CDualArchive::kBinary);
    uint8_t b = 0;
    uint16_t w = 0;
    int32_t l = 0;
    float f = 0;
    std::string s;
    std::vector<uint16_t> words;
    // SerializeWordArray takes its direction from the archive, so the same call reads here.
    d.ReadByte(b).ReadWord(w).ReadLong(l).ReadFloat(f).ReadString(s).SerializeWordArray(words);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1A2B);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(words, (std::vector<uint16_t>{0x0102}));
    try {
        // Writing into the loading archive raises kReadOnly and reading after the last byte raises
        // kEndOfFile; the dual archive passes both on unchanged.
        d.WriteWord(1);
        ADD_FAILURE() << "write into a loading archive";
    } catch (const plat::ArchiveException& e) {
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kReadOnly);
    }
    try {
        d.ReadWord(w);
        ADD_FAILURE() << "read past the end";
    } catch (const plat::ArchiveException& e) {
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kEndOfFile);
    }
}

}  // namespace
