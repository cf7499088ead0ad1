// Parsing the command-line words of kelvo-cli: Gregorian dates and lesson ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"

namespace kelvo {

struct ParsedDate {
    std::optional<DateTriple> date;  // Gregorian
    std::string error;               // why the text is not a date
};

// Accepts YYYY-MM-DD for a real day of years 0001 to 9999.
ParsedDate ParseGregorianDate(std::string_view text);

// Whether an id names the table of contents or a lesson of one of the two
// schedules. The fetch arithmetic maps any other id (day 0, month 0 or 14, bits
// above the leap-schedule bit) onto some neighbouring lesson.
bool NamesALesson(uint32_t id);

// The lesson the reader shows on a Gregorian day (that day made the chosen one).
uint32_t LessonOfDate(const DateTriple& date);

// Accepts a decimal number or 0x followed by hexadecimal digits, up to 0xFFFF.
std::optional<uint32_t> ParseLessonNumber(std::string_view text);

}  // namespace kelvo
