/*
 * Turns drawing in logical units into calls on the wrapped device context. The constructor fixes
 * the logical units per inch: 254 for LoMetric (tenths of a millimetre), 1000 for HiEnglish and
 * the device's own dpi for Text, which makes Text one to one. Every coordinate, font height, pen
 * width and measurement passes through ToDevice or ToLogical. For example, LoMetric at 600 dpi
 * turns 254 logical units into 600 pixels, one inch. Each draw call first selects its converted
 * font or pen on the device, so the device's selection changes as a side effect.
 */
#include "platform/ui/mapping_dc.h"

namespace ui {

MappingDC::MappingDC(DC& device, MapMode mode, int dpi)
    : device_(device), mode_(mode), dpi_(dpi),
      unitsPerInch_(mode == MapMode::LoMetric ? 254 : mode == MapMode::HiEnglish ? 1000 : dpi) {
    // unitsPerInch_ is declared before metrics_ and set in the initialiser list, so DPtoLP already
    // has its ratio when the device's clip box is turned into the logical area.
    SetDeviceArea(DPtoLP(device.GetClipBox()));
}

int MappingDC::ToDevice(int logical) const { return MulDiv(logical, dpi_, unitsPerInch_); }
int MappingDC::ToLogical(int device) const { return MulDiv(device, unitsPerInch_, dpi_); }

Font MappingDC::DeviceFont(const Font& logical) const {
    Font f = logical;
    f.height = ToDevice(logical.height);
    // A small height that maps to 0 pixels becomes 1 or -1 with its sign kept, so a device font
    // never gets height 0.
    if (f.height == 0) f.height = logical.height < 0 ? -1 : 1;
    return f;
}

Pen MappingDC::DevicePen(const Pen& pen) const {
    Pen p = pen;
    // Widths 0 and 1 stay one pixel whatever the scale; larger widths scale but are held at one
    // pixel or more when the device has few dots per inch.
    p.width = pen.width <= 1 ? 1 : ToDevice(pen.width);
    if (p.width < 1) p.width = 1;
    return p;
}

TextMetrics MappingDC::LogicalMetrics::Metrics(const Font& font) const {
    // Measuring selects the converted font on the device and leaves it selected, then turns each
    // device value back into logical units.
    owner_.device_.SelectFont(owner_.DeviceFont(font));
    const TextMetrics d = owner_.device_.GetTextMetrics();
    return {owner_.ToLogical(d.height), owner_.ToLogical(d.ascent), owner_.ToLogical(d.descent),
            owner_.ToLogical(d.aveCharWidth)};
}

int MappingDC::LogicalMetrics::CharWidth(const Font& font, unsigned char c) const {
    owner_.device_.SelectFont(owner_.DeviceFont(font));
    return owner_.ToLogical(owner_.device_.GetCharWidth(c));
}

int MappingDC::LogicalMetrics::TextWidth(const Font& font, std::string_view text) const {
    owner_.device_.SelectFont(owner_.DeviceFont(font));
    return owner_.ToLogical(owner_.device_.GetTextExtent(text).cx);
}

void MappingDC::DrawTextLine(int x, int y, std::string_view text) {
    const State& s = CurrentState();
    device_.SelectFont(DeviceFont(s.font));
    device_.SetTextColor(s.textColour);
    device_.SetBkColor(s.bkColour);
    device_.SetBkMode(s.bkMode);
    // Alignment is forced to top-left on every call, so the mapped (x, y) is always the text's
    // top-left corner, whatever earlier code set on the device.
    device_.SetTextAlign(TA_LEFT | TA_TOP);
    device_.TextOut(ToDevice(x), ToDevice(y), text);
}

void MappingDC::DrawLine(Point from, Point to, const Pen& pen) {
    device_.SelectPen(DevicePen(pen));
    const Point a = LPtoDP(from);
    const Point b = LPtoDP(to);
    device_.MoveTo(a.x, a.y);
    device_.LineTo(b.x, b.y);
}

void MappingDC::DrawRect(const Rect& rect, const Pen& pen, const Brush& brush) {
    device_.SelectPen(DevicePen(pen));
    device_.SelectBrush(brush);
    device_.Rectangle(LPtoDP(rect));
}

void MappingDC::DrawImageScaled(const Image& image, const Rect& destination) {
    device_.DrawImage(image, LPtoDP(destination));
}

// The clip box kept in logical units is mapped to pixels and pushed to the device after each
// change.
void MappingDC::ClipChanged() { device_.SelectClipRect(LPtoDP(GetClipBox())); }

}  // namespace ui
