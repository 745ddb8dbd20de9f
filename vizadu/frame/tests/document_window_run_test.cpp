// The real program opens a file offscreen: its document window shows the stored presentation with its
// title bar above the page; the picture of the main window is kept for the eye, and the test finds the
// bar in it by its colour (a filtered presentation's title bar is light red). The statements open with
// their lines drawn on the page.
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
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/res/res.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

class DocumentWindowRun : public docfiletest::DocBooks {
protected:
    // Before the document is made, so that it takes the program's texts and stores them.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }

    void SetUp() override
    {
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

    // The bands of consecutive rows of the white page (from its first row down) that hold text.
    static int TextBandsOnPage(const QImage& image, int pageTop)
    {
        int bands = 0;
        bool inBand = false;
        for (int y = pageTop; y < image.height(); ++y) {
            bool text = false;
            for (int x = 0; x < image.width() && !text; ++x) {
                const QColor c(image.pixel(x, y));
                text = c.red() < 90 && c.green() < 90 && c.blue() < 90;
            }
            if (text && !inBand) ++bands;
            inBand = text;
        }
        return bands;
    }

    // Saves the books with the kind shown, opens them in the real program and counts the text lines
    // drawn on the page.
    void ExpectLinesDrawn(int kind, const std::string& png, int lines)
    {
        SCOPED_TRACE(png);
        doc.SetPresentationKind(kind);
        const std::string books = sandbox.Str("SHOWN.vdq");
        ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
        const QImage image = OpenAndGrab(books, png);
        ASSERT_FALSE(image.isNull());
        const std::vector<int> white = RowsOf(image, qRgb(255, 255, 255));
        ASSERT_FALSE(white.empty());
        EXPECT_GE(TextBandsOnPage(image, white.front()), lines) << "the lines are not drawn";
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

TEST_F(DocumentWindowRun, JournalColumnTitlesStandInTheBandOverTheViewsColumns)
{
    doc.SetPresentationKind(kind::kJournal);
    const std::string books = sandbox.Str("JOURNAL.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));

    const QImage image = OpenAndGrab(books, "vedrin32_document_window_band.png");
    ASSERT_FALSE(image.isNull());
    const std::vector<int> white = RowsOf(image, qRgb(255, 255, 255));
    ASSERT_FALSE(white.empty());
    // The band stands right above the view's lines: its column borders in the shadow colour.
    int bandRow = -1;
    for (int y = white.front() - 1; y > white.front() - 40 && y > 0 && bandRow < 0; --y)
        if ((image.pixel(image.width() / 2, y) & 0xFFFFFF) == (qRgb(240, 240, 240) & 0xFFFFFF)) bandRow = y - 4;
    ASSERT_GT(bandRow, 0);
    std::vector<int> borders;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, bandRow) & 0xFFFFFF) == (qRgb(160, 160, 160) & 0xFFFFFF)) borders.push_back(x);
    ASSERT_EQ(borders.size(), 7u) << "one border per journal column";
    // Each border meets a separator of the view's first line.
    const int lineRow = white.front() + 6;
    for (int x : borders) {
        bool separator = false;
        for (int dx = -1; dx <= 1; ++dx)
            separator = separator || (image.pixel(x + dx, lineRow) & 0xFFFFFF) != (qRgb(255, 255, 255) & 0xFFFFFF);
        EXPECT_TRUE(separator) << "no view separator under the band's border at x " << x;
    }
}

TEST_F(DocumentWindowRun, StoredStatementsOpenWithTheirLinesDrawn)
{
    Add("2000", kCatPassif);
    Post(docfiletest::Day(2026, 3, 1), "1000", "2000", 50000);
    // The trial balance: three accounts and the totals line; the balance sheet: the asset, the
    // liability, the difference and the totals.
    ExpectLinesDrawn(kind::kBalance, "vedrin32_document_window_trial_balance.png", 4);
    ExpectLinesDrawn(kind::kBilan, "vedrin32_document_window_balance_sheet.png", 3);
}

// The account extract of the first account: its twelve entries with their running balance and the
// line of movements.
TEST_F(DocumentWindowRun, AccountExtractOpensWithItsEntriesAndMovements)
{
    ExpectLinesDrawn(kind::kCompte, "vedrin32_document_window_extract.png", 13);
}

// The cost-centre table and the income statement, stored as the shown presentation, open with their
// rows drawn: 50.00 of purchases on a code that distributes over two centres, and sales and purchases
// closing into the operating result.
TEST_F(DocumentWindowRun, CostCentreTableAndIncomeStatementOpenWithTheirRowsDrawn)
{
    Add("2800", kCatPassif);
    Add("9900", kCatExploitation, 0, "2800");
    Add("9000", kCatExploitation, 0, "9900");
    Add("4000", kCatCharge, 0, "9000");
    CompteMapGet(Core(), "3000")->SetBoucle("9000");
    for (const auto& [id, code] : {std::pair<std::uint16_t, const char*>{1, "ADM"}, {2, "VENTE"}, {3, "REP"}}) {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        centre->SetLibelle(code);
        centre->kind = id == 3 ? CCentreCharge::kRepartition : CCentreCharge::kAnalyse;
        ASSERT_EQ(centre->InsertInListWithId(id, doc.Listes().centres), CIDObject::kInserted);
    }
    auto& code = *dynamic_cast<CCentreCharge*>(doc.Listes().centres.GetById(3));
    for (std::uint16_t target : {1, 2}) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = 1.0f;
        code.AddRepartition(std::move(line));
    }
    Post(docfiletest::Day(2026, 3, 1), "4000", "1000", 5000)->costCentre = 3;
    // The table with every entry: the section title, the parts of the two centres, the code's own
    // entry; the statement: the operating result with its two accounts and total, and the result of
    // the year.
    ExpectLinesDrawn(kind::kAnalyt, "vedrin32_document_window_cost_centres.png", 5);
    ExpectLinesDrawn(kind::kCompteResultat, "vedrin32_document_window_income_statement.png", 5);
}

}  // namespace
