// Quillon's dialog rendered offscreen to a PNG in $VEDRIN_TEST_OUTPUT, so that a person can look at it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/rc/module.h"
#include "platform/ui/static_button.h"
#include "quillon/launcher_dlg.h"
#include "quillon/res/resource.h"

// The table function is defined elsewhere and declared with C linkage, so it is looked up by its
// unmangled name.
extern "C" const rc::Tables* quillon_res_tables();

namespace {

TEST(QuillonRender, LauncherDialog) {
    // The program module's tables are installed before any dialog is created from them.
    rc::SetProgramModule(*quillon_res_tables());
    qtpeer::QtModalDriver driver;
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    const char* env = std::getenv("VEDRIN_TEST_OUTPUT");
    // An unset or empty variable falls back to the system's temporary folder.
    const std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);

    CLauncherDlg dialog;
    dialog.m_strFolder = "/opt/Vedrin Compta";
    dialog.m_strSoftwareName = "Vedrin Compta";
    dialog.m_strStartMenuFolder = "Corvant Vedrin";
    ASSERT_TRUE(dialog.Create());
    // The click is simulated before saving, so the image shows the dialog as it is after that
    // click.
    dialog.GetButton(IDC_START_MENU_SUBFOLDER)->UserClick();
    EXPECT_TRUE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled());
    const std::filesystem::path png = dir / "quillon_launcher.png";
    EXPECT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    std::cout << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    // A PNG that failed to load gives a null image of width 0, so this also checks that the file
    // was written.
    EXPECT_EQ(image.width(), dialog.GetRect().Width());
    dialog.DestroyWindow();
    // `metrics` dies at the end of the test, so the global pointer is cleared rather than left
    // dangling.
    ui::SetFontMetrics(nullptr);
}

}  // namespace
