/*
 * Reads in-memory and on-disk bitmaps built byte by byte, converts them to pixels and draws them
 * into a recording context. The builders write a 14-byte file header, a 40-byte info header, an
 * optional colour table and the rows, all little-endian. The refusal cases each spoil one field of
 * a valid bitmap and expect the read to fail and leave the image empty. Bottom-up and top-down
 * rows, and table and true-colour pixels, must all give the same pixels.
 */
#include "vizadu/document/vat/dib_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/ui/recording_dc.h"

namespace {

// Little-endian: the low byte goes first.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 3 x 2 bitmap of 8 bits per pixel with a two-colour table: 14 + 40 + 8 + 2 rows of 4 bytes.
std::vector<std::uint8_t> SmallBitmap() {
    // 70 bytes: the headers, two 4-byte colour entries, and two rows of 3 one-byte pixels padded
    // to 4 bytes each.
    std::vector<std::uint8_t> b(14 + 40 + 8 + 8, 0);
    // The file signature, which the "not BM" case spoils.
    Put16(b, 0, 0x4D42);
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    // Offset of the pixel bits: 62, right after the colour table.
    Put32(b, 10, 14 + 40 + 8);
    Put32(b, 14, 40);
    Put32(b, 18, 3);
    Put32(b, 22, 2);
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    // Offset 46 holds the number of colours used, so the table holds 2 entries.
    Put32(b, 46, 2);
    // Bits 1 to 8, so the checks of the first and last byte show the whole row data was read.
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
    // Loading the same bytes from a file must give the same bitmap as reading them from memory.
    EXPECT_EQ(loaded.Dib(), image.Dib());
    EXPECT_FALSE(loaded.Load((path.parent_path() / "none.bmp").string()));
    // A failed load leaves the image empty, even after an earlier successful load.
    EXPECT_TRUE(loaded.IsEmpty());
    std::filesystem::remove(path);
}

TEST(DibImage, RefusesHeadersThatDoNotFitTheFile) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // "image size smaller than the rows" gives 4 bytes where two padded rows need 8. "bits offset
    // inside the table" gives 56, which lies before 62.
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
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = SmallBitmap();
        c.spoil(bytes);
        CDibImage image;
        // The image first holds a good bitmap, so the test shows that a refused read also clears
        // what was there.
        ASSERT_TRUE(image.ReadDib(SmallBitmap()));
        EXPECT_FALSE(image.ReadDib(bytes)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
        EXPECT_EQ(image.GetBits(), nullptr) << c.name;
    }
}

// A 2 x 2 bitmap of the given bit count (8 with a four-colour table, else 24), bottom-up unless
// topDown: top row red, green; bottom row blue, white.
std::vector<std::uint8_t> Quad(int bitCount, bool topDown) {
    // An 8-bit table of four 4-byte entries (16 bytes), or no table for 24 bits.
    const std::size_t table = bitCount == 8 ? 16 : 0;
    // Two pixels per row: 2 bytes padded to 4 for 8 bits, or 6 bytes padded to 8 for 24 bits.
    const std::size_t stride = bitCount == 8 ? 4 : 8;
    std::vector<std::uint8_t> b(14 + 40 + table + 2 * stride, 0);
    Put16(b, 0, 0x4D42);
    Put32(b, 10, static_cast<std::uint32_t>(14 + 40 + table));
    Put32(b, 14, 40);
    Put32(b, 18, 2);
    // A negative height marks top-down rows.
    Put32(b, 22, topDown ? static_cast<std::uint32_t>(-2) : 2u);
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint16_t>(bitCount));
    // Colours are stored in blue, green, red byte order, so the first entry is red and the fourth
    // is white.
    const std::uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};  // blue, green, red
    if (bitCount == 8) {
        Put32(b, 46, 4);
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t k = 0; k < 3; ++k) b[54 + i * 4 + k] = colours[i][k];
    }
    const std::size_t bits = 14 + 40 + table;
    for (std::size_t pixel = 0; pixel < 4; ++pixel) {
        const std::size_t y = pixel / 2, x = pixel % 2;
        // Bottom-up files store the top row last: y 0 goes to row 1.
        const std::size_t row = topDown ? y : 1 - y;
        if (bitCount == 8)
            b[bits + row * stride + x] = static_cast<std::uint8_t>(pixel);
        else
            for (std::size_t k = 0; k < 3; ++k) b[bits + row * stride + x * 3 + k] = colours[pixel][k];
    }
    return b;
}

TEST(DibImage, PixelsAndDrawing) {
    // Opaque red, green, blue and white in top-left to bottom-right order, the same for each case.
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    struct Case {
        const char* name;
        int bits;
        bool topDown;
    };
    for (const Case& c : {Case{"true_colour_bottom_up", 24, false}, Case{"true_colour_top_down", 24, true},
                          Case{"colour_table", 8, false}}) {
        CDibImage image;
        ASSERT_TRUE(image.ReadDib(Quad(c.bits, c.topDown))) << c.name;
        const ui::Image pixels = image.ToImage();
        EXPECT_EQ(pixels.width, 2) << c.name;
        EXPECT_EQ(pixels.height, 2) << c.name;
        EXPECT_EQ(pixels.pixels, expected) << c.name;
        ui::RecordingDC dc;
        // The image is drawn as a single image operation stretched to the whole rectangle.
        EXPECT_TRUE(image.Draw(dc, ui::Rect{10, 20, 410, 220}, true)) << c.name;
        ASSERT_EQ(dc.Ops().size(), 1u) << c.name;
        EXPECT_EQ(dc.Ops()[0].kind, ui::DrawOp::Kind::Image) << c.name;
        EXPECT_EQ(dc.Ops()[0].rect, (ui::Rect{10, 20, 410, 220})) << c.name;
    }
    CDibImage empty;
    ui::RecordingDC dc;
    EXPECT_FALSE(empty.Draw(dc, ui::Rect{0, 0, 10, 10}, false));
    CDibImage image;
    ASSERT_TRUE(image.ReadDib(Quad(24, false)));
    // A zero-width rectangle (left equals right) draws nothing and returns false.
    EXPECT_FALSE(image.Draw(dc, ui::Rect{5, 5, 5, 50}, false));
    EXPECT_TRUE(dc.Ops().empty());
}

}  // namespace
