// The main window as the user sees it, in French and in German: the year list, the rates of the
// shown year with a row under work and the marks of rates that differ from the download, and the
// edit bar under the list; rendered offscreen to PNG files in the test artifacts folder.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>

#include "cambiol/main_doc.h"
#include "cambiol/res/cambiol_res.h"
#include "cambiol/tests/test_env.h"
#include "cambiol/ui/main_frame.h"
#include "platform/qt/frame_peer.h"
#include "platform/qt/tests/qt_test_env.h"

using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

const char* kTable =
    "YEAR=2023\r\n\r\n"
    "YEAR=2024\r\n"
    "EUR\t1\t0.9512\t0.9488\t0.9391\t0.95\t0.9602\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\tEuro\tZone euro\t\r\n"
    "GBP\t1\t1.1021\t1.0955\t1.0873\t1.1\t1.12\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\tLivre\tRoyaume-Uni\t\r\n"
    "JPY\t100\t0.6123\t0.5998\t0.5871\t0.59\t0.58\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\tYen\tJapon\t\r\n"
    "USD\t1\t0.8801\t0.8693\t0.885\t0.9\t0.91\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\tDollar\tEtats-Unis\t\r\n"
    "\r\n";

class FramePicture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { qttest::StartQt(); }
    void TearDown() override { cambiol::res::SelectLanguage("FRA"); }
    TestEnv env_;
};

TEST_P(FramePicture, MainWindowRendersInItsLanguage) {
    WriteBytes(env_.Table(), kTable);
    CMainDoc doc(CambiolSettings::FromRegistry(), env_.Table(), {});
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCurrentYear(2024);
    // The last download proposed other rates for May of EUR and supplied EUR, GBP and USD.
    CCurrencyTableSet& tables = const_cast<CCurrencyTableSet&>(doc.Tables());
    for (const char* code : {"EUR", "GBP", "USD"})
        for (int month = 1; month <= 5; ++month) {
            RatePair pair;
            tables.GetRate(code, 2024, month, pair);
            tables.SetRate(code, 2024, month, pair, 1);
        }
    tables.SetRate("EUR", 2024, 5, {940000, 1}, 1);

    CMainFrame frame(doc);
    frame.MoveWindow({0, 0, 1180, 360});
    ASSERT_TRUE(frame.Build());
    ASSERT_TRUE(frame.SwitchLanguage(GetParam()));
    frame.SelectYear(2024);
    frame.View()->SelectCell("USD", 4);
    frame.RecalcLayout();
    EXPECT_EQ(frame.EditBar()->FieldText(4), "0.885");
    EXPECT_TRUE(frame.View()->Logic().IsCellMarked("EUR", 6));
    EXPECT_TRUE(frame.View()->Logic().IsCellMarked("JPY", 0)) << "no download supplied it";

    qtpeer::FramePeer peer(frame);
    const std::filesystem::path png = qttest::OutputDir() / ("cambiol_main_window_" + std::string(GetParam()) + ".png");
    ASSERT_TRUE(qtpeer::SaveFramePng(peer, png.string()));
    std::cout << "main window: " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1180);
}

INSTANTIATE_TEST_SUITE_P(Languages, FramePicture, ::testing::Values("FRA", "DEU"));

}  // namespace
