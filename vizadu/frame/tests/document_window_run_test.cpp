// The real program opens a file offscreen: its document window shows the stored presentation with its
// title bar above the page; the picture of the main window is kept for the eye, and the test finds the
// bar in it by its colour (a filtered presentation's title bar is light red).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "vizadu/app/tests/app_test_sandbox.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

class DocumentWindowRun : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        DocBooks::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        for (int day = 1; day <= 12; ++day) Post(docfiletest::Day(2026, 2, day), "1000", "3000", 1000 * day);
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("KeepLogFile", 1);
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
    }

    // Opens the books in the real program, which grabs its window and ends; answers the picture.
    QImage OpenAndGrab(const std::string& books, const std::string& name)
    {
        const std::filesystem::path png = sandbox.Path() / name;
        plat::ProcessStart start;
        start.argv = {(kProgramDir / "vedrin32").string(), books};
        start.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"VEDRIN_EXIT_AFTER_START", "1"},
                             {"VEDRIN_GRAB_MAIN_WINDOW", png.string()}};
        plat::Process process(start);
        EXPECT_TRUE(process.Wait(30000));
        EXPECT_EQ(process.GetExitCode(), 0u);
        if (const char* output = std::getenv("VEDRIN_TEST_OUTPUT"); output != nullptr && *output != '\0') {
            std::filesystem::create_directories(output);
            std::filesystem::copy_file(png, std::filesystem::path(output) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return QImage(QString::fromStdString(png.string()));
    }

    std::vector<std::string> Trace()
    {
        std::vector<std::string> lines;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Path() / "data")) {
            if (entry.path().extension() != ".plog") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        return lines;
    }

    // The rows whose middle stretch is of the colour.
    static std::vector<int> RowsOf(const QImage& image, QRgb colour)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
            if (count > image.width() / 4) rows.push_back(y);
        }
        return rows;
    }

    apptest::Sandbox sandbox;
};

TEST_F(DocumentWindowRun, StoredFilteredJournalOpensWithItsLightRedTitleBar)
{
    doc.SetPresentationKind(kind::kJournal);
    CFiltreEcritures* filter = doc.GetFiltreModifiable(kind::kJournal);
    filter->m_DateDebut = docfiletest::Day(2026, 2, 3);
    filter->m_DateFin = docfiletest::Day(2026, 2, 9);
    const std::string books = sandbox.Str("FILTERED.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));

    const QImage image = OpenAndGrab(books, "vedrin32_document_window_filtered.png");
    ASSERT_FALSE(image.isNull());
    bool switched = false;
    for (const std::string& line : Trace()) switched = switched || line.find("InternalCreateControl(0, 0, 0") != std::string::npos;
    EXPECT_TRUE(switched) << "the stored journal was shown through the switch";
    // The title bar: one band of light red rows, as high as its template (17 dialog units).
    const std::vector<int> rows = RowsOf(image, qRgb(255, 210, 210));
    ASSERT_FALSE(rows.empty()) << "no light red title bar";
    EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << "one band";
    EXPECT_GE(rows.size(), 20u);
    EXPECT_LE(rows.size(), 32u);
}

TEST_F(DocumentWindowRun, StoredChartOpensWithItsTitleBarAboveThePage)
{
    doc.SetPresentationKind(kind::kPlan);
    const std::string books = sandbox.Str("CHART.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));

    const QImage image = OpenAndGrab(books, "vedrin32_document_window_chart.png");
    ASSERT_FALSE(image.isNull());
    bool switched = false;
    for (const std::string& line : Trace()) switched = switched || line.find("InternalCreateControl(1, 0, 0") != std::string::npos;
    EXPECT_TRUE(switched);
    // Above the white page stands the title bar in the bars' face colour (17 dialog units high).
    const std::vector<int> white = RowsOf(image, qRgb(255, 255, 255));
    ASSERT_FALSE(white.empty());
    const std::vector<int> face = RowsOf(image, qRgb(240, 240, 240));
    int barRows = 0;
    for (int y : face) barRows += y < white.front() && y > white.front() - 80 ? 1 : 0;
    EXPECT_GE(barRows, 20) << "no title bar above the page";
}

}  // namespace
