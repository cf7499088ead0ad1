// Printing speed: the book's longest lesson printed into a PDF at 1200 dots per
// inch with margins of one inch (the whole job: document, layout for the page
// width, every page, the file written), beside the same lesson laid out 800
// pixels wide and one 800 x 600 screenful drawn on the screen canvas at 96 dpi,
// a fresh view each time. Both use the reader's default font. The print
// benchmark reports the screen figure of the same run and the ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "book_lessons.h"
#include "output/print_lesson.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/print/qt_printer.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

const ContentBuffer& Longest() {
    static const ContentBuffer lesson = LongestBookLesson();
    return lesson;
}

// Lays the lesson out on a fresh screen view and draws one screenful.
void LayOutAndDraw(QtCanvas& canvas) {
    const Rect rect{0, 0, 800, 600};
    std::unique_ptr<TextView> view = CreateView(&canvas, &rect, FontSpec{}, 100);
    SetViewText(view.get(), Longest().span(), Release::No);
    DrawView(view.get(), Clear::Yes);
}

// The median of a few dozen screen passes, in microseconds.
double ScreenMicroseconds() {
    QImage image = MakeBackingImage(800, 600, 96);
    QtCanvas canvas(&image);
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        const auto start = std::chrono::steady_clock::now();
        LayOutAndDraw(canvas);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + 20, times.end());
    return times[20];
}

void BM_LayOutAndDrawOnScreen(benchmark::State& state) {
    QImage image = MakeBackingImage(800, 600, 96);
    QtCanvas canvas(&image);
    for (auto _ : state) LayOutAndDraw(canvas);
    state.counters["lessonBytes"] = Longest().size;
}
BENCHMARK(BM_LayOutAndDrawOnScreen)->Unit(benchmark::kMicrosecond);

void BM_PrintLongestLessonToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("longest.pdf");
    const double screen = ScreenMicroseconds();
    TextView view;
    view.text = Longest().span();
    int32_t pages = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<PrintJob> job = MakePdfPrintJob(file, 1200);
        if (!job->StartDoc(kPrintDocumentName) || !job->StartPage()) {
            state.SkipWithError("the PDF could not be started");
            break;
        }
        pages = PrintLessonPages(view, *job, {1000, 1000, 1000, 1000});
        job->EndDoc();
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    view.text = {};
    state.counters["pages"] = pages;
    state.counters["screenUs"] = screen;
    if (state.iterations() > 0 && screen > 0)
        state.counters["printToScreen"] = total / static_cast<double>(state.iterations()) / screen;
}
BENCHMARK(BM_PrintLongestLessonToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
