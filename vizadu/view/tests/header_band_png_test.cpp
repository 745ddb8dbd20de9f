// The column-header band drawn by the Qt painter into PNGs to be looked at: the journal's titles with
// the edited text column highlighted, and the trial balance whose last title runs on two lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "png_output.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/presentations/column_layouts.h"
#include "band_test_frame.h"
#include "vizadu/view/header_band.h"
// Last: the resource ids are macros.
#include "vizadu/res/res.h"

namespace {

using viewtest::OutputFolder;

using bandtest::TestFrame;

class HeaderBandPng : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        DocBooks::SetUp();
        pres::InitColumnLayouts(doc);
    }
    // A band of the template over 800 pixels, painted and saved.
    QImage Render(int templateId, const char* name)
    {
        auto up = std::make_unique<vview::CVedrinWdoUp>(templateId);
        up->SetDocument(&doc);
        up->SetFrame(&frame);
        vview::CVedrinWdoUp* band = vizui::CMyDialogBar::AddTo(frame, std::move(up));
        EXPECT_NE(band, nullptr);
        const int height = band->GetRect().Height();
        band->MoveWindow({0, 0, 800, height});
        band->CreateSurface();
        QImage image(800, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            qtpeer::PainterDC dc(painter, 800, height);
            band->Paint(dc);
        }
        EXPECT_TRUE(image.save(QString::fromStdString((OutputFolder() / name).string())));
        return image;
    }
    int X(std::int32_t position) const { return 2 + 17 + position * (800 - 5 - 17 - 15) / 1000; }

    TestFrame frame;
};

TEST_F(HeaderBandPng, JournalWithTheEditedColumnHighlighted)
{
    doc.SetPresentationKind(0);
    frame.editedColumn = 4;
    const QImage image = Render(vview::CVedrinWdoUp::kTemplateOneLine, "header_band_journal.png");
    // The text column in the edited column's colour, the date column in the band's own.
    EXPECT_EQ(image.pixelColor((X(400) + X(800)) / 2, 3), QColor(252, 183, 150));
    EXPECT_EQ(image.pixelColor(X(60), 3), QColor(240, 240, 240));
}

TEST_F(HeaderBandPng, TrialBalanceWithATwoLineTitle)
{
    doc.SetPresentationKind(2);
    doc.Params().balance.o.m_nDerniereColonne = 1;
    const QImage image = Render(vview::CVedrinWdoUp::kTemplateTwoLines, "header_band_trial_balance.png");
    // Text pixels in the upper and the lower half of the last column.
    const auto inked = [&image](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 2 + 17 + 875 * 763 / 1000 + 3; x < image.width() - 20; ++x)
                if (image.pixelColor(x, y).lightness() < 100) return true;
        return false;
    };
    EXPECT_TRUE(inked(0, image.height() / 2));
    EXPECT_TRUE(inked(image.height() / 2, image.height()));
}

}  // namespace
