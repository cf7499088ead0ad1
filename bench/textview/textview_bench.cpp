// Layout and drawing speed of the text view on the Qt canvas.
//
// The book's longest lesson (argument 0) and a generated lesson of 45 000
// bytes (argument 1) are laid out 800 pixels wide in a 16-point DejaVu
// Sans at 96 dpi, and compared with QTextLayout breaking the same paragraphs
// (the text our lines hold, label and leading spaces aside) at the same column
// widths in the same fonts (kerning off); a third benchmark draws one 800 x 600
// screenful of it. Each runs five times and reports the median among others.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "book_lessons.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "lesson_generator.h"
#include "platform/canvas/qt_canvas.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

ContentBuffer Generated(size_t bytes) {
    std::vector<uint8_t> stream = GenerateLesson(5, bytes);
    ContentBuffer buffer;
    buffer.bytes.reset(new uint8_t[stream.size() + 2]());
    std::copy(stream.begin(), stream.end(), buffer.bytes.get());
    buffer.size = static_cast<uint32_t>(stream.size());
    return buffer;
}

// Lesson 0: the book's longest; lesson 1: a generated one as long as the
// longest lessons the reader is made for (45 000 bytes).
const ContentBuffer& Lesson(int64_t which = 0) {
    static const ContentBuffer longest = LongestBookLesson();
    static const ContentBuffer generated = Generated(45000);
    return which == 0 ? longest : generated;
}

// Microseconds, the median of five runs.
void FiveRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Both lessons above, each as FiveRuns.
void BothLessons(benchmark::internal::Benchmark* b) {
    FiveRuns(b->Arg(0)->Arg(1));
}

struct Screen {
    QImage image = MakeBackingImage(kWidth, kHeight, 96);
    QtCanvas canvas{&image};
    Rect rect{0, 0, kWidth, kHeight};
    std::unique_ptr<TextView> view =
        CreateView(&canvas, &rect, MakeFontSpec(u"DejaVu Sans", 16), 100);
};

void BM_LayOutLongestLesson(benchmark::State& state) {
    Screen screen;
    const ContentBuffer& lesson = Lesson(state.range(0));
    if (!lesson) {
        state.SkipWithError("the built-in book has no lessons");
        return;
    }
    for (auto _ : state) {
        int32_t result = SetViewText(screen.view.get(), lesson.span(), Release::No);
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = lesson.size;
    state.counters["lines"] = screen.view->lineCount;
}
BENCHMARK(BM_LayOutLongestLesson)->Apply(BothLessons);

void BM_QTextLayoutSameParagraphs(benchmark::State& state) {
    // The paragraphs and column widths our layout breaks: each text record from
    // its first laid-out character (after leading spaces and any hanging label)
    // in the width its lines have (the view less indent and label box).
    Screen screen;
    const ContentBuffer& lesson = Lesson(state.range(0));
    if (!lesson || SetViewText(screen.view.get(), lesson.span(), Release::No) != kLayoutDone) {
        state.SkipWithError("the lesson could not be laid out");
        return;
    }
    struct Paragraph {
        QString text;
        QFont font;
        qreal width;
    };
    std::vector<Paragraph> paragraphs;
    const TextView& view = *screen.view;
    LessonWalker walker(lesson.span());
    ParagraphRecord record;
    int32_t j = 0;
    while (walker.Next(record)) {
        while (view.lines[j].style != 0 && view.lines[j].offset < record.textOffset) ++j;
        const TextLine& first = view.lines[j];
        if (record.isRule() || first.style == 0 || first.offset >= record.nextOffset()) continue;
        size_t start = first.offset - record.textOffset;
        if (first.hang > 0) {
            start = record.text.find(' ', start);
            start = record.text.find_first_not_of(' ', std::min(start, record.text.size()));
            start = std::min(start, record.text.size());
        }
        int32_t column = kWidth;
        if ((record.style & kStyleAlignMask) == 0 || (record.style & kStyleAlignMask) == 0x60) {
            column = kWidth - (first.x - view.x);
        } else if (IndentOf(record.second) < kWidth) {
            column = kWidth - IndentOf(record.second);
        }
        LogFont lf = StyleLogFont(view, record.style);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(-lf.height);
        font.setWeight(static_cast<QFont::Weight>(lf.weight));
        font.setKerning(false);
        std::string_view text = record.text.substr(start);
        paragraphs.push_back({QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                              font, static_cast<qreal>(column)});
    }
    int64_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const Paragraph& p : paragraphs) {
            QTextLayout layout(p.text, p.font, &screen.image);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(p.width);
                ++lines;
            }
            layout.endLayout();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["paragraphs"] = static_cast<double>(paragraphs.size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_QTextLayoutSameParagraphs)->Apply(BothLessons);

void BM_DrawOneScreenful(benchmark::State& state) {
    Screen screen;
    SetViewText(screen.view.get(), Lesson().span(), Release::No);
    screen.view->firstLine = 0;
    for (auto _ : state) {
        int32_t result = DrawView(screen.view.get(), Clear::Yes);
        benchmark::DoNotOptimize(result);
    }
    state.counters["linesDrawn"] = screen.view->linesDrawn;
}
BENCHMARK(BM_DrawOneScreenful)->Apply(FiveRuns);

}  // namespace
}  // namespace kelvo
