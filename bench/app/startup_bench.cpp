// Start-up to the first painted frame: the reader (settings, day, window,
// toolbar, caption font, view, first lesson laid out and drawn) beside a bare
// QMainWindow with an empty central widget, both shown on the same platform in
// the same process. Prints the ratio of the two mean times at the end.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// settings go to a temporary folder, so the user's own are never touched.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/lifecycle.h"
#include "app/main_state.h"
#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "content/block_source.h"
#include "settings/settings_store.h"
#include "widget_bench.h"

namespace kelvo {
namespace {

double bareMean = 0, readerMean = 0;

double MeanSeconds(benchmark::State& state, double total) {
    return state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
}

void BM_BareMainWindowFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QWidget);
        window->resize(kDefaultWindowWidth, kDefaultWindowHeight);
        PaintWatch watch(window->centralWidget());
        window->show();
        WaitForPaint(watch);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bareMean = MeanSeconds(state, total);
}

void BM_ReaderFirstFrame(benchmark::State& state) {
    QTemporaryDir dir;
    SetSettingsFilePath(dir.filePath("kelvo-settings.reg").toStdString());
    SetContentSource(&BuiltInBlocks());
    SetQuitHandler({});
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ResetProgramState();
        LoadGutterWidth(Reader());
        std::unique_ptr<ReaderWindow> window(CreateMainWindow(Reader(), kShowNormal));
        PaintWatch watch(window->Client());
        WaitForPaint(watch);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    readerMean = MeanSeconds(state, total);
    ResetProgramState();
    SetContentSource(nullptr);
    SetSettingsFilePath({});
}

BENCHMARK(BM_BareMainWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReaderFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    return kelvo::RunQtBenchmarks(argc, argv, [] {
        if (kelvo::bareMean > 0 && kelvo::readerMean > 0) {
            std::printf("first frame: reader %.2f ms, bare main window %.2f ms, ratio %.2f\n",
                        kelvo::readerMean * 1e3, kelvo::bareMean * 1e3,
                        kelvo::readerMean / kelvo::bareMean);
        }
    });
}
