// The bitmap file image.
#include "install/dib_image.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/ui/dc.h"

namespace inst {

namespace {

// The file header is the "BM" signature plus size, reserved and pixel-offset fields; both loaders
// skip it, so every offset read below counts from the bitmap header.
constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kBitFields = 3;  // compression with colour masks after the header

// Reads a little-endian value and answers 0 when the four bytes run past the end, so a short
// buffer gives zero fields instead of reading out of range. The top byte is widened before the
// 24-bit shift so the shift stays in unsigned range.
std::uint32_t Read32(const std::vector<std::uint8_t>& data, std::size_t at)
{
    if (at + 4 > data.size())
        return 0;
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

// Same rule as Read32 for two bytes: 0 when they run past the end.
std::uint16_t Read16(const std::vector<std::uint8_t>& data, std::size_t at)
{
    if (at + 2 > data.size())
        return 0;
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

struct Header {
    int width = 0;
    int height = 0;  // negative: rows stored top down
    int bitCount = 0;
    std::uint32_t compression = 0;
};

// A first field of 40 selects the information header; any other value is read as the core header.
// The core header's width and height are 16-bit and unsigned, so they are never negative, and its
// compression stays 0.
Header ParseHeader(const std::vector<std::uint8_t>& dib)
{
    Header header;
    if (Read32(dib, 0) == kInfoHeader) {
        // The signed cast turns a stored height such as 0xFFFFFF9C into -100, which marks rows
        // stored top down.
        header.width = static_cast<std::int32_t>(Read32(dib, 4));
        header.height = static_cast<std::int32_t>(Read32(dib, 8));
        header.bitCount = Read16(dib, 14);
        header.compression = Read32(dib, 16);
    } else {
        header.width = Read16(dib, 4);
        header.height = Read16(dib, 6);
        header.bitCount = Read16(dib, 10);
    }
    return header;
}

// Alpha is always opaque; for example, Argb(0x12, 0x34, 0x56) gives 0xFF123456.
std::uint32_t Argb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(red) << 16) | (green << 8) | blue;
}

}  // namespace

std::vector<std::uint8_t> LoadDibFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    char fileHeader[kFileHeader];
    if (!in.read(fileHeader, kFileHeader) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads at most 256 bytes of the bitmap header and trims the buffer to what arrived. A truncated
// header therefore parses as zero fields, and the function still answers true once "BM" matched.
bool ReadBmpInfo(const std::string& path, ui::Size& size, int& bitCount)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char fileHeader[kFileHeader];
    if (!in.read(fileHeader, kFileHeader) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;
    std::vector<std::uint8_t> header(256);
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));
    const Header parsed = ParseHeader(header);
    size = {parsed.width, std::abs(parsed.height)};
    bitCount = parsed.bitCount;
    return true;
}

bool DibImage::Load(const std::string& path)
{
    // Free comes first so a failed load leaves the image empty instead of keeping the earlier
    // picture.
    Free();
    dib_ = LoadDibFile(path);
    // Content shorter than the 12-byte core header is dropped, so IsEmpty reports the failure.
    if (dib_.size() < 12)
        dib_.clear();
    return !IsEmpty();
}

void DibImage::Free()
{
    dib_.clear();
}

bool DibImage::InfoHeader() const
{
    return Read32(dib_, 0) == kInfoHeader;
}

ui::Size DibImage::GetSize() const
{
    if (IsEmpty())
        return {};
    const Header header = ParseHeader(dib_);
    return {header.width, std::abs(header.height)};
}

int DibImage::BitCount() const
{
    return IsEmpty() ? 0 : ParseHeader(dib_).bitCount;
}

// The information header's colours-used field at offset 32 wins when it is non-zero. Otherwise 1,
// 4 and 8 bits get a full table, and other depths get no table.
int DibImage::ColourEntries() const
{
    if (IsEmpty())
        return 0;
    if (InfoHeader())
        if (const std::uint32_t used = Read32(dib_, 32); used != 0)
            return static_cast<int>(used);
    switch (BitCount()) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Information-header entries take 4 bytes and core entries take 3; for example, 8 bits with
// colours-used 0 gives 256 × 4 = 1024 bytes.
std::size_t DibImage::ColourTableBytes() const
{
    return static_cast<std::size_t>(ColourEntries()) * (InfoHeader() ? 4 : 3);
}

ui::Image DibImage::ToImage() const
{
    if (IsEmpty())
        return {};
    const Header header = ParseHeader(dib_);
    const int bits = header.bitCount;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool plain = header.compression == 0 || (header.compression == kBitFields && (bits == 16 || bits == 32));
    if (!known || !plain || header.width <= 0 || header.height == 0 || header.width > 32768 ||
        std::abs(header.height) > 32768)
        return {};
    // The information header is taken as exactly 40 bytes; for the core header, its own first
    // field gives the size.
    const std::size_t headerBytes = InfoHeader() ? kInfoHeader : Read32(dib_, 0);
    const std::size_t entryBytes = InfoHeader() ? 4 : 3;
    const std::size_t tableAt = headerBytes;
    // The rows are taken to follow the colour table directly; the pixel offset in the file header
    // is not consulted.
    std::size_t rowsAt = tableAt + ColourTableBytes();
    // The defaults are 5-5-5 masks for 16 bits and 8-8-8 masks for 32 bits.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    // With bit-field compression, three 32-bit masks follow the header and the rows start right
    // after those 12 bytes; any colour table is then skipped.
    if (header.compression == kBitFields) {
        for (int i = 0; i < 3; ++i)
            masks[i] = Read32(dib_, headerBytes + 4 * static_cast<std::size_t>(i));
        rowsAt = headerBytes + 12;
    }
    const int width = header.width;
    const int height = std::abs(header.height);
    // Each row is padded to a multiple of 4 bytes; for example, width 10 at 24 bits gives (240 +
    // 31) / 32 × 4 = 32 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    // Every row is checked to lie inside the buffer before any pixel is read.
    if (rowsAt + stride * static_cast<std::size_t>(height) > dib_.size())
        return {};
    // An index past the table's entries gives black. Entries are stored as blue, green, red.
    auto paletteColour = [&](std::size_t index) {
        if (index >= static_cast<std::size_t>(ColourEntries()))
            return Argb(0, 0, 0);
        const std::size_t at = tableAt + index * entryBytes;
        return Argb(dib_[at + 2], dib_[at + 1], dib_[at]);
    };
    // Scales a masked field to 0–255 by shifting it down to its lowest set bit. For example, mask
    // 0x7C00 gives shift 10 and top 31, so field value 16 becomes 16 × 255 / 31 = 131. A zero mask
    // gives 0.
    auto masked = [](std::uint32_t value, std::uint32_t mask) -> std::uint8_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        const std::uint32_t top = mask >> shift;
        return static_cast<std::uint8_t>(((value & mask) >> shift) * 255u / top);
    };
    ui::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int stored = header.height > 0 ? height - 1 - y : y;  // bottom-up unless the height is negative
        const std::uint8_t* row = dib_.data() + rowsAt + stride * static_cast<std::size_t>(stored);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            // The leftmost pixel sits in the most significant bit; for example, x = 3 reads bit 4
            // of byte 0.
            case 1: out[x] = paletteColour((row[x / 8] >> (7 - x % 8)) & 1); break;
            // An even x takes the high nibble and an odd x the low nibble.
            case 4: out[x] = paletteColour((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
            case 8: out[x] = paletteColour(row[x]); break;
            case 16: {
                const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                out[x] = Argb(masked(v, masks[0]), masked(v, masks[1]), masked(v, masks[2]));
                break;
            }
            case 24: out[x] = Argb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            // This branch handles 32 bits. Only the three colour masks are applied, and the output
            // alpha is always opaque.
            default: {
                const std::uint32_t v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                                        (static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
                out[x] = Argb(masked(v, masks[0]), masked(v, masks[1]), masked(v, masks[2]));
            }
            }
        }
    }
    return image;
}

// The whole picture is decoded again on each call.
bool DibImage::Draw(ui::DC& dc, const ui::Rect& target) const
{
    const ui::Image image = ToImage();
    if (image.pixels.empty())
        return false;
    dc.DrawImage(image, target);
    return true;
}

bool DibImage::DrawAt(ui::DC& dc, int x, int y) const
{
    // For an empty image the size is 0 by 0, and Draw then answers false.
    const ui::Size size = GetSize();
    return Draw(dc, {x, y, x + size.cx, y + size.cy});
}

}  // namespace inst
