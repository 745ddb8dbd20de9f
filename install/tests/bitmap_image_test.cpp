// Bitmap files built byte by byte: the two header forms, colour tables, pixel rows bottom up, files
// that are not bitmaps; and the background window's choice of a picture that fits its client area.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "install/background_window.h"
#include "install/dib_image.h"
#include "install/tests/install_fixture.h"
#include "platform/ui/recording_dc.h"

namespace inst {
namespace {

// Low byte first, as the bitmap format stores its numbers; 0x1234 becomes 0x34, 0x12.
void PutLittleEndian16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Two 16-bit halves, low half first, give the four little-endian bytes.
void PutLittleEndian32(std::string& out, std::uint32_t value)
{
    PutLittleEndian16(out, static_cast<int>(value & 0xFFFF));
    PutLittleEndian16(out, static_cast<int>(value >> 16));
}

// A bitmap file with the information header; rows as given (bottom row first), padded to 4 bytes.
std::string InfoBitmap(int width, int height, int bits, std::uint32_t coloursUsed, const std::string& table,
                       const std::string& rows)
{
    std::string file = "BM";
    // File size: the 14-byte file header, the 40-byte information header, the colour table and the
    // pixel rows.
    PutLittleEndian32(file, static_cast<std::uint32_t>(14 + 40 + table.size() + rows.size()));
    PutLittleEndian32(file, 0);
    // Offset of the pixel rows, right after the colour table.
    PutLittleEndian32(file, static_cast<std::uint32_t>(14 + 40 + table.size()));
    // Header size 40 marks the information header; the core header test below writes 12.
    PutLittleEndian32(file, 40);
    PutLittleEndian32(file, static_cast<std::uint32_t>(width));
    PutLittleEndian32(file, static_cast<std::uint32_t>(height));
    // One plane, then the bits per pixel.
    PutLittleEndian16(file, 1);
    PutLittleEndian16(file, bits);
    // No compression, then the byte count of the pixel rows.
    PutLittleEndian32(file, 0);
    PutLittleEndian32(file, static_cast<std::uint32_t>(rows.size()));
    PutLittleEndian32(file, 2835);
    PutLittleEndian32(file, 2835);
    // Colours used, where 0 leaves the table size to the bit depth, then important colours.
    PutLittleEndian32(file, coloursUsed);
    PutLittleEndian32(file, 0);
    return file + table + rows;
}

// A 24-bit picture of one colour.
std::string Plain24(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    std::string row;
    for (int x = 0; x < width; ++x)
        row += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    while (row.size() % 4)
        row += '\0';
    std::string rows;
    for (int y = 0; y < height; ++y)
        rows += row;
    return InfoBitmap(width, height, 24, 0, "", rows);
}

class BitmapTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content)
    {
        test::TempRoot::Write(root_ / name, content);
        return (root_ / name).string();
    }
    test::TempRoot root_;
};

TEST_F(BitmapTest, TwentyFourBitPictureHasNoColourTableAndRowsGoBottomUp)
{
    // 2 x 2: bottom row blue, white; top row red, green.
    std::string rows;
    // Blue (FF 00 00 in blue, green, red order) and white, then two padding bytes.
    rows += std::string("\xFF\x00\x00\xFF\xFF\xFF", 6) + std::string(2, '\0');
    // Red and green: the second row in the file is the top row of the picture.
    rows += std::string("\x00\x00\xFF\x00\xFF\x00", 6) + std::string(2, '\0');
    DibImage image;
    ASSERT_TRUE(image.Load(Write("a.bmp", InfoBitmap(2, 2, 24, 0, "", rows))));
    EXPECT_EQ(image.ColourEntries(), 0);
    EXPECT_EQ(image.ColourTableBytes(), 0u);
    EXPECT_EQ(image.GetSize(), (ui::Size{2, 2}));
    const ui::Image pixels = image.ToImage();
    // ToImage lists the top row first as 0xAARRGGBB: red, green, then the bottom row's blue and
    // white.
    EXPECT_EQ(pixels.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
}

TEST_F(BitmapTest, EightBitPictureWithTwentyColoursUsed)
{
    std::string table;
    // Each entry is blue, green, red, reserved, so entry i has red 3i, green 2i, blue i; entry 19
    // gives red 57, green 38, blue 19, 0xFF392613.
    for (int i = 0; i < 20; ++i)
        table += {static_cast<char>(i), static_cast<char>(i * 2), static_cast<char>(i * 3), 0};
    const std::string rows = std::string("\x13\x01\x00\x00", 4);  // one row: entries 19 and 1
    DibImage image;
    ASSERT_TRUE(image.Load(Write("b.bmp", InfoBitmap(2, 1, 8, 20, table, rows))));
    // With 20 colours used, the table holds 20 four-byte entries, 80 bytes, instead of a full 256.
    EXPECT_EQ(image.ColourEntries(), 20);
    EXPECT_EQ(image.ColourTableBytes(), 80u);
    EXPECT_EQ(image.ToImage().pixels, (std::vector<std::uint32_t>{0xFF392613, 0xFF030201}));
}

TEST_F(BitmapTest, OldCoreHeaderGivesItsSixteenBitSize)
{
    std::string file = "BM";
    PutLittleEndian32(file, 14 + 12 + 6 + 4);
    PutLittleEndian32(file, 0);
    PutLittleEndian32(file, 14 + 12 + 6);
    // The 12-byte core header: 16-bit width 3, height 1, one plane and 1 bit per pixel follow.
    PutLittleEndian32(file, 12);
    PutLittleEndian16(file, 3);
    PutLittleEndian16(file, 1);
    PutLittleEndian16(file, 1);
    PutLittleEndian16(file, 1);
    file += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);  // black, white: 3 bytes each
    // 0xA0 is 1010 0000: pixels 1, 0, 1 from the high bit, then padding to four bytes.
    file += std::string("\xA0\x00\x00\x00", 4);          // 1 0 1
    const std::string path = Write("c.bmp", file);
    ui::Size size;
    int bits = 0;
    ASSERT_TRUE(ReadBmpInfo(path, size, bits));
    EXPECT_EQ(size, (ui::Size{3, 1}));
    EXPECT_EQ(bits, 1);
    DibImage image;
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.ColourTableBytes(), 6u);
    // Entry 1 is white and entry 0 black, giving white, black, white.
    EXPECT_EQ(image.ToImage().pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
}

TEST_F(BitmapTest, FilesThatAreNotBitmapsAreRefused)
{
    // A PNG signature stands where "BM" belongs, so neither loader accepts it.
    const std::string png = Write("d.bmp", "\x89PNG\r\n\x1A\n and more bytes than a header");
    DibImage image;
    EXPECT_FALSE(image.Load(png));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetSize(), (ui::Size{}));
    ui::Size size{7, 7};
    int bits = 9;
    EXPECT_FALSE(ReadBmpInfo(png, size, bits));
    EXPECT_FALSE(ReadBmpInfo((root_ / "missing.bmp").string(), size, bits));
    EXPECT_EQ(size, (ui::Size{7, 7})) << "the outputs stay untouched";
    EXPECT_EQ(bits, 9);
    // A picture whose rows are cut short is not drawn.
    ASSERT_TRUE(image.Load(Write("e.bmp", Plain24(4, 4, 1, 2, 3).substr(0, 70))));
    ui::RecordingDC dc;
    EXPECT_FALSE(image.Draw(dc, {0, 0, 4, 4}));
}

TEST_F(BitmapTest, BackgroundIsTheLargestPictureThatFits)
{
    Write("small.bmp", Plain24(800, 600, 0, 0, 0));
    Write("medium.bmp", Plain24(1024, 768, 0, 0, 0));
    Write("large.bmp", Plain24(1920, 1080, 0, 0, 0));
    Write("text.bmp", "not a picture");
    BackgroundWindow window;
    window.clientSize = {1280, 1024};
    const std::string source = root_.Path().string() + "/";
    // Of the pictures that fit 1280 x 1024, 800 x 600 and 1024 x 768, the larger wins whatever its
    // place; the unreadable text.bmp is skipped.
    window.ChooseBackground({"text.bmp", "small.bmp", "large.bmp", "medium.bmp"}, source);
    EXPECT_EQ(window.BackgroundFile(), (root_ / "medium.bmp").string());
    window.ChooseBackground({"large.bmp", "text.bmp"}, source);
    EXPECT_EQ(window.BackgroundFile(), (root_ / "large.bmp").string()) << "none fits: the first";
    // Runs of blanks in the title collapse to one, and the caption adds the progress percentage.
    window.SetTitle("Installation  de   Vedrin");
    EXPECT_EQ(window.Title(), "Installation de Vedrin");
    window.ShowProgress(40);
    EXPECT_EQ(window.Caption(), "Installation de Vedrin - 40 %");
}

TEST_F(BitmapTest, WithoutPictureTheBackgroundIsPlainBlue)
{
    BackgroundWindow window;
    window.clientSize = {640, 480};
    window.SetTitle("Installation");
    ui::RecordingDC dc;
    window.Paint(dc, 96);
    ASSERT_FALSE(dc.Ops().empty());
    // The first drawing fills the whole client area with pure blue; the title follows in white.
    const ui::DrawOp& fill = dc.Ops().front();
    EXPECT_EQ(fill.kind, ui::DrawOp::Kind::Rect);
    EXPECT_EQ(fill.rect, (ui::Rect{0, 0, 640, 480}));
    EXPECT_EQ(fill.colour, ui::Rgb(0, 0, 255));
    const auto texts = dc.TextOps();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].colour, ui::Rgb(255, 255, 255));
    EXPECT_EQ(texts[0].font.height, 32) << "a narrow screen takes the smaller title";
}

}  // namespace
}  // namespace inst
