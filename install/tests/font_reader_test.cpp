// The family name of a TrueType file, from fonts built byte by byte.
#include <gtest/gtest.h>

#include "install/font_reader.h"
#include "install/tests/install_fixture.h"

namespace inst {
namespace {

// Only the low 16 bits are written, high byte first; 0x0409 gives the bytes 04 09.
void PutBigEndian16(std::string& out, unsigned value)
{
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// Two halves, high first: 0x00010000 gives 00 01 00 00.
void PutBigEndian32(std::string& out, unsigned value)
{
    PutBigEndian16(out, value >> 16);
    PutBigEndian16(out, value & 0xFFFF);
}

// A font with one "name" table whose records all are Windows family names (platform 3, name id 1).
std::string FontWithNames(const std::vector<std::u16string>& names)
{
    std::string storage;
    std::string records;
    for (const std::u16string& name : names) {
        // Each record has six 16-bit fields: platform, encoding, language, name id, length in
        // bytes, and offset into the storage area.
        PutBigEndian16(records, 3);
        PutBigEndian16(records, 1);
        PutBigEndian16(records, 0x409);
        PutBigEndian16(records, 1);
        // Two bytes per UTF-16 unit: "Famille été" has 11 units, so 22.
        PutBigEndian16(records, static_cast<unsigned>(name.size() * 2));
        PutBigEndian16(records, static_cast<unsigned>(storage.size()));
        for (char16_t c : name)
            PutBigEndian16(storage, c);
    }
    std::string table;
    PutBigEndian16(table, 0);
    PutBigEndian16(table, static_cast<unsigned>(names.size()));
    // The storage offset counts the 6-byte table header plus 12 bytes per record; two names give
    // 30.
    PutBigEndian16(table, static_cast<unsigned>(6 + records.size()));
    table += records + storage;
    std::string font;
    // A 12-byte offset table is followed by one 16-byte directory entry, so the "name" table
    // starts at byte 28.
    PutBigEndian32(font, 0x00010000);
    PutBigEndian16(font, 1);
    PutBigEndian16(font, 16);
    PutBigEndian16(font, 0);
    PutBigEndian16(font, 0);
    font += "name";
    PutBigEndian32(font, 0);
    PutBigEndian32(font, 28);
    PutBigEndian32(font, static_cast<unsigned>(table.size()));
    return font + table;
}

TEST(FontReader, FamilyNameFromTheNameTable)
{
    test::TempRoot root;
    const auto path = root / "a.ttf";
    test::TempRoot::Write(path, FontWithNames({u"First", u"Famille \u00E9t\u00E9"}));
    // The expected name is Latin-1 bytes, not UTF-8, and the first record is passed over.
    EXPECT_EQ(FindFontName(path.string()).value_or("<none>"), "Famille \xE9t\xE9") << "the search starts at the second record";

    test::TempRoot::Write(root / "one.ttf", FontWithNames({u"Only"}));
    EXPECT_FALSE(FindFontName((root / "one.ttf").string()));
    test::TempRoot::Write(root / "text.ttf", "not a font");
    EXPECT_FALSE(FindFontName((root / "text.ttf").string()));
    EXPECT_FALSE(FindFontName((root / "missing.ttf").string()));
    // Forty bytes end inside the first record, which spans bytes 34 to 45; the reader must give up
    // rather than read past the end.
    test::TempRoot::Write(root / "cut.ttf", FontWithNames({u"A", u"B"}).substr(0, 40));
    EXPECT_FALSE(FindFontName((root / "cut.ttf").string()));
}

}  // namespace
}  // namespace inst
