// The troubleshooting task dialog drawn by the Qt peer: the instruction, the content and the five
// links one under the other, Close at the bottom right, every text inside the window. Rendered to a
// PNG to be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app_test_sandbox.h"
#include "platform/qt/qt_driver.h"
#include "platform/ui/modal.h"
#include "vizadu/app/task_dialog.h"

namespace {

TEST(TaskDialogPng, LinksStandOneUnderTheOtherAboveClose)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    apptest::Sandbox sandbox;
    ui::HeadlessDriver driver;
    const vapp::TaskDialogText task{"vedrin32",
                                    "D\xE9pannage",
                                    "D\xE9pannage Vedrin",
                                    {{100, "D\xE9pannage Vedrin Synchro"},
                                     {101, "Lance RegEdit"},
                                     {102, "Lance une fen\xEAtre cmd"},
                                     {103, "Lance une fen\xEAtre Explorer"},
                                     {104, "Montre le fichier de log"}}};
    vapp::CTaskDialog dialog(task, nullptr);
    ASSERT_TRUE(dialog.Create());
    const ui::Rect close = dialog.GetDlgItem(ui::IDCANCEL)->GetRect();
    int below = dialog.GetDlgItem(vapp::kTaskContentControl)->GetRect().bottom;
    for (int i = 0; i < 5; ++i) {
        const ui::Rect link = dialog.GetDlgItem(vapp::kFirstLinkControl + i)->GetRect();
        EXPECT_GE(link.top, below) << "link " << i;
        below = link.bottom;
    }
    EXPECT_GE(close.top, below);
    EXPECT_LE(close.bottom, dialog.GetRect().Height());

    const std::filesystem::path png = apptest::PictureFolder(sandbox) / "troubleshooting_task_dialog.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
    dialog.DestroyWindow();
}

}  // namespace
