/*
 * Tests small records and their archive forms. CBitArray is checked for growth, counting and its
 * word-array form. GuidValue is checked for its word order, text forms and generation, FontRecord
 * for which fields it archives and for screen scaling, and PresentationLayout for round trips and
 * reading the older form 16. The tests store and load through the StoreBinary, StoreDual and
 * related helpers and compare bytes.
 */
#include "vizadu/engine/records/bit_array.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/engine/records/presentation_layout.h"

#include "vizadu/engine/records/tests/archive_test_util.h"

#include <gtest/gtest.h>


namespace {

using namespace records_test;

TEST(BitArray, GrowsOnTestAndCounts)
{
    CBitArray bits;
    // Testing bit 40 on an empty array grows it to two 32-bit words. SetAll(31) then leaves
    // exactly bits 0 to 31 set in a single word.
    EXPECT_EQ(bits.Test(40), 0);
    EXPECT_EQ(bits.GetWordCount(), 2u);
    bits.SetAll(31);
    EXPECT_EQ(bits.CountSet(), 32);
    EXPECT_EQ(bits.GetWordCount(), 1u);
    bits.Set(33);
    EXPECT_EQ(bits.Test(33), 1);
    EXPECT_EQ(bits.CountSet(), 33);
    // Growing to 100 bits gives 4 words and keeps bit 33.
    bits.SetBitCount(100);
    EXPECT_EQ(bits.GetWordCount(), 4u);
    EXPECT_EQ(bits.Test(33), 1);
    // ClearAll(10) leaves no bit set, not even bit 33, which lies beyond 10.
    bits.ClearAll(10);
    EXPECT_EQ(bits.CountSet(), 0);
    EXPECT_EQ(bits.Test(-1), 0);
    CBitArray copy;
    EXPECT_EQ(copy.Copy(bits), bits);
}

TEST(BitArray, ArchiveFormIsAWordArray)
{
    CBitArray bits;
    bits.Set(0);
    bits.Set(33);
    const Bytes bytes = StoreBinary([&](plat::Archive& ar) { bits.Serialize(ar); });
    // A 16-bit word count of 2, then each 32-bit word low byte first. Bit 0 gives word 1, and bit
    // 33 is bit 1 of the second word, giving 2.
    EXPECT_EQ(bytes, (Bytes{2, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    CBitArray back;
    back.Set(200);
    // The load replaces the whole array, so bit 200, set earlier, is gone.
    LoadBinary(bytes, [&](plat::Archive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back, bits);
}

TEST(GuidValue, WordsTextsAndArchiveOrder)
{
    GuidFields f;
    f.data1 = 0x12345678;
    f.data2 = 0x9ABC;
    f.data3 = 0xDEF0;
    f.data4 = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const GuidValue v = GuidFromFields(f);
    // words[0] holds the last four bytes of data4 and words[3] holds data1.
    EXPECT_EQ(v.words, (std::array<uint32_t, 4>{0x89ABCDEF, 0x01234567, 0x9ABCDEF0, 0x12345678}));
    std::string text;
    GuidText(text, v);
    EXPECT_EQ(text, "{12345678-9ABC-def0-0123-456789ABCDEF}");
    const Bytes bytes = StoreBinary([&](plat::Archive& ar) { GuidValue copy = v; copy.Serialize(ar); });
    // The archive writes words[0] to words[3] in that order, each low byte first.
    EXPECT_EQ(bytes, (Bytes{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56,
                            0x34, 0x12}));
    GuidValue back;
    LoadBinary(bytes, [&](plat::Archive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.Equals(v));
    back.Clear();
    // After Clear the value is null, and Differs reports it as unlike v.
    EXPECT_TRUE(back.IsNull());
    EXPECT_TRUE(back.Differs(v));
}

TEST(GuidValue, NewValuesAreDistinctAndTheirTextMatches)
{
    std::string t1, t2, plain;
    GuidValue v1, v2;
    NewGuidValue(t1, v1);
    NewGuidValue(t2, v2);
    // NewGuidValue's text is 38 characters with braces and matches GuidText of the same value.
    // NewGuidText gives 36 characters, with no braces and no lowercase hex letters.
    EXPECT_EQ(t1.size(), 38u);
    EXPECT_EQ(t1.front(), '{');
    EXPECT_TRUE(v1.Differs(v2));
    std::string again;
    GuidText(again, v1);
    EXPECT_EQ(again, t1);
    NewGuidText(plain);
    EXPECT_EQ(plain.size(), 36u);
    EXPECT_EQ(plain.find_first_of("abcdef{}"), std::string::npos) << plain;
}

TEST(Font, ArchiveFormKeepsFaceHeightAndWeightOnly)
{
    FontRecord font;
    font.faceName = "Arial";
    font.height = -125;
    font.weight = 400;
    font.italic = 1;
    font.outPrecision = 3;
    font.quality = 2;
    font.pitchAndFamily = 34;
    for (int mode : {CDualArchive::kBinary, CDualArchive::kText}) {
        const Bytes bytes = StoreDual(mode, [&](CDualArchive& ar) { SerializeFont(ar, font, false); });
        FontRecord back;
        // Only face, height, weight and italic are archived. The other fields load as 0, which is
        // why clipPrecision, preset to 9, ends at 0.
        back.clipPrecision = 9;
        LoadDual(mode, bytes, [&](CDualArchive& ar) { SerializeFont(ar, back, false); });
        EXPECT_EQ(back.faceName, "Arial") << mode;
        EXPECT_EQ(back.height, -125) << mode;
        EXPECT_EQ(back.weight, 400) << mode;
        EXPECT_EQ(back.italic, 1) << mode;
        EXPECT_EQ(back.outPrecision + back.clipPrecision + back.quality + back.pitchAndFamily, 0) << mode;
        FontRecord old;
        LoadDual(mode, bytes, [&](CDualArchive& ar) { SerializeFont(ar, old, true); });
        EXPECT_EQ(old.height, -94) << mode;  // 125 * 72 / 96 = 93.75
    }
    const Bytes text = StoreDual(CDualArchive::kText, [&](CDualArchive& ar) { SerializeFont(ar, font, false); });
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "000eff830000000000000190010000000300022200000005Arial");
    FontRecord longName;
    longName.faceName = std::string(40, 'x');
    const Bytes bytes = StoreDual(CDualArchive::kBinary, [&](CDualArchive& ar) { SerializeFont(ar, longName, false); });
    // A face name longer than kFaceNameMax is cut to kFaceNameMax on the round trip.
    LoadDual(CDualArchive::kBinary, bytes, [&](CDualArchive& ar) { SerializeFont(ar, longName, false); });
    EXPECT_EQ(longName.faceName.size(), FontRecord::kFaceNameMax);
    struct Case { int32_t height; int dpi; int32_t scaled; };
    // Height is scaled by dpi / 96 and rounded away from zero. For example, -125 at 120 dpi is
    // -156.25, giving -156; -126 gives -157.5, which becomes -158; and -3 at 48 dpi gives -1.5,
    // which becomes -2.
    for (const Case& c : {Case{-125, 120, -156}, Case{-126, 120, -158}, Case{100, 96, 100}, Case{-3, 48, -2}}) {
        FontRecord f;
        f.height = c.height;
        f.ScaleToScreen(c.dpi);
        EXPECT_EQ(f.height, c.scaled) << c.height << " at " << c.dpi;
    }
}

TEST(PresentationLayout, RoundTripsInBothModes)
{
    PresentationLayout changed;
    changed.topMargin = 2.5f;
    changed.showPrintTime = 0;
    changed.verticalLines = 0;
    changed.showFilter = 0;
    changed.lineSpacing = 2;
    changed.text = "pied";
    changed.fonts[2].faceName = "Courier";
    changed.lineSwitches = {0, 1, 0, 1};
    changed.sameWidths = 1;
    changed.colours = 1;
    changed.marks = 1;
    changed.columnTexts[49] = "last";
    changed.columnBytes[398] = 7;
    for (int mode : {CDualArchive::kBinary, CDualArchive::kText}) {
        // Both a default layout and one with every kind of field changed are stored with
        // SerializeEx and SerializeColumns, loaded, compared and stored again byte for byte.
        for (const PresentationLayout& source : {PresentationLayout{}, changed}) {
            const Bytes bytes = StoreDual(mode, [&](CDualArchive& ar) {
                PresentationLayout copy = source;
                copy.SerializeEx(ar);
                copy.SerializeColumns(ar);
            });
            PresentationLayout back;
            // Preset to 1 so the test sees that loading overwrites showFilter.
            back.showFilter = 1;
            LoadDual(mode, bytes, [&](CDualArchive& ar) {
                back.SerializeEx(ar);
                back.SerializeColumns(ar);
            });
            // The fonts of these records travel only with Serialize.
            PresentationLayout expected = source;
            expected.fonts = PresentationLayout{}.fonts;
            EXPECT_EQ(back, expected) << "mode " << mode;
            const Bytes again = StoreDual(mode, [&](CDualArchive& ar) {
                back.SerializeEx(ar);
                back.SerializeColumns(ar);
            });
            EXPECT_EQ(again, bytes) << "mode " << mode;
        }
    }
}

TEST(PresentationLayout, FormSixteenKeepsPeriodAndFilter)
{
    PresentationLayout layout;
    Bytes bytes = StoreDual(CDualArchive::kText, [&](CDualArchive& ar) { layout.Serialize(ar); });
    std::string text(bytes.begin(), bytes.end());
    // The text form begins with its form word. Replacing it with form 16's word and deleting the
    // four-character word just before the fonts' "000e" gives a stream in form 16.
    ASSERT_EQ(text.substr(0, 4), "0011");
    // Form 16: no period and filter word before the fonts.
    std::string form16 = "0010" + text.substr(4);
    const std::string periodWord = "0003";
    const std::size_t fonts = form16.find("000e");
    ASSERT_EQ(form16.substr(fonts - 4, 4), periodWord);
    form16.erase(fonts - 4, 4);
    PresentationLayout back;
    back.showPeriod = 0;
    back.showFilter = 0;
    // Form 16 has no period and filter word, so loading it leaves showPeriod and showFilter at
    // their preset 0, while the fonts still load.
    LoadDual(CDualArchive::kText, Bytes(form16.begin(), form16.end()), [&](CDualArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.showPeriod, 0);
    EXPECT_EQ(back.showFilter, 0);
    EXPECT_EQ(back.fonts, layout.fonts);
}

}  // namespace
