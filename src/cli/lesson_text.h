// A lesson's plain-text form as UTF-8, with the line ends the caller asks for.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvo {

enum class LineEnds { Lf, CrLf };

struct LessonText {
    std::string text;   // UTF-8
    bool ok = false;
    std::string error;  // why there is no text
};

// The text the clipboard export gives for a decompressed lesson, its CR LF line
// ends kept or turned into LF.
LessonText PlainLessonText(std::span<const uint8_t> stream, LineEnds lineEnds);

// Turns each CR LF pair of UTF-8 text into LF; a lone CR stays.
std::string ToLfLineEnds(std::string_view text);

}  // namespace kelvo
