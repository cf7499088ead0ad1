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
    // The lines of index's own record, from index on in the direction of step.
    const int32_t begin = step > 0 ? index : RecordStartOf(*view, index);
    const int32_t end = step > 0 ? RecordEndOf(*view, index) : index + 1;
    for (int32_t i = begin; i < end; ++i) Reveal(view, view->lines[i]);
}

void RevealLesson(OutlineView* view, uint16_t lesson) {
    if (!view || !view->text || !view->lines || lesson == 0) return;
    const OutlineLine* lines = view->lines.get();
    const auto isEntry = [&](int32_t i) {
        return lines[i].recordStart && (lines[i].entryId & kEntryLowBits) == lesson &&
               !(lines[i].entryId & kEntrySection);
    };
    int32_t entry = 0;
    while (entry < view->lineCount && !isEntry(entry)) ++entry;
    if (entry >= view->lineCount || (lines[entry].style & kStyleVisible)) return;

    // Every book that starts in the lesson has an entry of its own (Obadiah
    // and Jonah, or Malachi and Psalms in another part of the book): each one
    // still hidden is revealed with the entry after it and its ancestors.
    for (; entry < view->lineCount; ++entry) {
        if (!isEntry(entry) || (lines[entry].style & kStyleVisible)) continue;
        RevealEntry(view, entry, 1);
        RevealEntry(view, RecordEndOf(*view, entry), 1);

        // Each line further up that stands left of everything passed so far is
        // the next ancestor.
        uint16_t x0 = lines[entry].x;
        for (int32_t i = entry - 1; i >= 0; --i) {
            if (lines[i].x < x0) {
                x0 = lines[i].x;
                RevealEntry(view, i, -1);
            }
        }
    }
}

std::vector<VisibleEntry> SaveVisibleEntries(const OutlineView* view) {
    std::vector<VisibleEntry> entries;
    if (!view || !view->lines) return entries;
    uint16_t last = 0;
    for (int32_t i = 0; i < view->lineCount; ++i) {
        const OutlineLine& line = view->lines[i];
        if (!(line.style & kStyleVisible) || (line.entryId == last && !line.recordStart)) continue;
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
        while (pos < view->lineCount &&
               (lines[pos].entryId != entry.entryId || !lines[pos].recordStart))
            ++pos;
        if (pos >= view->lineCount) break;
        // The record's lines; the search goes on after them, so that a second
        // record with the same id is found for the next entry.
        for (const int32_t end = RecordEndOf(*view, pos); pos < end; ++pos) {
            if (!(lines[pos].style & kStyleVisible)) ++view->visibleCount;
            lines[pos].style |= kStyleVisible | entry.open;
        }
    }
    ComputeLastFirst(view);
}

}  // namespace kelvo
