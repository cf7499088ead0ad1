// Arbitrary bytes as a table of contents with a bookmark list in front, laid out
// in an outline view on the recording canvas, then pressed, toggled, revealed,
// scrolled and resized. The first bytes choose the metrics, the view's size and
// the bookmarks; the next ones are the actions; the rest is the stream.
#include <cstdint>
#include <cstring>
#include <vector>

#include "index/outline_view.h"
#include "index/toc_stream.h"
#include "platform/canvas/recording_canvas.h"

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr size_t kActions = 12;  // three bytes each

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo;
    if (size < kHeaderBytes) return 0;
    RecordingMetrics metrics;
    metrics.charWidth = data[0] % 24;
    metrics.ascent = data[1] % 40;
    metrics.descent = data[1] / 128;
    RecordingCanvas canvas(metrics);
    canvas.records.reserve(64);
    FontSpec spec;
    spec.pointSize = data[5] % 64;
    const int32_t width = (data[2] | (data[3] << 8)) % 1200 - 8;
    auto view = CreateOutlineView(&canvas, {0, 0, width, data[4] * 3}, spec, data[6] % 2 ? 100 : 0);

    size_t at = kHeaderBytes;
    const size_t bookmarkCount = data[6] / 2 % 16;
    std::vector<uint16_t> bookmarks;
    for (size_t i = 0; i < bookmarkCount && at + 2 <= size; ++i, at += 2)
        bookmarks.push_back(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
    const uint8_t* actions = data + at;
    const size_t actionBytes = std::min(size - at, kActions * 3);
    at += actionBytes;

    ContentBuffer toc = AllocateStream(size - at);
    if (size > at) std::memcpy(toc.bytes.get(), data + at, size - at);
    SetOutlineText(view.get(), MergeBookmarks(std::move(toc), bookmarks));
    RevealLesson(view.get(), bookmarks.empty() ? 0x0101 : bookmarks.front());
    DrawOutline(view.get());

    for (size_t i = 0; i + 3 <= actionBytes; i += 3) {
        const uint8_t kind = actions[i];
        const int32_t a = actions[i + 1] * 5 - 20;
        const int32_t b = actions[i + 2] * 5 - 20;
        canvas.records.clear();
        switch (kind % 5) {
            case 0:
                OutlineClick(view.get(), a, b);
                break;
            case 1:
                ToggleSection(view.get(), a);
                break;
            case 2:
                ScrollOutline(view.get(), (kind & 0x80) ? -b : b * 100);
                break;
            case 3: {
                const std::vector<VisibleEntry> saved = SaveVisibleEntries(view.get());
                ResizeOutline(view.get(), a, b);
                RestoreVisibleEntries(view.get(), saved);
                DrawOutline(view.get());
                break;
            }
            default:
                RevealLesson(view.get(), static_cast<uint16_t>(a * 64 + b));
                break;
        }
    }
    return 0;
}
