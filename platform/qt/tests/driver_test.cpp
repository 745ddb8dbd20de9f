// The Qt modal loop: timers and posted messages run inside it, a dialog ended in OnInitDialog is never
// shown, modeless dialogs come and go with their windows; file filters in Qt's form.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/dialog_builder.h"

namespace {

using qttest::StartQt;

class TimedDialog : public ui::Dialog {
public:
    TimedDialog() : Dialog(ui::build::Template("Attente", 80, 40)) {}
    bool endInInit = false;
    int ticks = 0;
    bool OnInitDialog() override {
        if (endInInit) EndDialog(7);
        SetTimer(1, 10);
        return true;
    }
    void OnTimer(int) override {
        // The third tick posts the end, as a wait dialog does when its work is done.
        if (++ticks == 3) ui::PostMessage(this, ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, ui::BN_CLICKED));
    }
};

TEST(QtModalDriver, TimersAndPostedMessagesRunInsideTheLoop) {
    StartQt();
    qtpeer::QtModalDriver driver;
    TimedDialog dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.ticks, 3);
}

TEST(QtModalDriver, DialogEndedInInitDialogIsNeverShown) {
    StartQt();
    qtpeer::QtModalDriver driver;
    bool shown = false;
    driver.onShown = [&](ui::Dialog&, qtpeer::DialogPeer&) { shown = true; };
    TimedDialog dlg;
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_FALSE(shown);
}

TEST(QtModalDriver, ModelessDialogShowsUntilDestroyed) {
    StartQt();
    qtpeer::QtModalDriver driver;
    TimedDialog dlg;
    ASSERT_TRUE(dlg.Create());
    qtpeer::DialogPeer* peer = driver.PeerOf(dlg);
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->TopWidget()->isVisible());
    dlg.DestroyWindow();
    EXPECT_EQ(driver.PeerOf(dlg), nullptr);
}

struct FilterCase {
    const char* name;
    std::string filter;
    QStringList expected;
};

void PrintTo(const FilterCase& row, std::ostream* os) { *os << row.name; }

class NameFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, BecomeQtForm) { EXPECT_EQ(qtpeer::ToNameFilters(GetParam().filter), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NameFilters,
    ::testing::Values(FilterCase{"two_patterns", "Comptabilit\xE9s|*.vdq;*.vdb|", {QString::fromUtf8("Comptabilités (*.vdq *.vdb)")}},
                      FilterCase{"all_files", "Tous les fichiers|*.*", {"Tous les fichiers (*)"}},
                      FilterCase{"description_without_pattern_is_dropped", "Seul", {}},
                      FilterCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
