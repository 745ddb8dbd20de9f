// The document view on generated books of 1,000,000 entries: opening the journal presentation (its
// entry list and the view placed on its last line), one full paint of the journal through the Qt
// painter, a page down at the top, in the middle and at the end, and a jump to the last line, each
// with the paint that follows it. Targets: the opening under 1 s, every paint step under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/qt/frame_peer.h"
#include "platform/qt/qt_driver.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/fileformat/document/tests/generated_books.h"
#include "vizadu/res/res.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/view_ids.h"

namespace {

constexpr int kEntries = 1000000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The books, their journal shown, and a full-screen view of it, made once for all benchmarks.
struct Journal {
    Journal()
    {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        vizadu::res::InstallProgramResources();
        if (!generatedbooks::FillBooks(doc, kEntries)) std::abort();
        Open();
        view.SetVedrinDoc(&doc);
        view.MoveWindow({0, 0, kWidth, kHeight});
        view.OnFontChange();
        view.OnPresentationChanged();
        widget = std::make_unique<qtpeer::ViewWidget>(view);
        widget->resize(kWidth, kHeight);
    }
    // Builds the journal's entry list as a presentation switch does.
    void Open()
    {
        doc.ResetSelection();
        doc.SetPresentationKind(presentation::kJournal);
        if (BuildEcritureList(doc.GetVizadu(), &doc.Selection(), 0, 0, nullptr, nullptr, -1, false, false) != 0)
            std::abort();
        doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
    }
    const QImage& Paint() { return widget->PaintToMemory(widget->rect()); }

    CVedrinDoc doc;
    vview::CVedrinView view;
    std::unique_ptr<qtpeer::ViewWidget> widget;
};

Journal& Books()
{
    static Journal journal;
    return journal;
}

void BM_OpenJournalPresentation(benchmark::State& state)
{
    Journal& j = Books();
    for (auto _ : state) {
        j.Open();
        j.view.OnPresentationChanged();
    }
    state.counters["lines"] = j.doc.Etat().lignes;
}
BENCHMARK(BM_OpenJournalPresentation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullPaintOfTheJournal(benchmark::State& state)
{
    Journal& j = Books();
    j.view.AjustScrollBar(kEntries / 2, true, false);
    for (auto _ : state) benchmark::DoNotOptimize(j.Paint().constBits());
    state.counters["lines"] = j.view.GetScrollInfo().page;
}
BENCHMARK(BM_FullPaintOfTheJournal)->Unit(benchmark::kMillisecond);

// A page down from a top line given in per mille of the books, with its paint.
void BM_PageDown(benchmark::State& state)
{
    Journal& j = Books();
    const int from = static_cast<int>(static_cast<long long>(j.doc.Etat().lignes) * state.range(0) / 1000);
    for (auto _ : state) {
        state.PauseTiming();
        j.view.AjustScrollBar(from, true, true);
        state.ResumeTiming();
        j.view.ExecuteCommand(vview::kCmdPageDown);
        benchmark::DoNotOptimize(j.Paint().constBits());
    }
}
BENCHMARK(BM_PageDown)->Arg(0)->Arg(500)->Arg(1000)->ArgName("from_permille")->Unit(benchmark::kMillisecond);

void BM_JumpToTheLastLine(benchmark::State& state)
{
    Journal& j = Books();
    for (auto _ : state) {
        state.PauseTiming();
        j.view.ExecuteCommand(vview::kCmdTop);
        state.ResumeTiming();
        j.view.ExecuteCommand(vview::kCmdBottom);
        benchmark::DoNotOptimize(j.Paint().constBits());
    }
}
BENCHMARK(BM_JumpToTheLastLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
