// One full-screen paint of the million-line ledger view through the Qt painter and the view's
// memory image, as a paint event does it; the target is under 16 ms (one frame at 60 Hz).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/frame_peer.h"
#include "platform/qt/qt_driver.h"
#include "platform/ui/tests/demo_app.h"

namespace {

void BM_FullScreenPaintOfMillionLineView(benchmark::State& state) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    demo::LedgerView view;
    view.MoveWindow({0, 0, 1920, 1080});
    view.SetBaseLineHeight(18);
    view.SetLineCount(demo::kLines);
    view.ScrollTo(demo::kLines / 2);
    qtpeer::ViewWidget widget(view);
    widget.resize(1920, 1080);
    for (auto _ : state) {
        const QImage& image = widget.PaintToMemory(widget.rect());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["lines"] = static_cast<double>(view.LinesPerPage());
}
BENCHMARK(BM_FullScreenPaintOfMillionLineView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
