// Arbitrary bytes as a lesson stream: the walk stays inside the buffer, and the
// plain-text form always fits the buffer its pre-pass sized.
#include <cstdint>
#include <span>

#include "content/lesson_stream.h"
#include "output/lesson_text.h"
#include "silent_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvo::SilenceMessages();
    const std::span<const uint8_t> stream(data, size);
    kelvo::LessonWalker walker(stream);
    kelvo::ParagraphRecord record;
    while (walker.Next(record)) {
        if (record.text.size() > size || record.nextOffset() > size + 2) __builtin_trap();
    }
    kelvo::FindTitleRecords(stream);
    kelvo::LessonTextBuffer text = kelvo::AllocLessonText(stream);
    if (text && kelvo::WriteLessonText(stream, text.units.get(), text.bytes) != 0) __builtin_trap();
    return 0;
}
