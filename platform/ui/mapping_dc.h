// A device context in logical units over a device context in pixels, for printing: MM_LOMETRIC
// (0.1 mm) and MM_HIENGLISH (0.001 inch) at the device's dots per inch, MM_TEXT one to one. Logical y
// grows downwards from the top-left of the printable area, as on screen, so that page layout code
// reads the same on both. Fonts, pen widths and text metrics are logical too.
#pragma once

#include "platform/ui/dc.h"

namespace ui {

enum class MapMode { Text, LoMetric, HiEnglish };

class MappingDC : public DC {
public:
    // Draws on `device` at `dpi` dots per inch; the logical area covers the device's clip box.
    MappingDC(DC& device, MapMode mode, int dpi);
    MapMode GetMapMode() const { return mode_; }
    // Logical units to device pixels and back (integer, truncating towards zero as MulDiv rounds).
    int ToDevice(int logical) const;
    int ToLogical(int device) const;
    Point LPtoDP(Point p) const { return {ToDevice(p.x), ToDevice(p.y)}; }
    Rect LPtoDP(const Rect& r) const { return {ToDevice(r.left), ToDevice(r.top), ToDevice(r.right), ToDevice(r.bottom)}; }
    Rect DPtoLP(const Rect& r) const { return {ToLogical(r.left), ToLogical(r.top), ToLogical(r.right), ToLogical(r.bottom)}; }
    Font DeviceFont(const Font& logical) const;

protected:
    const FontMetrics& Metrics() const override { return metrics_; }
    void DrawTextLine(int x, int y, std::string_view text) override;
    void DrawLine(Point from, Point to, const Pen& pen) override;
    void DrawRect(const Rect& rect, const Pen& pen, const Brush& brush) override;
    void DrawImageScaled(const Image& image, const Rect& destination) override;
    void ClipChanged() override;

private:
    // Measures logical fonts on the device and answers in logical units.
    class LogicalMetrics : public FontMetrics {
    public:
        explicit LogicalMetrics(const MappingDC& owner) : owner_(owner) {}
        TextMetrics Metrics(const Font& font) const override;
        int CharWidth(const Font& font, unsigned char c) const override;
        int TextWidth(const Font& font, std::string_view text) const override;

    private:
        const MappingDC& owner_;
    };
    Pen DevicePen(const Pen& pen) const;

    DC& device_;
    MapMode mode_;
    int dpi_;
    int unitsPerInch_;
    LogicalMetrics metrics_{*this};
};

}  // namespace ui
