// Start-up to the first painted frame: the reader (settings, day, window,
// toolbar, caption font, view, first lesson laid out and drawn) beside a bare
// QMainWindow with an empty central widget, both shown on the same platform in
// the same process. Prints the ratio of the two mean times at the end. Then the
// day step, from the key (Right) to its finished frame: the first one after the
// first frame (which also makes the client area's image) and later ones.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// settings go to a temporary folder, so the user's own are never touched.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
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

// Ends one timed round: its time added to total, then the window closed and its
// events handled outside the timing.
template <typename Window>
void EndRound(benchmark::State& state, std::chrono::steady_clock::time_point start, double& total,
              std::unique_ptr<Window>& window) {
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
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
        EndRound(state, start, total, window);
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
        EndRound(state, start, total, window);
    }
    readerMean = MeanSeconds(state, total);
    ResetProgramState();
    SetContentSource(nullptr);
    SetSettingsFilePath({});
}

// Presses Right on the client area (the next day) and waits for its frame.
void StepDay(ReaderWindow& window) {
    PaintWatch watch(window.Client());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(window.Client(), &press);
    QApplication::sendEvent(window.Client(), &release);
    WaitForPaint(watch);
}

struct ReaderSession {
    QTemporaryDir dir;
    ReaderSession() {
        SetSettingsFilePath(dir.filePath("kelvo-settings.reg").toStdString());
        SetContentSource(&BuiltInBlocks());
        SetQuitHandler({});
    }
    ~ReaderSession() {
        ResetProgramState();
        SetContentSource(nullptr);
        SetSettingsFilePath({});
    }
    std::unique_ptr<ReaderWindow> Open() {
        ResetProgramState();
        LoadGutterWidth(Reader());
        std::unique_ptr<ReaderWindow> window(CreateMainWindow(Reader(), kShowNormal));
        PaintWatch watch(window->Client());
        WaitForPaint(watch);
        return window;
    }
};

void BM_ReaderFirstDayStep(benchmark::State& state) {
    ReaderSession session;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ReaderWindow> window = session.Open();
        state.ResumeTiming();
        StepDay(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ReaderDayStep(benchmark::State& state) {
    ReaderSession session;
    std::unique_ptr<ReaderWindow> window = session.Open();
    StepDay(*window);
    for (auto _ : state) StepDay(*window);
    window.reset();
    QApplication::processEvents();
}

BENCHMARK(BM_BareMainWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReaderFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReaderFirstDayStep)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReaderDayStep)->Unit(benchmark::kMillisecond)->Iterations(100);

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
