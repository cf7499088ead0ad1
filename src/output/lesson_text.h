// The plain-text form of a lesson, as the clipboard receives it.
//
// Each record becomes one line of UTF-16 text (its bytes zero-extended; a rule
// becomes a run of hyphens, its text skipped), then CR LF, and one more CR LF
// when the StyleByte asks for a blank line after it. The form ends with one 0
// unit. A pre-pass sizes the buffer so that the writing pass never grows it;
// both passes walk the stream with LessonWalker and stop at the buffer's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "content/lesson_stream.h"

namespace kelvo {

// What the pre-pass counts.
struct LessonTextMeasure {
    uint32_t streamBytes = 0;  // S: bytes before the closing StyleByte 0
    uint32_t lines = 0;        // L: records plus records with a blank line after
    uint32_t indents = 0;      // I: indents of the records that are not rules
    uint32_t shortRules = 0;   // hyphens of rules with RuleWidth 1..160
    uint32_t longRules = 0;    // hyphens of rules with RuleWidth 161..255

    // S + S/2: the units allowed for text.
    uint64_t textUnits() const { return uint64_t{streamBytes} + streamBytes / 2; }
    // The buffer's size in bytes: 2 * (S + S/2 + 2L + I + R) + 2.
    uint64_t bufferBytes() const {
        return 2 * (textUnits() + 2 * uint64_t{lines} + indents + shortRules + longRules) + 2;
    }
};

LessonTextMeasure MeasureLessonText(std::span<const uint8_t> stream);

// A buffer for the plain-text form, sized by the pre-pass.
struct LessonTextBuffer {
    std::unique_ptr<char16_t[]> units;
    size_t bytes = 0;  // B

    explicit operator bool() const { return units != nullptr; }
};

// An empty buffer when memory is exhausted; the caller reports that.
LessonTextBuffer AllocLessonText(std::span<const uint8_t> stream);

// Test hook: the next `successes` buffers are allocated, every later one fails;
// -1 (the default) lets every allocation through.
void SetLessonTextAllocationBudget(int32_t successes);

// Writes the plain-text form into buffer (bytes long). Returns 0 when it fits,
// or 1 after showing "(obuf > (start + size))": nothing is written past the
// buffer, and the caller must not use what was written.
int WriteLessonText(std::span<const uint8_t> stream, char16_t* buffer, size_t bytes);

// Writes the hyphens of a rule record at out and returns the position after them.
char16_t* WriteRule(const ParagraphRecord& record, char16_t* out);

}  // namespace kelvo
