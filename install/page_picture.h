// The picture on the left of every wizard page and the etched line above its buttons. The picture is
// the one chosen with SelectPageImage, drawn at its own size.
#pragma once

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"

namespace inst {

// The artwork of a page picture number (103, 143, 144, 151, 152); other numbers give an empty image.
ui::Image PageArtwork(int number);

class PagePicture : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override;
};

class PageSeparator : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override;
};

}  // namespace inst
