// Each dialog of the fields and completion rendered offscreen to a PNG in $VEDRIN_TEST_OUTPUT, so that
// a person can look at it; the checks make sure the picture is the dialog's and shows what matters.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/about_dialog.h"
#include "vizadu/ui/calendar_popup.h"
#include "vizadu/ui/completion_popup.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/ui/message_dialog.h"
#include "vizadu/ui/parsed_edit.h"
#include "vizadu/ui/wait_dialog.h"

namespace vizui::testing {
namespace {

// Renders dialogs through Qt's offscreen platform and saves each one as a PNG in the test output
// folder. Save reads the written file back and checks that its size equals the dialog's rectangle;
// each test then checks a few chosen pixels. SetUp installs Qt font metrics, so texts are measured
// as they are drawn, and the program resources the dialogs load; TearDown removes the metrics.
// Each test creates its dialog, fills it, saves the picture and then destroys or closes the
// dialog.
class DialogPngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen platform is set only when none was chosen, and before the application is
        // made, which reads it.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        // Texts are measured with the fonts they are drawn in, as the program sets it up on screen.
        ui::SetFontMetrics(&metrics);
        vizadu::res::InstallProgramResources();
    }
    void TearDown() override { ui::SetFontMetrics(nullptr); }
    qtpeer::QtFontMetrics metrics;
    // Saves the picture and answers it.
    static QImage Save(ui::Dialog& dialog, const char* name) {
        const std::filesystem::path png = qttest::OutputDir() / name;
        EXPECT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
        std::cout << name << ": " << png.string() << "\n";
        // Reading the file back checks what was written to disk, not what was painted in memory.
        QImage image(QString::fromStdString(png.string()));
        EXPECT_EQ(image.width(), dialog.GetRect().Width());
        EXPECT_EQ(image.height(), dialog.GetRect().Height());
        return image;
    }
};

TEST_F(DialogPngTest, MessageDialogWithCheckBox) {
    CMessageDialog dialog("Les \xE9" "critures de ce r\xE9sum\xE9 ont \xE9t\xE9 recalcul\xE9" "es.\nLes soldes affich\xE9s tiennent compte des corrections.",
                          0x40, "N'affiche plus ce message pour ce r\xE9sum\xE9");
    ASSERT_TRUE(dialog.Create());
    const QImage image = Save(dialog, "message_dialog.png");
    // The white area above the strip, the dialog colour below it.
    EXPECT_EQ(image.pixelColor(image.width() - 3, 3), QColor(255, 255, 255));
    EXPECT_NE(image.pixelColor(image.width() - 3, image.height() - 3), QColor(255, 255, 255));
    dialog.DestroyWindow();
}

TEST_F(DialogPngTest, WaitDialogHalfWay) {
    CMyWaitDlg dialog(kWaitTemplate, 0u, nullptr);
    dialog.Open(false);
    dialog.Step(60);
    Save(dialog, "wait_dialog.png");
    dialog.Close();
}

// A completion host for which every field is a code field and no name or number is a centre or an
// account. The busy and written notices are ignored.
class Host : public CompletionHost {
public:
    int TextSize() const override { return 0; }
    bool IsCodeField(int) const override { return true; }
    bool IsCentreName(const std::string&) const override { return false; }
    bool IsAccountNumber(const std::string&) const override { return false; }
    std::string SpecialAccountText() const override { return "..."; }
    void SetCompletionBusy(bool) override {}
    void CompletionWritten(int) override {}
};

TEST_F(DialogPngTest, CompletionPopupWhileTyping) {
    Host host;
    ui::Window entryLine;
    auto field = std::make_unique<ui::Edit>();
    field->SetDlgCtrlID(102);
    // Refresh reads field 102 of the entry line. Its text 10 leaves four of the six source entries
    // in the list.
    entryLine.AddChild(std::move(field))->SetWindowText("10");
    const std::vector<std::string> source = {"1000 Caisse", "1020 Banque postale", "1100 D\xE9" "biteurs",
                                             "2100 Banque 10 ans", "Compte 10", "3200 Ventes"};
    CIntelliSenseDlg popup(host);
    popup.SetAnchor({100, 400, 300, 420}, false);
    ASSERT_TRUE(popup.Refresh(102, &entryLine, &source));
    popup.EnsureCreated();
    ASSERT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.List()->GetCount(), 4);
    Save(popup, "completion_popup.png");
    popup.Close();
}

constexpr int kDate = 1001, kAmount = 1002, kNumber = 1003;

TEST_F(DialogPngTest, FieldsWithAnImpossibleDate) {
    rc::DialogTemplate t = ui::build::Template("Saisie d'une \xE9" "criture", 200, 80);
    t.controls = {ui::build::LText(-1, "Date :", 7, 9, 40, 8), ui::build::EditText(kDate, 50, 7, 60, 12, ui::WS_TABSTOP),
                  ui::build::LText(-1, "Montant :", 7, 25, 40, 8), ui::build::EditText(kAmount, 50, 23, 60, 12, ui::WS_TABSTOP | ui::ES_RIGHT),
                  ui::build::LText(-1, "Pi\xE8" "ce :", 7, 41, 40, 8), ui::build::EditText(kNumber, 50, 39, 60, 12, ui::WS_TABSTOP),
                  ui::build::DefPushButton(ui::IDOK, "OK", 86, 60, 50, 14), ui::build::PushButton(ui::IDCANCEL, "Annuler", 143, 60, 50, 14)};
    FieldDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    // SubclassField turns the plain edit into a masked-date CParsedEdit. The reference year is set
    // before typing starts.
    CParsedEdit* date = SubclassField(kDate, dialog, kMaskedDateKind);
    date->Date().settings.referenceYear = 2024;
    date->SetText("");
    // The characters are sent one at a time as WM_CHAR. The eight digits name a day the month does
    // not have, so the field takes the invalid tint.
    for (char c : std::string("31042024")) date->SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
    EXPECT_EQ(date->BackgroundColour(), kInvalidDateTint);
    SubclassField(kAmount, dialog, kFieldAmount)->SetText("-1250.50");
    SubclassField(kNumber, dialog, kFieldInteger)->SetText("42");
    const QImage image = Save(dialog, "field_dialog.png");
    int tinted = 0;
    // More than 500 pixels of exactly (255, 160, 160) must be found, which a tinted border alone
    // would not give.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) tinted += image.pixelColor(x, y) == QColor(255, 160, 160);
    EXPECT_GT(tinted, 500);  // the date field's face, not just a border
    dialog.DestroyWindow();
}

TEST_F(DialogPngTest, ResizableDialogGrown) {
    // The list (0x0A) follows the right and bottom edges, and both buttons (0x0F) move with the
    // corner, as the flags work in the layout tests.
    static constexpr AnchorPair anchors[] = {{1001, 0x0A}, {ui::IDOK, 0x0F}, {ui::IDCANCEL, 0x0F}, {0, 0}};
    rc::DialogTemplate t = ui::build::Template("Comptes", 200, 100);
    t.controls = {ui::build::List(1001, 7, 7, 186, 66), ui::build::DefPushButton(ui::IDOK, "OK", 90, 80, 50, 14),
                  ui::build::PushButton(ui::IDCANCEL, "Annuler", 143, 80, 50, 14)};
    // ResizableDialog uses the registry, so the registry is sent to its own temporary folder,
    // which is removed at the end.
    const std::filesystem::path registry = std::filesystem::temp_directory_path() / "vizui-png-registry";
    setenv("CORVANT_REGISTRY_DIR", registry.c_str(), 1);
    ResizableDialog dialog(t, anchors, 9999, false);
    ASSERT_TRUE(dialog.Create());
    for (const char* a : {"1000 Caisse", "1020 Banque", "1100 D\xE9" "biteurs", "2000 Cr\xE9" "anciers"}) dialog.GetListBox(1001)->AddString(a);
    dialog.UserResize(dialog.GetRect().Width() + 120, dialog.GetRect().Height() + 60);
    const QImage image = Save(dialog, "resizable_dialog.png");
    // The picture is 120 pixels wider than the minimum track size, so that size equals the width
    // the dialog opened with.
    EXPECT_EQ(image.width(), dialog.MinTrackSize().cx + 120);
    dialog.DestroyWindow();
    unsetenv("CORVANT_REGISTRY_DIR");
    std::filesystem::remove_all(registry);
}

TEST_F(DialogPngTest, AboutBox) {
    CAboutDlg dialog;
    ASSERT_TRUE(dialog.Create());
    const QImage image = Save(dialog, "about_dialog.png");
    // The left edge of control 127, half-way down, is drawn in grey 160.
    const ui::Rect frame = dialog.GetDlgItem(127)->GetRect();
    EXPECT_EQ(image.pixelColor(frame.left, frame.top + frame.Height() / 2), QColor(160, 160, 160));
    dialog.DestroyWindow();
}

TEST_F(DialogPngTest, DiagnosticsDialog) {
    CZZTestDlg dialog(nullptr);
    dialog.text = "Aucun document ouvert.";
    ASSERT_TRUE(dialog.Create());
    Save(dialog, "diagnostics_dialog.png");
    dialog.DestroyWindow();
}

TEST_F(DialogPngTest, CalendarUnderAMaskedDate) {
    rc::DialogTemplate t = ui::build::Template("Date", 120, 40);
    t.controls = {ui::build::EditText(kDate, 10, 10, 60, 12, ui::WS_TABSTOP)};
    FieldDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    CParsedEdit* date = SubclassField(kDate, dialog, kMaskedDateKind);
    date->SetText("15.06.2024");
    // OpenCalendar makes a separate popup window. It is saved by itself and destroyed before the
    // dialog.
    date->OpenCalendar();
    ASSERT_TRUE(date->IsCalendarOpen());
    Save(*date->CalendarPopup(), "calendar_popup.png");
    date->CalendarPopup()->DestroyWindow();
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace vizui::testing
