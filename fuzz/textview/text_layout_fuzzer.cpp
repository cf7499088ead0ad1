// Arbitrary bytes laid out, drawn, paged, scrolled and bannered in a view on the
// recording canvas. The first bytes choose the view's size, the character width
// and the search hit; the rest is the lesson stream.
#include <cstdint>
#include <span>

#include "platform/canvas/recording_canvas.h"
#include "textview/lesson_banner.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace {

constexpr size_t kHeaderBytes = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo;
    if (size < kHeaderBytes) return 0;
    RecordingMetrics metrics;
    metrics.charWidth = 1 + data[0] % 40;
    metrics.ascent = 1 + data[1] % 30;
    metrics.descent = data[1] / 64;
    RecordingCanvas canvas(metrics);
    canvas.records.reserve(64);
    const Rect rect{data[2] % 16, 0, data[2] % 16 + data[3] * 4 + 1, data[4] * 4 + 1};
    FontSpec spec;
    spec.pointSize = data[5] % 48;
    auto view = CreateView(&canvas, &rect, spec, data[6] % 3 == 0 ? 0 : 100);
    const std::span<const uint8_t> stream(data + kHeaderBytes, size - kHeaderBytes);
    if (SetViewText(view.get(), stream, Release::No) != kLayoutDone) return 0;

    // Page through as a printer does: every page either draws lines or ends the text.
    for (int page = 0; page < 70000; ++page) {
        canvas.records.clear();
        DrawView(view.get(), Clear::Yes);
        if (view->linesDrawn == 0 || view->nextLine == kNoLine) break;
        view->startLine = view->nextLine;
    }
    view->startLine = kNoLine;

    const uint16_t hit = static_cast<uint16_t>(data[7] * 7);
    view->hitStart = hit;
    view->hitEnd = static_cast<uint16_t>(hit + data[0] % 9);
    ScrollToOffset(view.get(), hit);
    canvas.records.clear();
    DrawView(view.get(), Clear::Yes);
    DrawLessonBanner(view.get());
    const auto clamp = [&](int bit) { return data[5] & bit ? ScrollClamp::Yes : ScrollClamp::No; };
    ScrollView(view.get(), -static_cast<int32_t>(data[3]), ScrollRedraw::IfMoved, clamp(1));
    ScrollView(view.get(), 1 << (data[6] % 17), ScrollRedraw::Always, clamp(2));
    canvas.records.clear();
    ResizeView(view.get(), 1 + data[4], 1 + data[2]);
    DrawView(view.get(), Clear::No);
    return 0;
}
