// Font records and font metrics. A font is a value (face, height, weight, style); what it measures
// comes from a FontMetrics source: the Qt peer supplies real metrics, headless runs use
// FixedFontMetrics, whose widths depend only on the font record and the characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

namespace ui {

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

struct Font {
    std::string face = "MS Shell Dlg";  // face name, at most 31 characters
    int height = -11;                   // pixels; negative = character height, positive = cell height
    int weight = FW_NORMAL;             // 100..900
    bool italic = false;
    bool underline = false;
    int escapement = 0;  // tenths of a degree, counter-clockwise

    // The font of a template's "size, face" line at the given dots per inch.
    static Font FromPointSize(std::string face, int points, int dpi = 96);
    friend bool operator==(const Font&, const Font&) = default;
};

struct TextMetrics {
    int height = 0;        // cell height in pixels (ascent + descent)
    int ascent = 0;        // pixels above the baseline
    int descent = 0;       // pixels below the baseline
    int aveCharWidth = 0;  // pixels
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual TextMetrics Metrics(const Font& font) const = 0;
    // Advance width of one cp1252 character, in pixels.
    virtual int CharWidth(const Font& font, unsigned char c) const = 0;
    // Width of a single line of cp1252 text, in pixels.
    virtual int TextWidth(const Font& font, std::string_view text) const;
};

// Deterministic metrics for headless runs: the cell height follows the font height, average width is
// 6/13 of the cell, narrow letters are half and wide ones one and a half averages, bold adds one.
class FixedFontMetrics : public FontMetrics {
public:
    TextMetrics Metrics(const Font& font) const override;
    int CharWidth(const Font& font, unsigned char c) const override;
};

// The metrics source the model uses to convert dialog units and lay out text. Defaults to
// FixedFontMetrics; the Qt peer installs its own. The pointer is not owned.
const FontMetrics& CurrentFontMetrics();
void SetFontMetrics(const FontMetrics* metrics);

// Dialog base units of a font: average character width and cell height, in pixels.
Size DialogBaseUnits(const Font& font);

}  // namespace ui
