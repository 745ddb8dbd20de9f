// On screen and on paper: the window list and the flat tool bars rendered offscreen to PNG files,
// and a printed list read back from its PDF file.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>

#include "platform/qt/frame_peer.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/qt/qt_print.h"
#include "platform/rc/module.h"
#include "platform/ui/document.h"
#include "platform/ui/listview.h"
#include "platform/ui/modal.h"
#include "platform/ui/print.h"
#include "platform/ui/services.h"
#include "platform/ui/view.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/tests/program_strings.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/dialog_bar.h"
#include "vizadu/ui/entry_problem.h"
#include "vizadu/ui/flat_toolbar.h"
#include "vizadu/ui/hyperlink.h"
#include "vizadu/ui/rich_text_line.h"
#include "vizadu/ui/text_line_printer.h"
#include "vizadu/ui/tva_combo.h"
#include "vizadu/ui/window_list.h"

namespace vizui::testing {
namespace {

// Runs a shell command and returns what it writes to its standard output. The result is empty when
// the pipe cannot be opened, and the command's exit status is ignored.
std::string RunText(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// Share of pixels darker than mid grey: something was drawn.
int DarkPixels(const QImage& image) {
    // The result is a count of pixels, not a share. It is compared against fixed thresholds below.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A platform already chosen by the caller is kept; only an unset variable falls back to
        // offscreen.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        // The process id in the folder name keeps test processes that run together apart.
        registry_ = std::filesystem::temp_directory_path() / ("uibars_reg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(registry_);
        setenv("CORVANT_REGISTRY_DIR", registry_.c_str(), 1);
        InstallProgramStrings();
    }
    void TearDown() override {
        // The string loader is cleared and the folder removed after each test.
        ui::SetStringLoader(nullptr);
        std::filesystem::remove_all(registry_);
    }
    std::filesystem::path registry_;
};

class BlankView : public ui::View {
public:
    // Fills far beyond any child's size, so the view is white wherever it shows.
    void OnDraw(ui::DC& dc) override { dc.FillSolidRect({0, 0, 2000, 2000}, ui::Rgb(255, 255, 255)); }
};

TEST_F(RenderTest, WindowListRendersItsWindowsAndButtons) {
    ui::MDIFrameWnd frame("Vedrin Vizadubilit\xE9");
    frame.MoveWindow({0, 0, 900, 600});
    std::vector<std::unique_ptr<ui::Document>> docs;
    const std::pair<const char*, const char*> books[] = {{"Commune de Valbois 2026", "/srv/compta/valbois/valbois26.vdq"},
                                                         {"Cercle de musique", "/home/anna/Documents/musique.vdq"},
                                                         {"Paroisse r\xE9" "form\xE9" "e", "/home/anna/Documents/paroisse.vdq"}};
    // Each book gets a document with a path and a child frame whose only view is blank. The
    // documents stay in docs so they outlive the loop.
    for (const auto& [title, path] : books) {
        auto doc = std::make_unique<ui::Document>();
        doc->SetPathName(path);
        auto child = std::make_unique<ui::MDIChildWnd>();
        ui::View* view = child->AddView(std::make_unique<BlankView>());
        view->SetDocument(doc.get());
        child->SetActiveView(view);
        frame.AddChild(std::move(child), title);
        docs.push_back(std::move(doc));
    }
    // Only the second document is marked modified.
    docs[1]->SetModifiedFlag(true);
    qtpeer::QtFontMetrics metrics;  // columns sized by the screen's fonts, as in the program
    ui::SetFontMetrics(&metrics);
    ui::HeadlessDriver driver;
    CWindowDlg dialog(frame, {});
    ASSERT_TRUE(dialog.Create());
    auto* list = dialog.Item<ui::ListView>(CWindowDlg::kList);
    list->UserClick(1);
    // The true flag adds row 2 while keeping row 1, giving the two chosen windows the comment
    // below refers to. With two rows chosen the test expects Activate off and Save on.
    list->UserClick(2, true);
    const std::filesystem::path png = qttest::OutputDir() / "window_list.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(DarkPixels(image), 400);
    EXPECT_FALSE(dialog.GetDlgItem(CWindowDlg::kActivate)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(CWindowDlg::kSave)->IsWindowEnabled());
    // The two chosen windows tiled side by side, the third minimised below them.
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(CWindowDlg::kTileVertical), 0);
    // The dialog is gone before the frame is checked and drawn, so the picture shows only the
    // frame and its children.
    dialog.DestroyWindow();
    ASSERT_TRUE(frame.ChildFrames()[0]->IsIconic());
    // The peer renders the whole frame with its tiled and minimised children.
    qtpeer::FramePeer framePeer(frame);
    const std::filesystem::path tiled = qttest::OutputDir() / "window_list_tiled.png";
    ASSERT_TRUE(qtpeer::SaveFramePng(framePeer, tiled.string()));
    EXPECT_GT(DarkPixels(QImage(QString::fromStdString(tiled.string()))), 400);
    // The metrics object dies at the end of the test, so it is unset here.
    ui::SetFontMetrics(nullptr);
    std::cout << "window list: " << png.string() << "\ntiled: " << tiled.string() << "\n";
}

// A strip of simple glyphs of `size` pixels: a page, a folder, a disk and a printer outline, on
// light grey that the bar shows transparent.
BitmapResource GlyphStrip(int size) {
    const int n = 4;
    // Four glyph cells side by side, n × size wide and size high, start as the light grey that the
    // bar shows transparent.
    ui::Image image{n * size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(n * size * size), 0xFFC0C0C0u)};
    auto put = [&](int i, int x, int y, std::uint32_t c) {
        // Pixels outside a cell are dropped, then the cell's offset i × size is added within a row
        // of n × size pixels. For size 16, glyph 2 at (3, 5) lands at 5 × 64 + 32 + 3 = 355.
        if (x >= 0 && x < size && y >= 0 && y < size) image.pixels[static_cast<std::size_t>(y * n * size + i * size + x)] = c;
    };
    // The margin is an eighth of the size: 1 pixel for 15 and 2 for 22.
    const int m = size / 8;
    for (int y = m; y < size - m; ++y)
        for (int x = m; x < size - m; ++x) {
            const bool edge = x == m || y == m || x == size - m - 1 || y == size - m - 1;
            // The page is shifted right and the folder down by m; put drops the pixels pushed out
            // of the cell.
            put(0, x + m, y, edge ? 0xFF303030u : 0xFFFFFFFFu);                                    // page
            put(1, x, y + m, edge || y < 3 * m ? 0xFF8A6A10u : 0xFFF2C94Cu);                       // folder
            put(2, x, y, edge ? 0xFF102060u : (y < size / 2 && x > 2 * m && x < size - 2 * m ? 0xFFE0E0E0u : 0xFF3050A0u));  // disk
            put(3, x, y, edge ? 0xFF303030u : (y > size / 3 && y < 2 * size / 3 ? 0xFF707070u : 0xFFFFFFFFu));  // printer
        }
    return {image, 24};
}

TEST_F(RenderTest, FlatToolBarsRenderWithTheStripOfTheirScale) {
    rc::Tables tables;
    // Tool bar 3 has five entries, one of them 0.
    tables.toolBars.push_back({3, 16, 15, {57600, 57601, 57603, 0, 57607}});
    tables.strings[57600] = "Cr\xE9" "e un nouveau document\nNouveau";
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables), "FRA");
    for (const int dpi : {96, 144}) {
        std::vector<int> asked;
        // Records every strip id the bar asks for and answers only for 3, 509 and 510.
        BitmapSource source = [&](int id) -> std::optional<BitmapResource> {
            asked.push_back(id);
            const int size = id == 3 ? 15 : id == 509 ? 19 : id == 510 ? 22 : 0;
            if (size == 0) return std::nullopt;
            return GlyphStrip(size);
        };
        ui::MDIFrameWnd frame("Vedrin Vizadubilit\xE9");
        frame.MoveWindow({0, 0, 480, 160});
        auto bar = std::make_unique<CFlatToolBar>(source, dpi);
        ASSERT_TRUE(bar->LoadToolBar(3));
        frame.AddToolBar(std::move(bar));
        // Each scale asks for exactly one strip: 3 at 96 dpi, and 510 (22-pixel glyphs) at 144
        // dpi, with 509 never asked for.
        EXPECT_EQ(asked, (std::vector<int>{dpi == 96 ? 3 : 510}));
        qtpeer::FramePeer peer(frame);
        const std::filesystem::path png = qttest::OutputDir() / ("flat_toolbar_" + std::to_string(dpi) + "dpi.png");
        ASSERT_TRUE(qtpeer::SaveFramePng(peer, png.string()));
        EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
        std::cout << "tool bar: " << png.string() << "\n";
    }
    // The module is reset so later tests do not see this tool bar table.
    rc::SetCurrentModule(nullptr);
}

TEST_F(RenderTest, PrintedListShowsItsRowsInThePdf) {
    qtpeer::InstallQtPrinting();
    ui::ScriptedPrintServices answers;
    ui::SetPrintServices(&answers);
    const std::filesystem::path pdf = qttest::OutputDir() / "list_printing.pdf";
    // The old file is removed first, so the existence check below proves this run wrote it.
    std::filesystem::remove(pdf);
    // The scripted print dialog answers with the PDF path as its output file.
    answers.AnswerPrint(ui::PrintDialogResult{1, 0xFFFF, {}, pdf.string()});
    std::deque<std::string> lines{"\\b\\+Liste des journaux", "\\bCode\tJournal\tRemarque"};
    for (int i = 1; i <= 80; ++i)
        lines.push_back("J" + std::to_string(i) + "\tJournal num\xE9ro " + std::to_string(i) + "\tSaisie " +
                        (i % 10 == 0 ? "mensuelle des salaires et des charges sociales du personnel communal" : "courante"));
    EXPECT_EQ(PrintTextLines(lines, {25, 90}), ListPrintResult::Printed);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // -layout keeps the columns apart with runs of spaces, which the " +" in the patterns below
    // allow for.
    const std::string text = RunText("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Liste des journaux"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Code +Journal +Remarque"))) << text;
    for (int i : {1, 37, 80})
        EXPECT_TRUE(std::regex_search(text, std::regex("J" + std::to_string(i) + " +Journal num\xC3\xA9ro " + std::to_string(i) + " +Saisie")))
            << i << "\n" << text;
    // pdftotext ends each page with a form feed, so at least two mean the 82 lines spread over two
    // or more pages.
    const auto pages = std::count(text.begin(), text.end(), '\f');
    EXPECT_GE(pages, 2);
    // A picture of the first page to look at.
    RunText("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf.string() + "' '" + (qttest::OutputDir() / "list_printing_page").string() + "'");
    std::cout << "printed list: " << pdf.string() << "\n";
    ui::SetPrintServices(nullptr);
    // Both print hooks are cleared, including the target factory that InstallQtPrinting set up.
    ui::SetPrintTargetFactory(nullptr);
}

// A title line painted with the rich text line, as the presentation title bar paints its own.
class TitleLine : public ui::CustomControl {
public:
    // Paints a light background, then builds and paints the whole line again on every paint.
    void OnPaint(ui::DC& dc) override {
        const ui::Rect r = GetRect();
        dc.FillSolidRect({0, 0, r.Width(), r.Height()}, ui::Rgb(236, 240, 246));
        dc.SetBkMode(ui::TRANSPARENT);
        ui::Font normal = GetFont();
        ui::Font bold = normal;
        bold.weight = ui::FW_BOLD;
        // Clear lets each paint start from an empty line rather than adding to the last paint's
        // segments.
        line.Clear();
        line.Begin(dc);
        line.SetNormalFont(normal);
        line.SetBoldFont(bold);
        line.AddSegment("Journal des \xE9" "critures", 0, true, false, ui::Rgb(0, 0, 96), false, false);
        line.AddSegment("  du 1.1.2026 au 31.12.2026  ", 0, false, false, 0, false, false);
        line.AddSegment("Filtre", 32802, false, false, 0, true, true);
        line.AddSegment("  ", 0, false, false, 0, false, false);
        line.AddSegment("Compte 1020", 32803, false, false, 0, true, false);
        line.AddSegment("412 \xE9" "critures", 0, false, true, ui::Rgb(96, 96, 96), false, false);
        // The "Compte 1020" segment, whose command is 32803, is marked hot.
        line.SetHotCommand(32803);
        line.Paint(0, r.Width(), r.Height());
        ui::Rect hot;
        // The hit test aims 8 pixels into the hot segment, offset by the line's start; the second
        // paint then shows the line after that test.
        line.HitTest(line.StartX() + line.GetHotRect().left + 8, 0, hot);
        line.Paint(0, r.Width(), r.Height());
    }
    CRichTextLine line;
};

TEST_F(RenderTest, DialogBarWithItsRichTitleLineAndTheEntryMessageRender) {
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    // The class name matches the custom control in the bar's template, so the dialog bar builds a
    // TitleLine there.
    ui::Dialog::RegisterControlClass("VedrinTitleLine", [] { return std::make_unique<TitleLine>(); });
    rc::Tables tables;
    rc::DialogTemplate bar = ui::build::Template("", 420, 16);
    // Id 1650 is the one CMyDialogBar is given below.
    bar.id = 1650;
    bar.controls = {ui::build::Control(rc::ControlKind::Custom, 1700, "", 0, 0, 420, 16, 0, "VedrinTitleLine")};
    tables.dialogs.push_back(bar);
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables), "FRA");
    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    frame.MoveWindow({0, 0, 800, 400});
    CMyDialogBar* pane = CMyDialogBar::AddTo(frame, std::make_unique<CMyDialogBar>(1650, ui::BarAlign::Top));
    // AddTo returns null when the bar could not be added to the frame.
    ASSERT_NE(pane, nullptr);
    const std::filesystem::path barPng = qttest::OutputDir() / "dialog_bar_title_line.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(*pane, barPng.string()));
    EXPECT_GT(DarkPixels(QImage(QString::fromStdString(barPng.string()))), 100);
    // The module goes before the message dialog is built, which uses none of its tables.
    rc::SetCurrentModule(nullptr);

    CMessDlg message(nullptr, {});
    message.SetMessage("L'\xE9" "criture de la ligne 12 n'a pas pu \xEA" "tre reprise :\nle compte 1020 n'existe pas.");
    ASSERT_TRUE(message.Create());
    const std::filesystem::path messagePng = qttest::OutputDir() / "entry_problem_message.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(message, messagePng.string()));
    EXPECT_GT(DarkPixels(QImage(QString::fromStdString(messagePng.string()))), 100);
    message.DestroyWindow();

    // The link's opener does nothing, so clicks would open nothing.
    ui::Dialog::RegisterControlClass("VedrinHyperLink", [] { return std::make_unique<CHyperLink>([](const std::string&) {}); });
    rc::DialogTemplate links = ui::build::Template("Liens", 180, 60);
    // Control 177 carries its text from the template, while 179 starts empty and gets two lines
    // below.
    links.controls = {ui::build::Control(rc::ControlKind::Custom, 177, "Rechercher le compte", 10, 10, 100, 10, 0, "VedrinHyperLink"),
                      ui::build::Control(rc::ControlKind::Custom, 179, "", 10, 28, 100, 20, 0, "VedrinHyperLink")};
    ui::Dialog linkDialog(links);
    ASSERT_TRUE(linkDialog.Create());
    auto* framed = linkDialog.Item<CHyperLink>(179);
    framed->SetMultiLine(true);
    framed->SetUnderlineNormal(true);
    framed->SetFrame(ui::Rgb(0, 102, 204), 1);
    // The "\n" splits the text over the two lines the multi-line setting allows.
    framed->SetLinkText("Compte 1020\nBanque cantonale");
    const std::filesystem::path linkPng = qttest::OutputDir() / "hyperlinks.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(linkDialog, linkPng.string()));
    EXPECT_GT(DarkPixels(QImage(QString::fromStdString(linkPng.string()))), 50);
    linkDialog.DestroyWindow();
    ui::SetFontMetrics(nullptr);
    std::cout << "dialog bar: " << barPng.string() << "\nentry message: " << messagePng.string() << "\nlinks: "
              << linkPng.string() << "\n";
}

TEST_F(RenderTest, VatCodeComboShowsTheCodeInItsBox) {
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    vizadu::res::InstallProgramResources();
    // Both template controls are built as CTVAComboBox through this class name.
    ui::Dialog::RegisterControlClass("VedrinTvaCombo", [] { return std::make_unique<CTVAComboBox>(); });
    rc::DialogTemplate t = ui::build::Template("TVA", 160, 40);
    t.controls = {ui::build::Control(rc::ControlKind::Custom, 120, "", 10, 10, 60, 80, ui::CBS_DROPDOWNLIST, "VedrinTvaCombo"),
                  ui::build::Control(rc::ControlKind::Custom, 121, "", 80, 10, 60, 80, ui::CBS_DROPDOWNLIST, "VedrinTvaCombo")};
    ui::Dialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    auto* codes = dialog.Item<CTVAComboBox>(120);
    auto* none = dialog.Item<CTVAComboBox>(121);
    ASSERT_NE(codes, nullptr);
    for (CTVAComboBox* combo : {codes, none}) {
        combo->SetNoCodeText(40973);
        // The same code and rate are given for every item's data.
        combo->SetCodeTexts([](ui::LPARAM) { return VatCodeText{"N81", "8.1"}; });
        combo->SetItemData(combo->AddString(""), 0);
        // In each box, item 0 has data 0 and item 1 has data 11. The left box shows item 1 and the
        // right one item 0, which has the no-code text set above.
        combo->SetItemData(combo->AddString(""), 11);
    }
    codes->SetCurSel(1);
    none->SetCurSel(0);
    // The display text joins the code and the rate with two spaces and adds " %": "N81" and "8.1"
    // give "N81  8.1 %".
    EXPECT_EQ(codes->ItemDisplayText(1, false), "N81  8.1 %");
    const std::filesystem::path png = qttest::OutputDir() / "vat_code_combos.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    EXPECT_GT(DarkPixels(QImage(QString::fromStdString(png.string()))), 50);
    dialog.DestroyWindow();
    ui::SetFontMetrics(nullptr);
    std::cout << "VAT code combos: " << png.string() << "\n";
}

}  // namespace
}  // namespace vizui::testing
