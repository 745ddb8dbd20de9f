/*
 * Tests the bitmap reader on a hand-built 8-bit bitmap, read from memory and from a file. It also
 * feeds headers altered one field at a time so that they no longer fit their bytes. Put16 and
 * Put32 write little-endian values at fixed header offsets.
 */
#include "vizadu/engine/dib_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 3 x 2 bitmap of 8 bits per pixel with a two-colour table: 14 + 40 + 8 + 2 rows of 4 bytes.
std::vector<std::uint8_t> SmallBitmap() {
    // The header and table take 14 + 40 + 8 bytes, then 8 pixel bytes follow: each 3-pixel row
    // pads to 4 bytes, for 2 rows.
    std::vector<std::uint8_t> b(14 + 40 + 8 + 8, 0);
    // 0x4D42 stored little-endian gives the "BM" signature.
    Put16(b, 0, 0x4D42);
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    // The pixel offset is 62, right after the two-entry colour table. The image size at offset 34
    // stays 0.
    Put32(b, 10, 14 + 40 + 8);
    Put32(b, 14, 40);
    Put32(b, 18, 3);
    Put32(b, 22, 2);
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 46, 2);
    // Pixel bytes 1..8 let the test check that GetBits starts at offset 62 and covers all 8 bytes.
    for (std::size_t i = 0; i < 8; ++i) b[62 + i] = static_cast<std::uint8_t>(i + 1);
    return b;
}

TEST(DibImage, ReadsABitmapThatFitsItsFile) {
    CDibImage image;
    ASSERT_TRUE(image.ReadDib(SmallBitmap()));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetColourCount(), 2u);
    ASSERT_NE(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetBits()[0], 1);
    EXPECT_EQ(image.GetBits()[7], 8);

    const auto path = std::filesystem::path(::testing::TempDir()) / "form.bmp";
    std::vector<std::uint8_t> bytes = SmallBitmap();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    CDibImage loaded;
    ASSERT_TRUE(loaded.Load(path.string()));
    // Loading the same bytes from disk yields the same Dib as ReadDib from memory. A failed Load
    // leaves the image empty.
    EXPECT_EQ(loaded.Dib(), image.Dib());
    EXPECT_FALSE(loaded.Load((path.parent_path() / "none.bmp").string()));
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(DibImage, RefusesHeadersThatDoNotFitTheFile) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Examples: a height of 3 needs 12 pixel bytes, but only 8 follow offset 62. A bits offset of
    // 56 points inside the colour table, which ends at 62.
    const Case cases[] = {
        {"not BM", [](auto& b) { Put16(b, 0, 0x4D43); }},
        {"core header", [](auto& b) { Put32(b, 14, 12); }},
        {"truncated header", [](auto& b) { b.resize(30); }},
        {"bits cut short", [](auto& b) { b.pop_back(); }},
        {"height beyond the file", [](auto& b) { Put32(b, 22, 3); }},
        {"huge width", [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }},
        {"image size beyond the file", [](auto& b) { Put32(b, 34, 4096); }},
        {"image size smaller than the rows", [](auto& b) { Put32(b, 34, 4); }},
        {"colour table of 2^32", [](auto& b) { Put16(b, 28, 32); Put32(b, 46, 0xFFFFFFFF); }},
        {"more than 256 colours", [](auto& b) { Put32(b, 46, 257); }},
        {"odd bit count", [](auto& b) { Put16(b, 28, 7); }},
        {"bits offset beyond the file", [](auto& b) { Put32(b, 10, 0x10000); }},
        {"bits offset inside the table", [](auto& b) { Put32(b, 10, 56); }},
        {"zero width", [](auto& b) { Put32(b, 18, 0); }},
    };
    // Each case first reads a valid bitmap, so a refused one must also drop the earlier image and
    // its bits.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = SmallBitmap();
        c.spoil(bytes);
        CDibImage image;
        ASSERT_TRUE(image.ReadDib(SmallBitmap()));
        EXPECT_FALSE(image.ReadDib(bytes)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
        EXPECT_EQ(image.GetBits(), nullptr) << c.name;
    }
}

}  // namespace
