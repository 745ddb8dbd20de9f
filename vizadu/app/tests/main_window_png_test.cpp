// The main window after start-up with a file, rendered offscreen to a PNG to be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "app_test_sandbox.h"
#include "platform/base/registry.h"
#include "platform/qt/frame_peer.h"
#include "platform/qt/qt_driver.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/res/res.h"

namespace {

// Builds on the TablesBooks document, saving it into the sandbox as the file the application
// opens.
class MainWindowPng : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        // Keeps any platform already chosen in the environment; it must be set before
        // EnsureApplication, because Qt reads it when the application object is created.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
    }
    apptest::Sandbox sandbox;
};

TEST_F(MainWindowPng, FileOpenInTheMainWindow)
{
    // Sets SpecialFlags to 7 in the current user's settings key before the application starts and
    // reads it.
    const plat::RegKey settings =
        plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
    settings.SetDword("SpecialFlags", 7);
    const std::string books = sandbox.Str("BOOKS.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));

    // The second argument is the books file, so InitInstance opens it in exactly one child frame
    // titled with its file name.
    vapp::CVedrinApp app({sandbox.Str("vedrin32"), books});
    ASSERT_TRUE(app.InitInstance());
    ui::MDIFrameWnd* frame = app.GetMDIFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->ChildFrames().size(), 1u);
    EXPECT_EQ(frame->ChildFrames()[0]->GetWindowText(), "BOOKS.vdq");

    qtpeer::FramePeer peer(*frame);
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    // The picture goes to VEDRIN_TEST_OUTPUT when that is set and non-empty, otherwise into the
    // sandbox.
    const std::filesystem::path folder = output != nullptr && *output != '\0' ? output : sandbox.Str();
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "vedrin32_main_window.png";
    ASSERT_TRUE(qtpeer::SaveFramePng(peer, png.string()));
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // The document's window fills the frame with its white page.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    EXPECT_EQ(peer.Window()->windowTitle().toStdString().find("Vedrin Vizadubilit"), 0u);
    // ExitInstance must return 0 after a normal run.
    EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
