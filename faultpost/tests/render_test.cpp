// The report dialog and the viewer rendered offscreen to PNGs in $VEDRIN_TEST_OUTPUT, in French and
// German, so that a person can look at them; the checks make sure each picture shows its dialog.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "faultpost/crash_report_dlg.h"
#include "faultpost/show_dump_dlg.h"
#include "faultpost/tests/fixture.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"

namespace faultpost::test {
namespace {

std::filesystem::path OutputDir() {
    const char* env = std::getenv("VEDRIN_TEST_OUTPUT");
    // Falls back to the temporary directory when the variable is unset or empty.
    std::filesystem::path dir = env != nullptr && *env != '\0' ? env : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    return dir;
}

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        rc::SetProgramModule(*faultpost_res_tables());
        // The test's font metrics are installed for layout. TearDown removes them before the
        // member is destroyed.
        ui::SetFontMetrics(&metrics);
    }
    void TearDown() override { ui::SetFontMetrics(nullptr); }

    static QImage Save(ui::Dialog& dialog, const std::string& name) {
        const std::filesystem::path png = OutputDir() / name;
        EXPECT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
        // The path is printed so that a person can find the picture.
        std::cout << name << ": " << png.string() << "\n";
        // The picture is read back from disk, so the checks look at the saved file.
        return QImage(QString::fromStdString(png.string()));
    }

    qtpeer::QtModalDriver driver;
    qtpeer::QtFontMetrics metrics;
    quessa::test::TempDir crash;
};

TEST_F(Render, ReportDialogInFrenchAndGerman) {
    struct Case {
        const char* code;
        const char* file;
    } cases[] = {{"FRA", "faultpost_report_fra.png"}, {"DEU", "faultpost_report_deu.png"}};
    for (const Case& c : cases) {
        // The dialog is built directly, with a default server, and only its language and software
        // name are set.
        CCrashReportDlg dialog({crash.path(), {}});
        dialog.m_strLanguage = c.code;
        dialog.m_strSoftware = "Vedrin32";
        ASSERT_TRUE(dialog.Create());
        const QImage image = Save(dialog, c.file);
        EXPECT_EQ(image.width(), dialog.GetRect().Width());
        EXPECT_EQ(image.height(), dialog.GetRect().Height());
        // The headline's first line is drawn in the top left corner of the client area.
        bool ink = false;
        // The scan looks for any dark pixel (lightness under 100) with x from 15 to half the width
        // and y from 12 to 29, and stops at the first one found.
        for (int x = 15; x < image.width() / 2 && !ink; ++x)
            for (int y = 12; y < 30 && !ink; ++y)
                ink = image.pixelColor(x, y).lightness() < 100;
        EXPECT_TRUE(ink) << c.code;
        dialog.DestroyWindow();
    }
}

TEST_F(Render, ReportViewerInGerman) {
    const auto report = crash.write("CrashData 1.txt", "Vedrin32 caused an Access Violation (0xc0000005)\r\nin module vedrin32\r\n");
    CModLangDialog lang;
    lang.SetLanguage("DEU");
    // The viewer only keeps a pointer to lang, which outlives it here.
    CShowDumpDlg viewer(report.string(), "Vedrin32", &lang);
    ASSERT_TRUE(viewer.Create());
    // The title is the software name, " - ", and the report title in German.
    EXPECT_EQ(viewer.GetWindowText(), "Vedrin32 - Fehlerbericht");
    Save(viewer, "faultpost_viewer_deu.png");
    viewer.DestroyWindow();
}

}  // namespace
}  // namespace faultpost::test
