/*
 * Builds a lesson's text by walking its paragraph records into UTF-16 units with CR LF ends, then
 * converts the whole to UTF-8 and, when LF is asked for, drops each CR that stands right before an
 * LF.
 */
#include "cli/lesson_text.h"

#include "content/lesson_stream.h"
#include "platform/message_box.h"

namespace kelvo {

std::string ToLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

LessonText PlainLessonText(std::span<const uint8_t> stream, LineEnds lineEnds) {
    std::u16string units;
    LessonWalker walker(stream);
    ParagraphRecord record;
    while (walker.Next(record)) {
        if (record.isRule()) {
            units.append(static_cast<size_t>(RuleHyphens(record.second)), u'-');
        } else {
            for (const char c : record.text) {
                // Going through uint8_t keeps a byte such as 0xE9 at U+00E9; where char is signed,
                // a direct cast would widen it to 0xFFE9.
                units += static_cast<char16_t>(static_cast<uint8_t>(c));
            }
        }
        units += u"\r\n";
        if ((record.style & kStyleBlankAfter) != 0) {
            units += u"\r\n";
        }
    }
    LessonText result;
    result.text = ToUtf8(units);
    if (lineEnds == LineEnds::Lf) {
        result.text = ToLfLineEnds(result.text);
    }
    result.ok = true;
    return result;
}

}  // namespace kelvo
