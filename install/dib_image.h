// A Windows bitmap file (".bmp") held in memory as the file stores it, without its 14-byte file
// header, and drawn stretched or at its own size. ReadBmpInfo reads only the size and colour depth.
//
// File layout read here (little-endian):
//   0   2  "BM"
//   2  12  file size, reserved, offset of the pixels (not used: the rows follow the colour table)
//  14   .  bitmap header: information header (first field 40) or the old 12-byte core header
//   information header: +4 width (32), +8 height (32, negative: rows top down), +14 bit count (16),
//                       +16 compression (32), +32 colours used (32); colour entries of 4 bytes
//   core header:        +4 width (16), +6 height (16), +10 bit count (16); colour entries of 3 bytes
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace ui {
class DC;
struct Image;
}

namespace inst {

class DibImage {
public:
    // Frees what is held, then reads the file; false (and empty) when it is not a readable bitmap.
    bool Load(const std::string& path);
    void Free();
    bool IsEmpty() const { return dib_.empty(); }
    // Width and height of the picture; 0 and 0 when empty.
    ui::Size GetSize() const;
    int BitCount() const;
    // Entries of the colour table and its size in bytes.
    int ColourEntries() const;
    std::size_t ColourTableBytes() const;
    // Stretches the picture over the rectangle; false when empty or not decodable.
    bool Draw(ui::DC& dc, const ui::Rect& target) const;
    // Draws it at its own size with its top-left corner at x, y.
    bool DrawAt(ui::DC& dc, int x, int y) const;
    // The picture as 32-bit pixels, rows top down; empty when it cannot be decoded (a compressed
    // picture, a bit count other than 1, 4, 8, 16, 24 or 32).
    ui::Image ToImage() const;

private:
    bool InfoHeader() const;
    std::vector<std::uint8_t> dib_;  // bitmap header, colour table, pixel rows
};

// The file's content without its file header; empty when it is not a bitmap file or a read falls short.
std::vector<std::uint8_t> LoadDibFile(const std::string& path);
// Fills the size and bit count from the file's header; the outputs stay untouched when the file cannot
// be opened or does not begin with "BM". Answers whether they were filled.
bool ReadBmpInfo(const std::string& path, ui::Size& size, int& bitCount);

}  // namespace inst
