/*
 * Turns a lesson's bytes into UTF-8 text and converts line ends. LessonAsUtf8 has the text written
 * into a buffer sized for it, cuts it at its 0 unit, encodes it, and only then drops the CRs if LF
 * was asked for. It sets ok last, so a failed result holds only an error.
 */
#include "cli/lesson_utf8.h"

#include <algorithm>

#include "output/lesson_text.h"
#include "platform/utf8.h"

namespace kelvo {

std::string ToLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each CR before an LF is left out; the text between goes over whole.
    size_t from = 0;
    // For "a\r\nb", cr is 1: "a" goes over, from becomes 2, and the tail "\nb" follows.
    for (size_t cr = text.find("\r\n"); cr != std::string_view::npos;
         cr = text.find("\r\n", cr + 1)) {
        out.append(text.substr(from, cr - from));
        from = cr + 1;
    }
    out.append(text.substr(from));
    return out;
}

// Expects LF alone, since a pair already there would come out as CR CR LF.
std::string ToCrLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

Utf8LessonText LessonAsUtf8(std::span<const uint8_t> stream, LineEnds lineEnds) {
    Utf8LessonText result;
    const LessonTextBuffer buffer = AllocLessonText(stream);
    if (!buffer) {
        result.error = "there is not enough memory for its text";
        return result;
    }
    if (WriteLessonText(stream, buffer.units.get(), buffer.bytes) != 0) {
        result.error = "its text does not fit the buffer sized for it";
        return result;
    }
    // The form ends with a 0 unit inside the buffer; text units are never 0.
    const char16_t* begin = buffer.units.get();
    // The buffer's size is in bytes and a unit takes two, hence the halving.
    const char16_t* end = std::find(begin, begin + buffer.bytes / 2, u'\0');
    result.text = ToUtf8(std::u16string_view(begin, static_cast<size_t>(end - begin)));
    if (lineEnds == LineEnds::Lf) {
        result.text = ToLfLineEnds(result.text);
    }
    result.ok = true;
    return result;
}

}  // namespace kelvo
