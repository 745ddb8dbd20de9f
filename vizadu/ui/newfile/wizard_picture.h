// The picture of a new-file wizard page: the page's white background with, on its left, a band in
// the colour of the page's kind (VAT, chart, general, file name, analytics) and a small drawn emblem.
#pragma once

#include "platform/ui/common_controls.h"

namespace vizui {

// Pictures of the pages.
enum WizardPictureId : unsigned {
    kPictureTVA = 375,
    kPicturePlan = 376,
    kPictureGeneral = 377,
    kPictureFichier = 378,
    kPictureAnalytique = 379,
};

class WizardPicture : public ui::CustomControl {
public:
    explicit WizardPicture(unsigned pictureId) : pictureId_(pictureId) {}
    void OnPaint(ui::DC& dc) override;
    // Width of the band, pixels for a page of this width.
    static int BandWidth(int pageWidth) { return pageWidth * 27 / 100; }

private:
    unsigned pictureId_;
};

}  // namespace vizui
