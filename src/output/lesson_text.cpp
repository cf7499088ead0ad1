// Measuring and writing the plain-text form of a lesson.
#include "output/lesson_text.h"

#include <algorithm>
#include <new>

#include "platform/message_box.h"

namespace kelvo {

LessonTextMeasure MeasureLessonText(std::span<const uint8_t> stream) {
    LessonTextMeasure m;
    LessonWalker walker(stream);
    ParagraphRecord record;
    while (walker.Next(record)) {
        // Each counted line allows for one CR LF, so a record with a blank line after it counts as
        // two, matching the four units WriteLessonText writes for it.
        m.lines += (record.style & kStyleBlankAfter) ? 2 : 1;
        if (!record.isRule()) {
            // The field second has two meanings: for a rule it is the width, for other records the
            // value IndentOf reads.
            m.indents += IndentOf(record.second);
        } else if (record.second <= 160) {
            m.shortRules += record.second;
        } else {
            m.longRules += static_cast<uint32_t>(RuleHyphens(record.second));
        }
    }
    m.streamBytes = walker.offset();
    return m;
}

namespace {

// The seam through which tests make the text's allocation fail
// (SetLessonTextAllocationBudget): how many more succeed; negative, no limit.
int32_t g_lessonTextAllocationSeam = -1;

}  // namespace

void SetLessonTextAllocationBudget(int32_t successes) {
    g_lessonTextAllocationSeam = successes;
}

LessonTextBuffer AllocLessonText(std::span<const uint8_t> stream) {
    const uint64_t bytes = MeasureLessonText(stream).bufferBytes();
    LessonTextBuffer buffer;
    // A spent budget gives the same result as a refused allocation: null units and bytes 0. A
    // negative budget never reaches zero, so it sets no limit.
    if (g_lessonTextAllocationSeam == 0) return buffer;
    if (g_lessonTextAllocationSeam > 0) --g_lessonTextAllocationSeam;
    // bufferBytes is even by its formula, so halving it loses nothing. A stream of 10 bytes
    // holding one line without indent gives 2 * (15 + 2) + 2 = 36 bytes, which is 18 units.
    buffer.units.reset(new (std::nothrow) char16_t[bytes / 2]);
    if (buffer.units) buffer.bytes = static_cast<size_t>(bytes);
    return buffer;
}

char16_t* WriteRule(const ParagraphRecord& record, char16_t* out) {
    const int32_t n = RuleHyphens(record.second);
    return std::fill_n(out, n, u'-');
}

int WriteLessonText(std::span<const uint8_t> stream, char16_t* buffer, size_t bytes) {
    // Every write is tested against the room left, so a buffer that is too
    // small is reported instead of overrun.
    char16_t* out = buffer;
    char16_t* const end = buffer + bytes / 2;
    // A null buffer has no room for anything, so it ends in the message and 1 like one that is too
    // small.
    auto room = [&](size_t units) { return buffer && static_cast<size_t>(end - out) >= units; };
    bool fits = true;
    LessonWalker walker(stream);
    ParagraphRecord record;
    while (fits && walker.Next(record)) {
        const size_t body =
            record.isRule() ? static_cast<size_t>(RuleHyphens(record.second)) : record.text.size();
        const size_t breaks = (record.style & kStyleBlankAfter) ? 4 : 2;
        // Text and line breaks are tested together, so a record is written whole or not at all.
        if (!room(body + breaks)) {
            fits = false;
            break;
        }
        if (record.isRule()) {
            out = WriteRule(record, out);
        } else {
            // The cast keeps bytes above 0x7F positive where char is signed: 0xE9 becomes 0x00E9,
            // not 0xFFE9.
            for (char c : record.text) *out++ = static_cast<uint8_t>(c);
        }
        for (size_t i = 0; i < breaks; i += 2) {
            *out++ = u'\r';
            *out++ = u'\n';
        }
    }
    // The closing 0 needs a unit of its own, so a text that fills the buffer to the last unit
    // counts as not fitting.
    if (fits && room(1)) {
        *out = 0;
        return 0;
    }
    ShowMessage({.text = u"(obuf > (start + size))",
                 .caption = u"",
                 .icon = MessageIcon::None,
                 .buttons = MessageButtons::Ok});
    return 1;
}

}  // namespace kelvo
