// The Qt peer: every control kind renders, model writes reach the widgets, and the same user session
// gives the same model state and notifications headless and through the widgets.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/rc/module.h"
#include "platform/qt/tests/demo_dialog.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"

namespace {

using demo::DemoDialog;

using qttest::OutputDir;
using qttest::StartQt;

TEST(DialogPeer, DemoDialogRendersEveryControlKindToPng) {
    StartQt();
    DemoDialog dlg;
    // The dialog is created modeless, so its windows exist without a modal loop.
    ASSERT_TRUE(dlg.Create());
    const std::filesystem::path png = OutputDir() / "demo_dialog.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dlg, png.string()));
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // The PNG has the dialog's size in pixels, as the model computes it.
    EXPECT_EQ(image.width(), dlg.GetRect().Width());
    EXPECT_EQ(image.height(), dlg.GetRect().Height());
    // The owner-drawn swatch painted itself through the painter DC.
    const ui::Rect swatch = dlg.GetDlgItem(demo::kSwatch)->GetRect();
    // The pixel two pixels in from the swatch's left and three up from its bottom must be the
    // colour the owner-drawn swatch painted.
    EXPECT_EQ(image.pixelColor(swatch.left + 2, swatch.bottom - 3), QColor(0x2E, 0x7D, 0x32));
    std::cout << "demo dialog: " << png.string() << "\n";
    dlg.DestroyWindow();
}

// A dialog that paints between its controls paints on its background through the painter DC.
TEST(DialogPeer, DialogPaintsOnItsBackgroundUnderItsControls) {
    StartQt();
    // The override fills the square from 1,1 to 6,6 in red; (3,3) lies inside it and (8,8) outside
    // it.
    struct PaintingDialog : DemoDialog {
        void OnPaint(ui::DC& dc) override { dc.FillSolidRect({1, 1, 6, 6}, ui::Rgb(0xC6, 0x28, 0x28)); }
    } dlg;
    ASSERT_TRUE(dlg.Create());
    // RenderDialog returns the image directly, with no file written.
    const QImage image = qtpeer::RenderDialog(dlg);
    EXPECT_EQ(image.pixelColor(3, 3), QColor(0xC6, 0x28, 0x28));
    EXPECT_NE(image.pixelColor(8, 8), QColor(0xC6, 0x28, 0x28));
    dlg.DestroyWindow();
}

TEST(DialogPeer, EveryControlOfTheTemplateHasItsWidget) {
    StartQt();
    DemoDialog dlg;
    ASSERT_TRUE(dlg.Create());
    // The peer is built on the created dialog and maps each model window to its widget.
    qtpeer::DialogPeer peer(dlg);
    for (ui::Window* w : dlg.Children()) {
        // Tooltips are skipped: no widget is checked for them.
        if (w->Kind() == ui::WindowKind::ToolTip) continue;
        EXPECT_NE(peer.WidgetOf(w), nullptr) << "control " << w->GetDlgCtrlID();
    }
    // Dialog units through the dialog font: 400 x 250 units at 6 x 13 base units.
    EXPECT_EQ(peer.TopWidget()->size(), QSize(600, 406));
}

TEST(DialogPeer, CalendarsNameDaysAndMonthsInTheInterfaceLanguage) {
    StartQt();
    const struct {
        const char* code;
        const char* june;
        const char* monday;
    } cases[] = {{"FRA", "juin", "lun."}, {"DEU", "Juni", "Mo."}, {"ENG", "June", "Mon"}};
    for (const auto& c : cases) {
        // A module with empty tables is made current under each language code, which sets the
        // interface language for the dialog built next.
        rc::SetCurrentModule(std::make_shared<rc::Module>(rc::Tables{}), c.code);
        DemoDialog dlg;
        ASSERT_TRUE(dlg.Create());
        // June 15, 2026 is selected, so the month button names June.
        dlg.Item<ui::MonthCalendar>(demo::kCalendar)->SetCurSel({2026, 6, 15});
        qtpeer::DialogPeer peer(dlg);
        auto* calendar = qobject_cast<QCalendarWidget*>(peer.WidgetOf(dlg.GetDlgItem(demo::kCalendar)));
        ASSERT_NE(calendar, nullptr);
        // qt_calendar_monthbutton is the object name Qt gives the calendar's month button.
        const auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        ASSERT_NE(month, nullptr);
        // Compared in lower case, so only the month's name matters and not its capitals.
        EXPECT_EQ(month->text().toLower().toStdString(), QString(c.june).toLower().toStdString()) << c.code;
        EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat).toStdString(), c.monday) << c.code;
        auto* picker = qobject_cast<QDateEdit*>(peer.WidgetOf(dlg.GetDlgItem(demo::kDate)));
        ASSERT_NE(picker, nullptr);
        // The date picker's popup calendar must use the same language as the month calendar.
        EXPECT_EQ(picker->calendarWidget()->locale().dayName(1, QLocale::ShortFormat).toStdString(), c.monday) << c.code;
        dlg.DestroyWindow();
    }
    // The current module is cleared, so later tests run without it.
    rc::SetCurrentModule(nullptr);
}

TEST(DialogPeer, MessageBoxButtonsSpeakTheInterfaceLanguage) {
    StartQt();
    const struct {
        const char* code;
        std::vector<std::string> captions;  // Yes, No, Cancel
    } cases[] = {{"FRA", {"&Oui", "&Non", "Annuler"}}, {"DEU", {"&Ja", "&Nein", "Abbrechen"}}, {"ENG", {"&Yes", "&No", "Cancel"}}};
    for (const auto& c : cases) {
        rc::SetCurrentModule(std::make_shared<rc::Module>(rc::Tables{}), c.code);
        std::vector<std::string> seen;
        // The zero-delay timer fires inside the message box's modal loop: it records the captions
        // of Yes, No and Cancel, in that order, and clicks No to end the box.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                if (QAbstractButton* b = box->button(button)) seen.push_back(b->text().toStdString());
            box->button(QMessageBox::No)->click();
        });
        qtpeer::QtServices services;
        // MessageBox returns only after the box is closed, so the answer is the IDNO of the click.
        const int answer = services.MessageBox(nullptr, {"Continuer ?", "Question", ui::MB_YESNOCANCEL});
        EXPECT_EQ(answer, ui::IDNO) << c.code;
        EXPECT_EQ(seen, c.captions) << c.code;
    }
    rc::SetCurrentModule(nullptr);
}

// Each row writes to the model through write, then reads the widget back through shown.
struct WriteCase {
    const char* name;
    std::function<void(DemoDialog&)> write;
    std::function<bool(qtpeer::DialogPeer&)> shown;
};

// Test names show the row, not its bytes.
void PrintTo(const WriteCase& row, std::ostream* os) { *os << row.name; }

// The count of 4 in the last row means the code combo already held three entries before "Nouveau"
// was added.
const WriteCase kWrites[] = {
    {"edit_text", [](DemoDialog& d) { d.SetDlgItemText(demo::kName, "Caf\xE9"); },
     [](qtpeer::DialogPeer& p) { return static_cast<QLineEdit*>(p.WidgetOf(demo::kName))->text() == QString::fromUtf8("Café"); }},
    {"check_state", [](DemoDialog& d) { d.CheckDlgButton(demo::kActive, ui::BST_CHECKED); },
     [](qtpeer::DialogPeer& p) { return static_cast<QCheckBox*>(p.WidgetOf(demo::kActive))->isChecked(); }},
    {"combo_selection", [](DemoDialog& d) { d.GetComboBox(demo::kPeriod)->SetCurSel(2); },
     [](qtpeer::DialogPeer& p) { return static_cast<QComboBox*>(p.WidgetOf(demo::kPeriod))->currentIndex() == 2; }},
    {"list_selection", [](DemoDialog& d) { d.GetListBox(demo::kList)->SetCurSel(3); },
     [](qtpeer::DialogPeer& p) { return static_cast<QListWidget*>(p.WidgetOf(demo::kList))->item(3)->isSelected(); }},
    {"progress", [](DemoDialog& d) { d.Item<ui::Progress>(demo::kProgress)->SetPos(25); },
     [](qtpeer::DialogPeer& p) { return static_cast<QProgressBar*>(p.WidgetOf(demo::kProgress))->value() == 25; }},
    {"disabled", [](DemoDialog& d) { d.EnableDlgItem(ui::IDOK, false); },
     [](qtpeer::DialogPeer& p) { return !p.WidgetOf(ui::IDOK)->isEnabled(); }},
    {"hidden", [](DemoDialog& d) { d.ShowDlgItem(demo::kRemark, false); },
     [](qtpeer::DialogPeer& p) { return p.WidgetOf(demo::kRemark)->isHidden(); }},
    {"added_item_after_show", [](DemoDialog& d) { d.GetComboBox(demo::kCode)->AddString("Nouveau"); },
     [](qtpeer::DialogPeer& p) { return static_cast<QComboBox*>(p.WidgetOf(demo::kCode))->count() == 4; }},
};

class ModelWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ModelWrites, ReachTheWidget) {
    StartQt();
    DemoDialog dlg;
    ASSERT_TRUE(dlg.Create());
    // The peer is built before the write, so each write must reach widgets that already exist.
    qtpeer::DialogPeer peer(dlg);
    GetParam().write(dlg);
    EXPECT_TRUE(GetParam().shown(peer));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelWrites, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// One user session, as the script of the headless driver and as real input on the widgets.
struct Outcome {
    int result;
    std::vector<std::string> log;
    std::string name;
    int active;
    int period;
    int periodIndex;
    int quantity;
    std::string code;
};

// Copies the members the dialog filled in after DoModal returned; code is read before OK is
// clicked.
Outcome Finish(DemoDialog& dlg, int result, const std::string& code) {
    return {result, dlg.log, dlg.name, dlg.active, dlg.period, dlg.periodIndex, dlg.quantity, code};
}

TEST(SameSession, HeadlessAndThroughWidgetsEndAlike) {
    StartQt();
    Outcome headless;
    {
        // The headless driver runs the script given to Expect once the dialog is up, with no
        // widgets.
        ui::HeadlessDriver driver;
        DemoDialog dlg;
        std::string code;
        driver.Expect([&](ui::Dialog& d) {
            auto& demo = static_cast<DemoDialog&>(d);
            // Notifications from dialog setup are cleared, so only the session's own notifications
            // are compared.
            demo.log.clear();
            d.GetEdit(demo::kName)->UserType("Dupont");
            d.GetButton(demo::kActive)->UserClick();
            d.GetButton(demo::kYear)->UserClick();
            d.GetComboBox(demo::kPeriod)->UserSelect(2);
            d.Item<ui::Spin>(demo::kSpin)->UserStep(1);
            d.Item<ui::Spin>(demo::kSpin)->UserStep(1);
            d.UserKey(ui::VK_TAB);
            // The code combo's text is read after Tab, while the dialog is still open.
            code = d.GetDlgItemText(demo::kCode);
            d.GetButton(ui::IDOK)->UserClick();
        });
        int result = dlg.DoModal();
        headless = Finish(dlg, result, code);
    }
    Outcome widgets;
    {
        qtpeer::QtModalDriver driver;
        DemoDialog dlg;
        std::string code;
        driver.onShown = [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
            auto& demo = static_cast<DemoDialog&>(d);
            demo.log.clear();
            QTest::keyClicks(peer.WidgetOf(demo::kName), "Dupont");
            // Clicks near the left edge of the control, at mid height.
            auto clickLeft = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); };
            clickLeft(peer.WidgetOf(demo::kActive));
            clickLeft(peer.WidgetOf(demo::kYear));
            auto* combo = static_cast<QComboBox*>(peer.WidgetOf(demo::kPeriod));
            // The click opens the combo's popup list.
            QTest::mouseClick(combo, Qt::LeftButton);
            QAbstractItemView* view = combo->view();
            // Hover the third period in the open list, then Enter.
            QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
            // The current index is set as well as hovered, so Return picks the third period.
            view->setCurrentIndex(view->model()->index(2, 0));
            QTest::keyClick(view, Qt::Key_Return);
            auto* spin = peer.WidgetOf(demo::kSpin);
            // The first tool button child of the spin widget is the one clicked as its up arrow.
            auto* up = spin->findChildren<QToolButton*>().front();
            QTest::mouseClick(up, Qt::LeftButton);
            QTest::mouseClick(up, Qt::LeftButton);
            // Tab goes to the widget of whichever control the model has focused at that point.
            QTest::keyClick(peer.WidgetOf(ui::GetFocus()), Qt::Key_Tab);
            code = d.GetDlgItemText(demo::kCode);
            QTest::mouseClick(peer.WidgetOf(ui::IDOK), Qt::LeftButton);
        };
        int result = dlg.DoModal();
        widgets = Finish(dlg, result, code);
    }
    // Both sessions must log the same notifications in the same order.
    EXPECT_EQ(widgets.log, headless.log);
    EXPECT_EQ(widgets.result, ui::IDOK);
    EXPECT_EQ(headless.result, ui::IDOK);
    EXPECT_EQ(widgets.name, "Dupont");
    EXPECT_EQ(headless.name, "Dupont");
    EXPECT_EQ(widgets.active, headless.active);
    EXPECT_EQ(widgets.period, 2);
    EXPECT_EQ(headless.period, 2);
    EXPECT_EQ(widgets.periodIndex, headless.periodIndex);
    EXPECT_EQ(widgets.quantity, 2);
    EXPECT_EQ(headless.quantity, 2);
    EXPECT_EQ(widgets.code, headless.code);
}

}  // namespace

namespace {

// A sheet's pages are child dialogs created on their first activation: their widgets appear then.
TEST(DialogPeer, PropertyPagesGetTheirWidgetsWhenFirstActivated) {
    StartQt();
    qtpeer::QtModalDriver driver;
    auto pageTemplate = [](const char* caption) {
        rc::DialogTemplate t = ui::build::Template(caption, 120, 60, ui::WS_CHILD);
        t.controls = {ui::build::AutoCheckBox(300, "Option", 5, 5, 80, 10)};
        return t;
    };
    ui::PropertyPage first(pageTemplate("Un"));
    ui::PropertyPage second(pageTemplate("Deux"));
    ui::PropertySheet sheet("Feuille");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    bool secondShown = false;
    driver.onShown = [&](ui::Dialog& d, qtpeer::DialogPeer& peer) {
        // The second page is not created before its tab is activated, so it has no widget yet.
        EXPECT_EQ(peer.WidgetOf(&second), nullptr);
        auto* tabs = static_cast<QTabBar*>(peer.WidgetOf(ui::kSheetTabId));
        // Clicking the centre of the second tab activates the second page.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QWidget* check = peer.WidgetOf(second.GetDlgItem(300));
        // The second page's check box must be visible in the sheet and the first page hidden.
        secondShown = check != nullptr && check->isVisibleTo(peer.TopWidget()) && !peer.WidgetOf(&first)->isVisibleTo(peer.TopWidget());
        EXPECT_TRUE(peer.TopWidget()->grab().save(QString::fromStdString((OutputDir() / "property_sheet.png").string())));
        // Clicks the check box near its left edge at mid height, then OK ends the sheet.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        QTest::mouseClick(peer.WidgetOf(ui::IDOK), Qt::LeftButton);
    };
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    EXPECT_TRUE(secondShown);
    EXPECT_EQ(second.IsDlgButtonChecked(300), ui::BST_UNCHECKED) << "the page's windows are gone after the run";
}

}  // namespace
