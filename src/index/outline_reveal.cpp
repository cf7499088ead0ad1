// Making entries visible: revealing a lesson's entry with its ancestors, and
// saving and restoring what is visible and open around a new layout.
#include "index/outline_view.h"
#include "index/toc_stream.h"

namespace kelvo {
namespace {

// Shows a hidden line; a section shown this way starts closed.
void Reveal(OutlineView* view, OutlineLine& line) {
    if (line.style & kStyleVisible) return;
    line.style |= kStyleVisible;
    if (line.entryId & kEntrySection) line.style &= ~kStyleOpen;
    ++view->visibleCount;
}

}  // namespace

void RevealEntry(OutlineView* view, int32_t index, int32_t step) {
    if (!view || !view->lines || index < 0 || index >= view->lineCount) return;
    const uint16_t id = view->lines[index].entryId;
    for (int32_t i = index; i >= 0 && i < view->lineCount && view->lines[i].entryId == id;
         i += step)
        Reveal(view, view->lines[i]);
}

void RevealLesson(OutlineView* view, uint16_t lesson) {
    if (!view || !view->text || !view->lines || lesson == 0) return;
    const OutlineLine* lines = view->lines.get();
    int32_t entry = 0;
    while (entry < view->lineCount && ((lines[entry].entryId & kEntryLowBits) != lesson ||
                                       (lines[entry].entryId & kEntrySection)))
        ++entry;
    if (entry >= view->lineCount || (lines[entry].style & kStyleVisible)) return;

    RevealEntry(view, entry, 1);
    int32_t after = entry;
    while (after < view->lineCount && lines[after].entryId == lines[entry].entryId) ++after;
    RevealEntry(view, after, 1);

    // Each line further up that stands left of everything passed so far is the
    // next ancestor.
    uint16_t x0 = lines[entry].x;
    for (int32_t i = entry - 1; i >= 0; --i) {
        if (lines[i].x < x0) {
            x0 = lines[i].x;
            RevealEntry(view, i, -1);
        }
    }
}

std::vector<VisibleEntry> SaveVisibleEntries(const OutlineView* view) {
    std::vector<VisibleEntry> entries;
    if (!view || !view->lines) return entries;
    uint16_t last = 0;
    for (int32_t i = 0; i < view->lineCount; ++i) {
        const OutlineLine& line = view->lines[i];
        if (!(line.style & kStyleVisible) || line.entryId == last) continue;
        entries.push_back({line.entryId, static_cast<uint8_t>(line.style & kStyleOpen)});
        last = line.entryId;
    }
    return entries;
}

void RestoreVisibleEntries(OutlineView* view, const std::vector<VisibleEntry>& entries) {
    if (!view || !view->lines || entries.empty()) return;
    OutlineLine* lines = view->lines.get();
    int32_t pos = 0;
    for (const VisibleEntry& entry : entries) {
        while (pos < view->lineCount && lines[pos].entryId != entry.entryId) ++pos;
        if (pos >= view->lineCount) break;
        for (; pos < view->lineCount && lines[pos].entryId == entry.entryId; ++pos) {
            if (!(lines[pos].style & kStyleVisible)) ++view->visibleCount;
            lines[pos].style |= kStyleVisible | entry.open;
        }
        --pos;  // the search goes on from the run's last line
    }
    ComputeLastFirst(view);
}

}  // namespace kelvo
