// The context menu of a multiple entry as the user sees it, rendered by the Qt peer.
#include <QImage>
#include <filesystem>
#include <iostream>

#include "platform/qt/qt_app.h"
#include "platform/qt/tests/qt_test_env.h"
#include "vizadu/frame/tests/row_commands_fixture.h"

namespace rowtest {
namespace {

class RowCommandsPng : public RowCommands {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        RowCommands::SetUp();
    }
};

TEST_F(RowCommandsPng, ContextMenuOfAMultipleEntryRenders)
{
    const std::filesystem::path png = qttest::OutputDir() / "context_menu_journal.png";
    bool saved = false;
    onMenu = [&](const ui::Menu& popup) { saved = qtpeer::SaveMenuPng(popup, png.string()); };
    window.TCL(frame::kOutilMenu, 0, 2);
    ASSERT_TRUE(saved);
    std::cout << "context_menu_journal.png: " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_GT(image.height(), 200);
    EXPECT_GT(image.width(), 100);
}

}  // namespace
}  // namespace rowtest
