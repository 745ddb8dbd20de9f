// The device context scales pictures smoothly, so a stretched copy needs no mode of its own.
#include "libquessa/windows/draw_bitmap.h"

void DrawBitmap(const ui::Image& bitmap, ui::DC& dc, const ui::Rect& rect, bool stretch) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    if (stretch) {
        dc.DrawImage(bitmap, rect);
    } else {
        dc.DrawImage(bitmap, {rect.left, rect.top, rect.left + bitmap.width, rect.top + bitmap.height});
    }
}
