/*
 * Reads a bitmap file from disk or memory and checks its header sizes against the byte count. It
 * keeps the info header, colour table and pixel bits back to back in m_dib, with the colour count
 * beside it. Every accessor, and ToImage, reads header fields and bits from that block at fixed
 * offsets, so they all depend on ReadDib's layout. ToImage turns each accepted bit depth into
 * 32-bit pixels, top row first, and Draw hands that image to the device context.
 */
#include "vizadu/document/vat/dib_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/ui/dc.h"

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::uint32_t kMaxColours = 256;

// Little-endian: the byte at p is the lowest.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

bool BitCountAccepte(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool CDibImage::Load(const std::string& path) {
    Free();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadDib(bytes);
}

bool CDibImage::ReadDib(const std::vector<std::uint8_t>& file) {
    Free();
    if (file.size() < kFileHeader + kInfoHeader) return false;
    const std::uint8_t* p = file.data();
    // Checks the file's two-byte signature.
    if (U16(p) != 0x4D42) return false;
    std::uint32_t bitsOffset = U32(p + 10);
    const std::uint8_t* info = p + kFileHeader;
    // The short core form of the header is not read.
    if (U32(info) != kInfoHeader) return false;
    std::int32_t width = I32(info + 4);
    std::int32_t height = I32(info + 8);
    std::uint16_t bits = U16(info + 14);
    std::uint32_t imageSize = U32(info + 20);
    std::uint32_t colours = U32(info + 32);
    if (!BitCountAccepte(bits) || width <= 0 || height == 0) return false;
    // Without a stated count, 8 bits means 256 table entries; 16, 24 and 32 bits keep 0 and have
    // no table.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (colours > kMaxColours) return false;
    std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    // Rows are padded to 4 bytes: 24 bits by 3 pixels gives (72 + 31) / 32 * 4 = 12 bytes.
    std::uint64_t stride = (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    std::uint64_t needed = stride * rows;
    // A size of 0 in the header is replaced by the size the rows need, so only a stated size that
    // is too small is refused.
    if (imageSize == 0) imageSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(needed, UINT32_MAX));
    if (imageSize < needed) return false;

    // The table follows the 14-byte file header and the 40-byte info header at 4 bytes an entry,
    // so 256 colours end it at byte 1078.
    std::uint64_t tableEnd = kFileHeader + kInfoHeader + std::uint64_t{colours} * 4;
    if (tableEnd > file.size()) return false;
    // An offset of 0 puts the bits straight after the table.
    std::uint64_t bitsStart = bitsOffset != 0 ? bitsOffset : tableEnd;
    if (bitsStart < tableEnd || bitsStart + imageSize > file.size()) return false;

    // The file header and any gap before the bits are dropped, so GetBits can find the bits at the
    // header size plus 4 bytes per colour.
    m_dib.assign(info, p + tableEnd);
    m_dib.insert(m_dib.end(), p + bitsStart, p + bitsStart + imageSize);
    m_colours = colours;
    return true;
}

const std::uint8_t* CDibImage::GetBits() const {
    if (m_dib.empty()) return nullptr;
    return m_dib.data() + kInfoHeader + std::size_t{m_colours} * 4;
}

std::int32_t CDibImage::GetWidth() const { return m_dib.empty() ? 0 : I32(m_dib.data() + 4); }
std::int32_t CDibImage::GetHeight() const { return m_dib.empty() ? 0 : I32(m_dib.data() + 8); }

ui::Image CDibImage::ToImage() const {
    ui::Image image;
    if (m_dib.empty()) return image;
    const std::int32_t height = GetHeight();
    const std::uint16_t bits = U16(m_dib.data() + 14);
    image.width = GetWidth();
    image.height = static_cast<int>(std::llabs(height));
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    const std::size_t stride = (std::size_t{bits} * static_cast<std::size_t>(image.width) + 31) / 32 * 4;
    const std::uint8_t* table = m_dib.data() + kInfoHeader;
    // Packs opaque alpha, red, green and blue into one 32-bit pixel.
    auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; };
    auto colour = [&](std::uint32_t index) {
        // An index outside the table gives black.
        if (index >= m_colours) return rgb(0, 0, 0);
        const std::uint8_t* q = table + std::size_t{index} * 4;  // blue, green, red, reserved
        return rgb(q[2], q[1], q[0]);
    };
    for (int y = 0; y < image.height; ++y) {
        // Rows are stored bottom up unless the height is negative.
        const int stored = height > 0 ? image.height - 1 - y : y;
        const std::uint8_t* row = GetBits() + static_cast<std::size_t>(stored) * stride;
        for (int x = 0; x < image.width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            std::uint32_t pixel = 0;
            switch (bits) {
            // Most significant bit first: x = 9 reads byte 1 shifted right by 6.
            case 1: pixel = colour((row[ux / 8] >> (7 - ux % 8)) & 1); break;
            // High nibble first: an even x takes the top four bits.
            case 4: pixel = colour((row[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xF); break;
            case 8: pixel = colour(row[ux]); break;
            case 16: {
                const std::uint16_t v = U16(row + ux * 2);  // 5 bits each of red, green and blue
                // Each 5-bit value is scaled to 0..255: 31 gives 255 and 16 gives 131.
                pixel = rgb((v >> 10 & 0x1F) * 255 / 31, (v >> 5 & 0x1F) * 255 / 31, (v & 0x1F) * 255 / 31);
                break;
            }
            case 24: pixel = rgb(row[ux * 3 + 2], row[ux * 3 + 1], row[ux * 3]); break;
            // The 32-bit case reads blue, green and red, and does not read the fourth byte.
            default: pixel = rgb(row[ux * 4 + 2], row[ux * 4 + 1], row[ux * 4]); break;
            }
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + ux] = pixel;
        }
    }
    return image;
}

bool CDibImage::Draw(ui::DC& dc, const ui::Rect& destination, bool /*throughMemory*/) const {
    // An empty image or an empty destination draws nothing and returns false.
    if (m_dib.empty() || destination.IsEmpty()) return false;
    dc.DrawImage(ToImage(), destination);
    return true;
}
