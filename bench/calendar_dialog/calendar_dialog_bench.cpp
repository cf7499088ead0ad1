// Opening the calendar dialog to its first complete drawing (the record set up,
// the fonts made, the layout, the whole calendar drawn on the backing image and
// shown) beside an empty QDialog of the same size shown to its first paint, in
// the same process on the same platform. Prints the ratio of the mean times.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <memory>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_dialog.h"
#include "platform/dialog/dialog_units.h"
#include "widget_bench.h"

namespace kelvo {
namespace {

double emptyMean = 0, calendarMean = 0;

template <typename MakeDialog>
double MeanToFirstFrame(benchmark::State& state, MakeDialog make) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QDialog> dialog = make();
        PaintWatch watch(dialog.get());
        dialog->show();
        WaitForPaint(watch);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    return state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
}

void BM_EmptyDialogFirstFrame(benchmark::State& state) {
    const QSize size = DialogUnitsToPixels(QSize(160, 160), DialogFont());
    emptyMean = MeanToFirstFrame(state, [&] {
        auto dialog = std::make_unique<QDialog>();
        dialog->setFixedSize(size);
        return dialog;
    });
}

void BM_CalendarDialogFirstFrame(benchmark::State& state) {
    static CalendarState calendar;
    // 14 Adar I 5784: a leap year's six-row month, the most there is to draw.
    const AbsoluteDay day = AbsoluteFromHebrew(12, 14, 5784);
    calendarMean = MeanToFirstFrame(
        state, [&] { return std::make_unique<CalendarDialog>(nullptr, calendar, day); });
}

BENCHMARK(BM_EmptyDialogFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CalendarDialogFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    return kelvo::RunQtBenchmarks(argc, argv, [] {
        if (kelvo::emptyMean > 0 && kelvo::calendarMean > 0) {
            std::printf("first frame: calendar dialog %.3f ms, empty dialog %.3f ms, ratio %.2f\n",
                        kelvo::calendarMean * 1e3, kelvo::emptyMean * 1e3,
                        kelvo::calendarMean / kelvo::emptyMean);
        }
    });
}
