#include "platform/qt/painter_dc.h"

#include <QFontMetrics>
#include <QImage>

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

}  // namespace

ui::TextMetrics QtFontMetrics::Metrics(const ui::Font& font) const {
    QFontMetrics fm(ToQFont(font));
    return {fm.height(), fm.ascent(), fm.descent(), fm.averageCharWidth()};
}

int QtFontMetrics::CharWidth(const ui::Font& font, unsigned char c) const {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(std::string_view(reinterpret_cast<const char*>(&c), 1)));
}

int QtFontMetrics::TextWidth(const ui::Font& font, std::string_view text) const {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

PainterDC::PainterDC(QPainter& painter, int width, int height) : painter_(painter) { SetDeviceArea({0, 0, width, height}); }

void PainterDC::DrawTextLine(int x, int y, std::string_view text) {
    const State& s = CurrentState();
    const QFont font = ToQFont(s.font);
    painter_.setFont(font);
    QFontMetrics fm(font);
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
