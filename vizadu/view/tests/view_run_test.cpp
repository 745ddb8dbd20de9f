// The real program opens books offscreen and shows them in its document view: the journal with its
// marked entry, separators and attachment icon, and the chart with its bold group accounts. The
// pictures of the main window are kept to be looked at; the test finds the view's colours in them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "view_books.h"
#include "vizadu/app/tests/app_test_sandbox.h"
#include "vizadu/app/vedrin_document.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

class ViewRun : public viewtest::ViewBooks {
protected:
    void SetUp() override
    {
        ViewBooks::SetUp();
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
    }

    // Saves the books with the kind to show, opens them in the real program, which grabs its main
    // window and ends; answers the picture.
    QImage OpenAndGrab(int kind, const std::string& name)
    {
        doc.SetPresentationKind(kind);
        const std::string books = sandbox.Str(name + ".vdq");
        EXPECT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
        const std::filesystem::path png = sandbox.Path() / (name + ".png");
        plat::ProcessStart start;
        start.argv = {(kProgramDir / "vedrin32").string(), books};
        start.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"VEDRIN_EXIT_AFTER_START", "1"},
                             {"VEDRIN_GRAB_MAIN_WINDOW", png.string()}};
        plat::Process process(start);
        EXPECT_TRUE(process.Wait(30000));
        EXPECT_EQ(process.GetExitCode(), 0u);
        if (const char* output = std::getenv("VEDRIN_TEST_OUTPUT"); output != nullptr && *output != '\0') {
            std::filesystem::create_directories(output);
            std::filesystem::copy_file(png, std::filesystem::path(output) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return QImage(QString::fromStdString(png.string()));
    }

    // How many pixels of the picture have the colour.
    static int Pixels(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) ++count;
        return count;
    }

    apptest::Sandbox sandbox;
};

TEST_F(ViewRun, TheJournalShowsItsLinesInTheDocumentView)
{
    const QImage image = OpenAndGrab(presentation::kJournal, "vedrin32_view_journal");
    ASSERT_FALSE(image.isNull());
    // The marked entry's row in the marked colour, and the dark line under the last entry.
    EXPECT_GT(Pixels(image, QColor(255, 192, 111)), 300);
    EXPECT_GT(Pixels(image, QColor(105, 105, 105)), 300);
}

TEST_F(ViewRun, TheChartShowsItsAccountsInTheDocumentView)
{
    const QImage image = OpenAndGrab(presentation::kPlan, "vedrin32_view_chart");
    ASSERT_FALSE(image.isNull());
    // The separators between the categories in light grey.
    EXPECT_GT(Pixels(image, QColor(192, 192, 192)), 300);
}

}  // namespace
