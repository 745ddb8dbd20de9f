// Creating a 100-control dialog, building its widgets and showing it offscreen (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>

#include "platform/qt/qt_driver.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"

namespace {

// 25 rows of label, edit, check box and one of combo, list box, push button (25 + 25 + 25 + 25 = 100).
rc::DialogTemplate HundredControls() {
    using namespace ui::build;
    // The height 25 * 14 + 10 = 360 fits the last row, which starts at y = 5 + 24 * 14 = 341 and
    // has controls up to 12 high.
    rc::DialogTemplate t = Template("Cent contr\xF4les", 420, 25 * 14 + 10);
    for (int row = 0; row < 25; ++row) {
        const int y = 5 + row * 14;
        // Ids advance by 4 per row and each row uses three of them, so row 2 gets 1008 for the
        // edit, 1009 for the check box and 1010 for its last control.
        const int id = 1000 + row * 4;
        t.controls.push_back(LText(ui::IDC_STATIC, "Champ " + std::to_string(row + 1) + " :", 5, y + 2, 50, 8));
        t.controls.push_back(EditText(id, 60, y, 100, 12));
        t.controls.push_back(AutoCheckBox(id + 1, "Actif", 165, y, 50, 10));
        // The row number modulo 3 picks the fourth control: rows 0, 3, … 24 get a combo (9 rows),
        // rows 1, 4, … 22 a list (8 rows), and rows 2, 5, … 23 a push button (8 rows).
        switch (row % 3) {
            case 0: t.controls.push_back(Combo(id + 2, 220, y, 100, 60)); break;
            case 1: t.controls.push_back(List(id + 2, 220, y, 100, 12)); break;
            default: t.controls.push_back(PushButton(id + 2, "D\xE9tails...", 220, y, 60, 12)); break;
        }
    }
    return t;
}

class FilledDialog : public ui::Dialog {
public:
    FilledDialog(const rc::DialogTemplate& t) : Dialog(t) {}
    // Fills the children before the base OnInitDialog runs and returns its result: each combo gets
    // five strings with the first selected, and each edit gets text.
    bool OnInitDialog() override {
        for (ui::Window* w : Children()) {
            if (auto* combo = dynamic_cast<ui::ComboBox*>(w)) {
                for (const char* s : {"Janvier", "F\xE9vrier", "Mars", "Avril", "Mai"}) combo->AddString(s);
                combo->SetCurSel(0);
            } else if (w->Kind() == ui::WindowKind::Edit) {
                w->SetWindowText("Texte");
            }
        }
        return Dialog::OnInitDialog();
    }
};

void CreateAndShowHundredControls(benchmark::State& state) {
    // Overwrite 0 keeps a platform already set in the environment; this must precede
    // EnsureApplication, because Qt reads the variable when the application object is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtpeer::EnsureApplication();
    // The template is built once outside the loop, so its cost is not timed.
    const rc::DialogTemplate t = HundredControls();
    for (auto _ : state) {
        // Each timed iteration covers the whole lifetime: create, fill, show, process events and
        // destroy.
        FilledDialog dlg(t);
        dlg.Create();
        qtpeer::DialogPeer peer(dlg);
        peer.TopWidget()->show();
        QCoreApplication::processEvents();  // layout, expose and paint
        benchmark::DoNotOptimize(peer.TopWidget()->isVisible());
        dlg.DestroyWindow();
    }
}
BENCHMARK(CreateAndShowHundredControls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
