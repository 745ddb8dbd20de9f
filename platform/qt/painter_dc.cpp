#include "platform/qt/painter_dc.h"

#include <QFontMetrics>
#include <QImage>
#include <memory>
#include <vector>

#include "platform/qt/text.h"

namespace qtpeer {

namespace {

QPen ToQPen(const ui::Pen& pen) {
    if (pen.style == ui::PS_NULL) return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.colour));
    q.setWidth(pen.width < 1 ? 1 : pen.width);
    q.setStyle(pen.style == ui::PS_DASH ? Qt::DashLine : pen.style == ui::PS_DOT ? Qt::DotLine : Qt::SolidLine);
    return q;
}

// A Qt font and its metrics for a font record. Making them costs a font-database look-up each time,
// and a view paints hundreds of cells in a handful of fonts, so the last few are kept (UI thread only).
struct KnownFont {
    ui::Font record;
    QFont font;
    QFontMetrics metrics;
};

const KnownFont& Known(const ui::Font& record) {
    // Never destroyed: Qt fonts must not outlive the application's font cache at exit.
    static auto* known = new std::vector<std::unique_ptr<KnownFont>>;
    constexpr std::size_t kKept = 16;
    for (const auto& k : *known)
        if (k->record == record) return *k;
    if (known->size() >= kKept) known->erase(known->begin());
    const QFont font = ToQFont(record);
    known->push_back(std::make_unique<KnownFont>(KnownFont{record, font, QFontMetrics(font)}));
    return *known->back();
}

}  // namespace

ui::TextMetrics QtFontMetrics::Metrics(const ui::Font& font) const {
    const QFontMetrics& fm = Known(font).metrics;
    return {fm.height(), fm.ascent(), fm.descent(), fm.averageCharWidth()};
}

int QtFontMetrics::CharWidth(const ui::Font& font, unsigned char c) const {
    return Known(font).metrics.horizontalAdvance(ToQString(std::string_view(reinterpret_cast<const char*>(&c), 1)));
}

int QtFontMetrics::TextWidth(const ui::Font& font, std::string_view text) const {
    return Known(font).metrics.horizontalAdvance(ToQString(text));
}

PainterDC::PainterDC(QPainter& painter, int width, int height) : painter_(painter) { SetDeviceArea({0, 0, width, height}); }

void PainterDC::DrawTextLine(int x, int y, std::string_view text) {
    const State& s = CurrentState();
    const KnownFont& known = Known(s.font);
    painter_.setFont(known.font);
    const QFontMetrics& fm = known.metrics;
    const QString q = ToQString(text);
    if (s.bkMode == ui::OPAQUE) painter_.fillRect(x, y, fm.horizontalAdvance(q), fm.height(), ToQColor(s.bkColour));
    painter_.setPen(ToQColor(s.textColour));
    painter_.drawText(x, y + fm.ascent(), q);
}

void PainterDC::DrawLine(ui::Point from, ui::Point to, const ui::Pen& pen) {
    painter_.setPen(ToQPen(pen));
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void PainterDC::DrawRect(const ui::Rect& rect, const ui::Pen& pen, const ui::Brush& brush) {
    const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
    if (!brush.hollow) painter_.fillRect(r, ToQColor(brush.colour));
    if (pen.style != ui::PS_NULL) {
        painter_.setPen(ToQPen(pen));
        painter_.setBrush(Qt::NoBrush);
        // Win32 rectangles exclude right and bottom; the outline lies inside them.
        painter_.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void PainterDC::DrawImageScaled(const ui::Image& image, const ui::Rect& destination) {
    painter_.drawImage(QRect(destination.left, destination.top, destination.Width(), destination.Height()),
                       ToQImage(image));
}

void PainterDC::ClipChanged() {
    const ui::Rect c = GetClipBox();
    painter_.setClipRect(QRect(c.left, c.top, c.Width(), c.Height()));
}

}  // namespace qtpeer
