// The window pieces on screen: a dialog with the styled panel and its transparent controls, the
// wheel-proof combo box, the fine progress bar and the image buttons, rendered offscreen to a PNG.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "libquessa/windows/image_button.h"
#include "libquessa/windows/no_wheel_combo.h"
#include "libquessa/windows/progress_ctrl.h"
#include "libquessa/windows/screen.h"
#include "libquessa/windows/transparent_ctrls.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_builder.h"

namespace {

// Control ids run consecutively from 100. The template, CreateControl and the checks all key on
// them.
enum : int {
    kPanel = 100, kOrderText, kFirstCheck, kSecondCheck, kAcrossText,
    kCombo, kProgress, kStyledButton, kDisabledButton, kPlainButton,
};
// The panel's fill; the first test expects exactly this colour beside a transparent static text.
constexpr ui::Colour kPanelColour = ui::Rgb(0xDD, 0xEB, 0xF7);
// Opaque ARGB; the checks compare its low 24 bits, QColor(0x2E, 0x7D, 0x32).
constexpr std::uint32_t kGreen = 0xFF2E7D32u;

// The styled panel the fields lie on.
class Panel : public ui::CustomControl {
public:
    // Paints in client pixels, so the rectangle starts at 0,0 whatever the panel's place in the
    // dialog.
    void OnPaint(ui::DC& dc) override {
        const ui::Rect r{0, 0, GetRect().Width(), GetRect().Height()};
        dc.FillSolidRect(r, kPanelColour);
        dc.FrameRect(r, ui::Brush{false, ui::Rgb(0x8F, 0xAF, 0xCF)});
    }
};

// Casts before multiplying so large sides cannot overflow int; a side of 16 gives 256 pixels.
ui::Image Square(int side, std::uint32_t argb) {
    return {side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, argb)};
}

// A monochrome icon: a black frame with a white inside, transparent corners.
quessa::ButtonIcon FrameIcon() {
    // One 16×32 image, opaque black: pixels 0..255 (the top 16 rows) serve as the mask and
    // 256..511 as the picture.
    quessa::ButtonIcon icon{{}, ui::Image{16, 32, std::vector<std::uint32_t>(512, 0xFF000000u)}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The 2×2 block at each corner (x and y in 0,1,14,15) is whitened in the mask, 16
            // pixels in all.
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            // The 10×10 block with x and y from 3 to 12 turns white in the picture, leaving a
            // black border three pixels wide.
            const bool inside = x > 2 && x < 13 && y > 2 && y < 13;
            if (corner) icon.mask.pixels[static_cast<std::size_t>(y * 16 + x)] = 0xFFFFFFFFu;
            if (inside) icon.mask.pixels[static_cast<std::size_t>(256 + y * 16 + x)] = 0xFFFFFFFFu;
        }
    return icon;
}

class PiecesDialog : public ui::Dialog {
public:
    PiecesDialog() : ui::Dialog(MakeTemplate()) {}

    bool OnInitDialog() override {
        // Runs before the other set-up so the panel's children are listed. In template units the
        // panel spans x 7..157, y 7..77. The order text and both check boxes lie wholly inside it.
        // "Sur le bord" reaches x 165 and the buttons start at 170, so exactly three controls are
        // listed.
        transparent.Attach(*this, kPanel);
        auto* combo = Item<CNoWheelComboBox>(kCombo);
        for (const char* text : {"Compte", "Libell\xE9", "Montant"}) combo->AddString(text);
        // Index 1 selects the second entry.
        combo->SetCurSel(1);
        auto* bar = Item<CMyProgressCtrl>(kProgress);
        bar->SetRange32(0, 1000);
        // 400 of 0..1000 fills the bar to 40 %.
        bar->SetPos(400);
        auto* styled = Item<CImageButtonWithStyle>(kStyledButton);
        styled->SetBitmap(Square(16, kGreen));
        styled->SetCheck(ui::BST_CHECKED);
        auto* disabled = Item<CImageButtonWithStyle>(kDisabledButton);
        disabled->SetIcon(FrameIcon());
        // Disabled, it should draw the disabled face and a grey picture.
        disabled->EnableWindow(false);
        // Gets a bitmap but its template style has neither BS_BITMAP nor BS_ICON, so it is
        // expected to draw the plain face with its text.
        Item<CImageButtonWithStyle>(kPlainButton)->SetBitmap(Square(16, kGreen));
        return ui::Dialog::OnInitDialog();
    }

    // Public so the tests can read the listed controls and the themed flag.
    CTransparentCtrls transparent;

protected:
    // Ids not named here (statics, check boxes, OK) fall back to the base dialog's own controls.
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override {
        switch (control.id) {
            case kPanel: return std::make_unique<Panel>();
            case kCombo: return std::make_unique<CNoWheelComboBox>();
            case kProgress: return std::make_unique<CMyProgressCtrl>();
            case kStyledButton:
            case kDisabledButton:
            case kPlainButton: return std::make_unique<CImageButtonWithStyle>();
            default: return ui::Dialog::CreateControl(control);
        }
    }

private:
    static rc::DialogTemplate MakeTemplate() {
        using namespace ui::build;
        using rc::ControlKind;
        rc::DialogTemplate t = ui::build::Template("Ordre de saisie", 230, 150);
        t.controls = {
            Control(ControlKind::Custom, kPanel, "", 7, 7, 150, 70, 0, "QuessaPanel"),
            LText(kOrderText, "Ordre des champs :", 14, 14, 100, 8),
            AutoCheckBox(kFirstCheck, "&Compte d'abord", 14, 28, 120, 10),
            AutoCheckBox(kSecondCheck, "&Montant avant le libell\xE9", 14, 42, 130, 10),
            LText(kAcrossText, "Sur le bord", 120, 64, 45, 8),
            Combo(kCombo, 7, 84, 110, 60),
            Control(ControlKind::Progress, kProgress, "", 7, 102, 216, 10),
            Control(ControlKind::Custom, kStyledButton, "", 170, 10, 28, 20, rc::BS_BITMAP | ui::WS_TABSTOP, "QuessaImageButton"),
            Control(ControlKind::Custom, kDisabledButton, "", 170, 34, 28, 20, rc::BS_ICON | ui::WS_TABSTOP, "QuessaImageButton"),
            Control(ControlKind::Custom, kPlainButton, "Texte", 170, 58, 40, 20, ui::WS_TABSTOP, "QuessaImageButton"),
            DefPushButton(ui::IDOK, "OK", 173, 128, 50, 14),
        };
        return t;
    }
};

// Reads a pixel at an offset from a control's top-left, so the PNG must use the same coordinates
// GetRect reports.
QColor At(const QImage& image, const ui::Rect& r, int dx, int dy) { return image.pixelColor(r.left + dx, r.top + dy); }

// Renders the dialog to <name>.png in the artifacts folder.
QImage Render(PiecesDialog& dlg, const char* name) {
    // Reading the PNG back checks the file that was written, not only the dialog. A null image
    // means Create or the save failed, which the tests assert against.
    qttest::StartQt();
    const std::filesystem::path png = qttest::OutputDir() / (std::string(name) + ".png");
    if (!dlg.Create() || !qtpeer::SaveDialogPng(dlg, png.string())) return {};
    std::cout << name << ": " << png.string() << "\n";
    return QImage(QString::fromStdString(png.string()));
}

TEST(WindowPiecesOnScreen, StyledDialogRendersEveryPieceToPng) {
    PiecesDialog dlg;
    const QImage image = Render(dlg, "window_pieces");
    ASSERT_FALSE(image.isNull());

    // The panel shows through beside the text of a control lying on it.
    const ui::Rect text = dlg.GetDlgItem(kOrderText)->GetRect();
    // Two pixels in from the right on the text's last row lies past its glyphs, where only the
    // panel can show.
    EXPECT_EQ(At(image, text, text.Width() - 2, text.Height() - 1), QColor(0xDD, 0xEB, 0xF7));
    EXPECT_EQ(dlg.transparent.Controls().size(), 3u);

    // The styled, checked button shows the pressed face and its image in the middle.
    const ui::Rect styled = dlg.GetDlgItem(kStyledButton)->GetRect();
    // Two pixels in from the corner lies inside the border, on the pressed face of the checked
    // button.
    EXPECT_EQ(At(image, styled, 2, 2), QColor(204, 228, 247));
    EXPECT_EQ(At(image, styled, styled.Width() / 2, styled.Height() / 2), QColor(0x2E, 0x7D, 0x32));
    // The disabled one shows the disabled face and a grey picture.
    const ui::Rect disabled = dlg.GetDlgItem(kDisabledButton)->GetRect();
    EXPECT_EQ(At(image, disabled, 2, 2), QColor(204, 204, 204));
    const QColor inside = At(image, disabled, disabled.Width() / 2, disabled.Height() / 2);
    // A grey pixel has equal channels; the colour's name is printed when the check fails.
    EXPECT_TRUE(inside.red() == inside.green() && inside.green() == inside.blue()) << inside.name().toStdString();
    // Without an image style the button draws the plain face with its text.
    const ui::Rect plain = dlg.GetDlgItem(kPlainButton)->GetRect();
    EXPECT_EQ(At(image, plain, 2, 2), QColor(225, 225, 225));

    // The bar is filled to 40 %: a point at a fifth differs from one at four fifths.
    const ui::Rect bar = dlg.GetDlgItem(kProgress)->GetRect();
    // At 40 % a point at 20 % of the width is filled and one at 80 % is not, so their colours
    // differ.
    EXPECT_NE(At(image, bar, bar.Width() / 5, bar.Height() / 2), At(image, bar, bar.Width() * 4 / 5, bar.Height() / 2));
    dlg.DestroyWindow();
}

TEST(WindowPiecesOnScreen, WithoutVisualStyleImageButtonsDrawPlain) {
    // The style is switched off before creating the dialog and restored right after rendering,
    // before any ASSERT can end the test, so later tests keep the styled state.
    quessa::SetVisualStyleActive(false);
    PiecesDialog dlg;
    const QImage image = Render(dlg, "window_pieces_plain");
    quessa::SetVisualStyleActive(true);
    ASSERT_FALSE(image.isNull());
    const ui::Rect styled = dlg.GetDlgItem(kStyledButton)->GetRect();
    EXPECT_EQ(At(image, styled, 2, 2), QColor(225, 225, 225));
    // Checked: the image sits one pixel down and right of the middle.
    EXPECT_EQ(At(image, styled, styled.Width() / 2 + 1, styled.Height() / 2 + 1), QColor(0x2E, 0x7D, 0x32));
    // Attach read the style state during initialisation, while it was off.
    EXPECT_FALSE(dlg.transparent.IsThemed());
    dlg.DestroyWindow();
}

// The monitor list filled from the peer's screens, as the program does at start.
TEST(WindowPiecesOnScreen, WorkAreaComesFromThePeersScreens) {
    qttest::StartQt();
    std::vector<quessa::MonitorInfo> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const QRect a = screen->availableGeometry();
        // Qt's width and height become exclusive right and bottom edges: QRect(0,0,1920,1080)
        // gives {0,0,1920,1080}, whereas QRect::right() would give 1919.
        monitors.push_back({{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
                            {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()},
                            screen == QGuiApplication::primaryScreen()});
    }
    ASSERT_FALSE(monitors.empty());
    quessa::SetMonitors(monitors);
    PiecesDialog dlg;
    ASSERT_TRUE(dlg.Create());
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    // Expects the primary screen's available geometry, converted the same way.
    EXPECT_EQ(GetMonitorWorkArea(dlg), (ui::Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()}));
    EXPECT_FALSE(GetMonitorWorkArea(dlg).IsEmpty());
    dlg.DestroyWindow();
    // Clears the list so later tests do not see these monitors.
    quessa::SetMonitors({});
}

}  // namespace
