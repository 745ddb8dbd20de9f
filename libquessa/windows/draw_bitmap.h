// Draws a picture into any device context, at its own size or stretched over a rectangle.
#pragma once

#include "platform/ui/dc.h"

// Stretched: the whole picture scaled (smoothly) into the rectangle. Otherwise: the picture at its
// natural size with its top-left corner at the rectangle's. An empty picture draws nothing.
void DrawBitmap(const ui::Image& bitmap, ui::DC& dc, const ui::Rect& rect, bool stretch);
