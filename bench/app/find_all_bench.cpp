// Find All's window for the built-in book's commonest word ("the", some 82,000
// hits): the list built and shown in its window, beside the walk alone.
//
// Each iteration steps Search Again over every hit keeping nothing (the walk's
// own time), then builds the list and hands it to the window's model and
// repaints the view. The counters give the walk, the list and the window's part
// per iteration; the window's part should stay within a frame or two.
#include <QAbstractItemView>
#include <QTreeView>
#include <chrono>

#include "app/find_all.h"
#include "content/block_source.h"
#include "search/hit_list.h"
#include "search_walk.h"
#include "widget_bench.h"

namespace kelvo {
namespace {

using Clock = std::chrono::steady_clock;

void BM_FindAllWindowBesideWalk(benchmark::State& state) {
    const BlockSource& book = BuiltInBlocks();
    const ReaderOnTevet reader;
    const SearchPosition& from = reader.position;
    const SearchPattern pattern("the", MatchCase::No);

    FindAllWindow window(nullptr);
    PaintWatch watch(window.View()->viewport());
    window.show();
    WaitForPaint(watch);

    double walkSeconds = 0;
    double listSeconds = 0;
    double windowSeconds = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const size_t stepped = StepEveryHit(book, pattern, from);
        const auto t1 = Clock::now();
        HitList list = FindAllHits(book, pattern, from);
        const auto t2 = Clock::now();
        hits = list.hits.size();
        window.SetList(std::move(list), QStringLiteral("the"));
        window.View()->viewport()->repaint();
        const auto t3 = Clock::now();
        if (stepped != hits) {
            state.SkipWithError("the list and the walk disagree");
            return;
        }
        walkSeconds += std::chrono::duration<double>(t1 - t0).count();
        listSeconds += std::chrono::duration<double>(t2 - t1).count();
        windowSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["walk_ms"] = walkSeconds / n * 1e3;
    state.counters["list_ms"] = listSeconds / n * 1e3;
    state.counters["window_ms"] = windowSeconds / n * 1e3;
    state.counters["ratio"] = (listSeconds + windowSeconds) / walkSeconds;
}

BENCHMARK(BM_FindAllWindowBesideWalk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    return kelvo::RunQtBenchmarks(argc, argv, [] {});
}
