// The journal, the chart and the trial balance of the test books drawn by the Qt painter, saved as
// PNGs to be looked at; a few pixels are checked where the colours of the line states must show.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/frame_peer.h"
#include "platform/qt/qt_driver.h"
#include "view_books.h"
#include "vizadu/view/view_colours.h"
#include "vizadu/view/view_ids.h"

namespace {

std::filesystem::path OutputFolder()
{
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    const std::filesystem::path folder =
        output != nullptr && *output != '\0' ? output : std::filesystem::temp_directory_path() / "vizadu_view_png";
    std::filesystem::create_directories(folder);
    return folder;
}

QColor Qt(ui::Colour c) { return QColor(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)); }

class ViewPng : public viewtest::ViewBooks {
protected:
    void SetUp() override
    {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        ViewBooks::SetUp();
    }
    // Paints the view into an image of its size and saves it.
    QImage Render(const char* name)
    {
        qtpeer::ViewWidget widget(*view);
        widget.resize(view->GetRect().Width(), view->GetRect().Height());
        const QImage image = widget.PaintToMemory(widget.rect()).copy();
        const std::filesystem::path png = OutputFolder() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(png.string())));
        return image;
    }
    // The colour in the middle of the margin of a line.
    QColor MarginPixel(const QImage& image, int line, int x = 1)
    {
        return image.pixelColor(x, line * view->GetLineHeight() + view->GetLineHeight() / 2);
    }
};

TEST_F(ViewPng, Journal)
{
    doc.SetPeriodeGelee(1);
    doc.SetDateGel(viewtest::kDay1);
    host.lockedBefore = viewtest::kDay1 + 2;
    host.editedCell = 4;
    ShowJournal();
    MakeView(900, 200);
    view->SendMessage(vview::kMsgEditLineChanged, 3, 5);
    view->SetSelection(7, 7, true);
    view->SetCurrentLines(false, 1, 1);
    const QImage image = Render("view_journal.png");
    // The edited entry's margin, the stripes of the frozen and the locked lines, the current line.
    EXPECT_EQ(MarginPixel(image, 4, 9), Qt(0x96B7FC));
    EXPECT_EQ(MarginPixel(image, 0, 2), Qt(vview::kLockedStripeColour));
    EXPECT_EQ(MarginPixel(image, 0, 13), Qt(vview::kFrozenStripeColour));
    EXPECT_EQ(MarginPixel(image, 2, 2), Qt(vview::kLockedStripeColour));
    EXPECT_EQ(image.pixelColor(400, view->GetLineHeight() + 3), Qt(vview::kHighlightColour));
}

TEST_F(ViewPng, PreEnteredJournal)
{
    doc.Journaux().SetCurJournal(kJournalPresaisie);
    ShowJournal();
    MakeView(900, 140);
    const QImage image = Render("view_journal_pre_entered.png");
    EXPECT_EQ(MarginPixel(image, 0, 8), Qt(0xFFFF80));
}

TEST_F(ViewPng, ChartAndTrialBalance)
{
    ShowChart();
    MakeView(900, 200);
    view->SetSelection(2, 2, true);
    Render("view_chart.png");
    ShowBalance();
    view->OnPresentationChanged();
    const QImage image = Render("view_trial_balance.png");
    // The totals line starts with the dark separator.
    const int totals = doc.Etat().lignes - 1;
    EXPECT_EQ(image.pixelColor(400, totals * view->GetLineHeight()), Qt(vview::kDarkShadowColour));
}

}  // namespace
