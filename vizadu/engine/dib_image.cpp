/*
 * Reads a bitmap file that uses the 40-byte info header and keeps it as one packed buffer: info
 * header, colour table, then pixel rows. Load reads the whole file and hands the bytes to ReadDib.
 * ReadDib checks the header fields and sizes against the file length and returns false before
 * copying anything when they disagree. Both begin with Free. The getters read width, height and
 * the pixel start from the buffer, and give 0 or null when it is empty.
 */
#include "vizadu/engine/dib_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::uint32_t kMaxColours = 256;

// Little-endian reads, whatever the host's byte order.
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
    // The two-byte signature word must match before any other field is read.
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
    // A negative height is accepted, since its magnitude is taken as the row count.
    if (!BitCountAccepte(bits) || width <= 0 || height == 0) return false;
    // A zero colour count at 8 bits or fewer means a full table: 8 bits give 256 colours, 4 bits
    // give 16.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (colours > kMaxColours) return false;
    std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    // Each row is padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
    std::uint64_t stride = (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    std::uint64_t needed = stride * rows;
    // A zero image size is replaced by the computed one, capped to 32 bits.
    if (imageSize == 0) imageSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(needed, UINT32_MAX));
    if (imageSize < needed) return false;

    std::uint64_t tableEnd = kFileHeader + kInfoHeader + std::uint64_t{colours} * 4;
    if (tableEnd > file.size()) return false;
    // An offset of 0 puts the bits right after the colour table; an offset inside the headers or
    // table is refused.
    std::uint64_t bitsStart = bitsOffset != 0 ? bitsOffset : tableEnd;
    if (bitsStart < tableEnd || bitsStart + imageSize > file.size()) return false;

    // The file header is dropped, so the buffer starts at the info header.
    m_dib.assign(info, p + tableEnd);
    m_dib.insert(m_dib.end(), p + bitsStart, p + bitsStart + imageSize);
    m_colours = colours;
    return true;
}

const std::uint8_t* CDibImage::GetBits() const {
    if (m_dib.empty()) return nullptr;
    // Pixels begin past the info header and colour table: 256 colours give 40 + 1024 = 1064.
    return m_dib.data() + kInfoHeader + std::size_t{m_colours} * 4;
}

std::int32_t CDibImage::GetWidth() const { return m_dib.empty() ? 0 : I32(m_dib.data() + 4); }
std::int32_t CDibImage::GetHeight() const { return m_dib.empty() ? 0 : I32(m_dib.data() + 8); }
