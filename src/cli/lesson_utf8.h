// A lesson's plain-text form as UTF-8, with the line ends the caller asks for.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvo {

enum class LineEnds { Lf, CrLf };

struct Utf8LessonText {
    std::string text;  // UTF-8
    bool ok = false;
    std::string error;  // why there is no text
};

// The text the clipboard export gives for a decompressed lesson (UTF-16 with
// CR LF line ends), as UTF-8 with CR LF kept or turned into LF.
Utf8LessonText LessonAsUtf8(std::span<const uint8_t> stream, LineEnds lineEnds);

// Turns each CR LF pair into LF; a lone CR stays.
std::string ToLfLineEnds(std::string_view text);
// Turns each LF into CR LF.
std::string ToCrLfLineEnds(std::string_view text);

}  // namespace kelvo
