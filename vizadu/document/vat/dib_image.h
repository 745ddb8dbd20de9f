// The bitmap of the printed VAT form: a device-independent bitmap file read into memory (info header,
// colour table, pixel bits). A header whose sizes do not fit the file is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {
class DC;
struct Image;
struct Rect;
}  // namespace ui

class CDibImage {
public:
    // Frees the image and reads the file; false (and an empty image) when it cannot be opened or read.
    bool Load(const std::string& path);
    // Reads a bitmap file held in memory; false (and an empty image) when the bytes are not one.
    bool ReadDib(const std::vector<std::uint8_t>& file);
    void Free() { m_dib.clear(); }
    bool IsEmpty() const { return m_dib.empty(); }

    // The info header, the colour table and the bits as one block.
    const std::vector<std::uint8_t>& Dib() const { return m_dib; }
    // The pixel bits behind the header and the colour table; null for an empty image.
    const std::uint8_t* GetBits() const;
    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    std::uint32_t GetColourCount() const { return m_colours; }

    // The pixels as a 32-bit image, rows top down; empty for an empty image.
    ui::Image ToImage() const;
    // Stretches the image into the destination rectangle. Drawing through memory and straight from
    // the bits give the same pixels here; the flag is kept for the callers that choose. True when
    // something was drawn.
    bool Draw(ui::DC& dc, const ui::Rect& destination, bool throughMemory) const;

private:
    std::vector<std::uint8_t> m_dib;
    std::uint32_t m_colours = 0;
};
