// Keys on the widgets of a dialog reach the model as Win32 reports them: a closed combo box moved by
// the keyboard, its list opened and closed, the focus frame of a control focused by Tab or by the
// program, and a centred dialog.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/tests/logging_dialog.h"

namespace {

using qttest::StartQt;
using Log = std::vector<std::string>;

constexpr int kName = 101;
constexpr int kKind = 102;
constexpr int kApply = 103;

rc::DialogTemplate KeysTemplate(std::uint32_t style = 0) {
    using namespace ui::build;
    rc::DialogTemplate t = Template("Touches", 160, 70, style);
    t.controls = {
        EditText(kName, 5, 5, 80, 12),
        Combo(kKind, 5, 22, 80, 60),
        PushButton(kApply, "Appliquer", 95, 22, 55, 14),
        DefPushButton(ui::IDOK, "OK", 40, 50, 50, 14),
        PushButton(ui::IDCANCEL, "Annuler", 100, 50, 50, 14),
    };
    return t;
}

class KeysDialog : public ui::test::LoggingDialog {
public:
    explicit KeysDialog(std::uint32_t style = 0) : LoggingDialog(KeysTemplate(style)) {}
    bool OnInitDialog() override {
        ui::ComboBox* kinds = GetComboBox(kKind);
        for (const char* s : {"Achat", "Banque", "Caisse", "Divers"}) kinds->AddString(s);
        kinds->SetCurSel(0);
        return true;
    }
};

// Runs the dialog on the Qt peer with the user's actions of act, and returns the notifications
// logged from the first action on.
Log RunWith(KeysDialog& dlg, const std::function<void(ui::Dialog&, qtpeer::DialogPeer&)>& act) {
    qtpeer::QtModalDriver driver;
    driver.onShown = [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
        dlg.log.clear();
        act(d, peer);
        if (!d.IsEnded()) d.EndDialog(ui::IDCANCEL);
    };
    dlg.DoModal();
    return dlg.log;
}

TEST(ComboKeyboard, ClosedListMovedByKeysSendsSelChangeAlone) {
    StartQt();
    KeysDialog dlg;
    std::string chosen;
    const Log log = RunWith(dlg, [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
        QWidget* combo = peer.WidgetOf(kKind);
        d.GetDlgItem(kKind)->SetFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_D);
        QTest::keyClick(combo, Qt::Key_Down);  // already on the last item: nothing
        chosen = d.GetDlgItemText(kKind);
    });
    EXPECT_EQ(log, (Log{"101 EN_KILLFOCUS", "102 CBN_SETFOCUS", "102 CBN_SELCHANGE", "102 CBN_SELCHANGE"}));
    EXPECT_EQ(chosen, "Divers");
}

TEST(ComboKeyboard, AltDownOpensTheListWithDropDownAndEscapeClosesIt) {
    StartQt();
    KeysDialog dlg;
    Log whileOpen;
    std::string chosen;
    bool stillOpen = true;
    const Log log = RunWith(dlg, [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
        auto* combo = static_cast<QComboBox*>(peer.WidgetOf(kKind));
        d.GetDlgItem(kKind)->SetFocus();
        dlg.log.clear();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        whileOpen = dlg.log;
        EXPECT_TRUE(d.GetComboBox(kKind)->GetDroppedState());
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTest::qWait(20);  // the close without a pick is told once the pick could have come
        dlg.log.push_back("-- closed");
        // Open again and pick the third item with the keys of the list.
        QTest::keyClick(combo, Qt::Key_F4);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::qWait(20);
        chosen = d.GetDlgItemText(kKind);
        stillOpen = d.GetComboBox(kKind)->GetDroppedState();
    });
    EXPECT_EQ(whileOpen, (Log{"102 CBN_DROPDOWN"}));
    EXPECT_EQ(log, (Log{"102 CBN_DROPDOWN", "102 CBN_CLOSEUP", "-- closed", "102 CBN_DROPDOWN", "102 CBN_SELCHANGE",
                        "102 CBN_CLOSEUP"}));
    EXPECT_EQ(chosen, "Caisse");
    EXPECT_FALSE(stillOpen);
}

// The focus frame shows on a control focused by Tab or by the program: Qt draws it only in a window
// that saw a keyboard focus change.
TEST(FocusFrame, ShowsAfterTabAndAfterTheProgramsFocus) {
    StartQt();
    for (bool byTab : {true, false}) {
        KeysDialog dlg;
        bool keyboardFocus = false;
        bool buttonFocused = false;
        QImage focused, unfocused;
        RunWith(dlg, [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
            auto* button = peer.WidgetOf(kApply);
            unfocused = button->grab().toImage();
            d.GetDlgItem(kKind)->SetFocus();
            if (byTab) {
                QTest::keyClick(peer.WidgetOf(kKind), Qt::Key_Tab);
            } else {
                d.GetDlgItem(kApply)->SetFocus();
            }
            QApplication::processEvents();
            buttonFocused = button->hasFocus();
            keyboardFocus = peer.TopWidget()->testAttribute(Qt::WA_KeyboardFocusChange);
            focused = button->grab().toImage();
        });
        EXPECT_TRUE(buttonFocused) << (byTab ? "tab" : "program");
        EXPECT_TRUE(keyboardFocus) << (byTab ? "tab" : "program");
        EXPECT_NE(focused, unfocused) << "the focused button looks the same: no focus frame";
        focused.save(QString::fromStdString((qttest::OutputDir() / (byTab ? "focus_frame_tab.png" : "focus_frame_program.png")).string()));
    }
}

// A dialog that moves its own focus on Tab reads the modifiers held with the key: Shift+Tab is told as
// shifted, and a plain Tab after it is not, whatever an earlier key (an accelerator) left behind.
class TabReadingDialog : public KeysDialog {
public:
    std::vector<ui::KeyModifiers> seen;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override {
        if (message == ui::WM_KEYDOWN && static_cast<int>(wParam) == ui::VK_TAB) seen.push_back(ui::CurrentKeyState());
        return KeysDialog::PreTranslateMessage(message, wParam);
    }
};

TEST(KeyModifiers, TabIsReadWithTheModifiersHeldWithIt) {
    StartQt();
    TabReadingDialog dlg;
    RunWith(dlg, [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
        QWidget* name = peer.WidgetOf(kName);
        d.GetDlgItem(kName)->SetFocus();
        ui::SetCurrentKeyState({false, true, false, false});  // an accelerator's Ctrl
        QTest::keyClick(name, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(peer.WidgetOf(ui::GetFocus()), Qt::Key_Tab);
    });
    ui::SetCurrentKeyState({});
    ASSERT_EQ(dlg.seen.size(), 2u);
    EXPECT_TRUE(dlg.seen[0].shift);
    EXPECT_FALSE(dlg.seen[0].control) << "the Ctrl of an earlier key";
    EXPECT_FALSE(dlg.seen[1].shift);
    EXPECT_FALSE(dlg.seen[1].control);
}

TEST(DialogPlacement, CentredDialogSitsInTheMiddleOfTheScreen) {
    StartQt();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (bool centred : {true, false}) {
        KeysDialog dlg(centred ? ui::DS_CENTER : 0u);
        QPoint centre;
        RunWith(dlg, [&](ui::Dialog&, qtpeer::DialogPeer& peer) { centre = peer.TopWidget()->frameGeometry().center(); });
        if (centred) {
            EXPECT_LE((centre - screen.center()).manhattanLength(), 4) << centre.x() << "," << centre.y();
        } else {
            EXPECT_GT((centre - screen.center()).manhattanLength(), 4);
        }
    }
}

}  // namespace
