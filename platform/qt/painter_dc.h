// The device context over a QPainter (widgets, images); text is measured with the real Qt metrics.
#pragma once

#include <QPainter>

#include "platform/ui/dc.h"

namespace qtpeer {

// Font metrics of the installed Qt fonts.
class QtFontMetrics : public ui::FontMetrics {
public:
    ui::TextMetrics Metrics(const ui::Font& font) const override;
    int CharWidth(const ui::Font& font, unsigned char c) const override;
    int TextWidth(const ui::Font& font, std::string_view text) const override;
};

class PainterDC : public ui::DC {
public:
    // Draws on the painter; the device area is (0, 0, width, height).
    PainterDC(QPainter& painter, int width, int height);

protected:
    const ui::FontMetrics& Metrics() const override { return metrics_; }
    void DrawTextLine(int x, int y, std::string_view text) override;
    void DrawLine(ui::Point from, ui::Point to, const ui::Pen& pen) override;
    void DrawRect(const ui::Rect& rect, const ui::Pen& pen, const ui::Brush& brush) override;
    void DrawImageScaled(const ui::Image& image, const ui::Rect& destination) override;
    void ClipChanged() override;

private:
    QPainter& painter_;
    QtFontMetrics metrics_;
};

}  // namespace qtpeer
