/*
 * Turns point sizes into font heights and measures text with fixed proportions whenever no other
 * FontMetrics has been installed. The installed metrics sit behind one global pointer that
 * SetFontMetrics swaps. DialogBaseUnits derives the dialog units from whichever metrics are
 * current.
 */
#include "platform/ui/font.h"

#include <cstring>

namespace ui {

Font Font::FromPointSize(std::string face, int points, int dpi) {
    Font f;
    f.face = std::move(face);
    // Negative means character height in pixels: 8 points at 96 dpi gives -MulDiv(8, 96, 72) =
    // -11.
    f.height = -MulDiv(points, dpi, 72);
    return f;
}

int FontMetrics::TextWidth(const Font& font, std::string_view text) const {
    int width = 0;
    for (char c : text) width += CharWidth(font, static_cast<unsigned char>(c));
    return width;
}

TextMetrics FixedFontMetrics::Metrics(const Font& font) const {
    // A negative height is the character height; the cell adds a fifth of it as internal leading.
    int cell = font.height < 0 ? (-font.height * 6 + 2) / 5 : font.height;
    if (cell < 1) cell = 1;
    TextMetrics m;
    m.height = cell;
    m.descent = (cell + 4) / 5;
    m.ascent = cell - m.descent;
    m.aveCharWidth = (cell * 6 + 6) / 13;
    if (m.aveCharWidth < 1) m.aveCharWidth = 1;
    return m;
}

int FixedFontMetrics::CharWidth(const Font& font, unsigned char c) const {
    int ave = Metrics(font).aveCharWidth;
    int width = ave;
    // Control characters have zero width and are handled before strchr, so a 0 byte never matches
    // the list's terminator.
    if (c < 0x20) {
        width = 0;
    } else if (std::strchr(" .,:;'!|iIlj()[]", c) != nullptr) {
        width = (ave + 1) / 2;
    } else if (std::strchr("MWmw@%", c) != nullptr) {
        width = ave * 3 / 2;
    }
    // Bold adds one pixel only to characters with width, so control characters stay at 0.
    if (width > 0 && font.weight >= FW_BOLD) ++width;
    return width;
}

namespace {
const FixedFontMetrics kFixedMetrics;
const FontMetrics* gMetrics = &kFixedMetrics;
}  // namespace

const FontMetrics& CurrentFontMetrics() { return *gMetrics; }

// Null restores the fixed metrics; the pointer is not owned and must outlive its use.
void SetFontMetrics(const FontMetrics* metrics) { gMetrics = metrics != nullptr ? metrics : &kFixedMetrics; }

Size DialogBaseUnits(const Font& font) {
    const FontMetrics& fm = CurrentFontMetrics();
    // The average width of the alphabet, rounded, as the dialog manager measures it.
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Dividing the 52-letter width by 26 gives twice the average, and +1 then /2 rounds it. With
    // the fixed metrics at height -11: 44 letters at 6, 4 narrow at 3 and 4 wide at 9 total 312,
    // so 312 / 26 = 12 and (12 + 1) / 2 = 6.
    int width = (fm.TextWidth(font, kAlphabet) / 26 + 1) / 2;
    return {width, fm.Metrics(font).height};
}

int MulDiv(int a, int b, int c) {
    // A zero divisor returns -1.
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    bool negative = (p < 0) != (c < 0);
    long long ap = p < 0 ? -p : p;
    long long ac = c < 0 ? -static_cast<long long>(c) : c;
    // Rounds half away from zero on the magnitude: MulDiv(-8, 96, 72) gives (768 + 36) / 72 = 11,
    // then -11.
    long long q = (ap + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

}  // namespace ui
