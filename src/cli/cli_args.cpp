/*
 * Checks typed dates and lesson ids strictly and ties them to the calendar. Text goes through a
 * shape check, then becomes numbers, then meets range checks, so each refused date can be told
 * which part is wrong. The lesson functions work on the resulting values: a date gives the id of
 * its lesson, and an id can be tested before it is used for a fetch.
 */
#include "cli/cli_args.h"

#include <charconv>

#include "calendar/day_state.h"

namespace kelvo {
namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Takes text that AllDigits has passed. The result of from_chars is not looked at, which holds
// because the longest piece given here is the four-digit year.
int32_t ToNumber(std::string_view digits) {
    int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The filler entry 0 lets months 1 to 12 index the table directly, so the month must be checked
// first.
int32_t DaysInGregorianMonth(int32_t month, int32_t year) {
    static constexpr int32_t kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && GregorianLeapYear(year) ? 29 : kLengths[month];
}

}  // namespace

ParsedDate ParseGregorianDate(std::string_view text) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    // The length is tested first because the index and substr calls after it need all ten
    // characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
        !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
        return {std::nullopt, quoted + " is not a date of the form YYYY-MM-DD"};
    }
    const int32_t year = ToNumber(text.substr(0, 4));
    const int32_t month = ToNumber(text.substr(5, 2));
    const int32_t day = ToNumber(text.substr(8, 2));
    if (year < 1) {
        return {std::nullopt, quoted + ": the year must be 0001 or later"};
    }
    if (month < 1 || month > 12) {
        return {std::nullopt, quoted + ": the month must be 01 to 12"};
    }
    const int32_t length = DaysInGregorianMonth(month, year);
    if (day < 1 || day > length) {
        return {std::nullopt,
                quoted + ": the day must be 01 to " + std::to_string(length) + " in that month"};
    }
    return {DateTriple{month, day, year}, {}};
}

std::optional<uint32_t> ParseLessonNumber(std::string_view text) {
    int base = 10;
    // A bare "0x" has no digits after it, so it stays decimal, stops at the x and is refused
    // below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end || value > 0xFFFF) {
        return std::nullopt;
    }
    return value;
}

uint32_t LessonOfDate(const DateTriple& date) {
    DayState day;
    bool chosen = false;
    SelectDay(day, chosen, AbsoluteFromGregorian(date.month, date.day, date.year), ForceDay::Yes);
    return day.lesson;
}

bool NamesALesson(uint32_t id) {
    if (id == kTocId) {
        return true;
    }
    if (id == 0 || id > 0xFFFF) {
        return false;
    }
    // The calendar's own test, which agrees with the book's schedules.
    return IsScheduledLesson(id);
}

}  // namespace kelvo
