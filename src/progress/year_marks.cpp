// One Hebrew year's marks and their stored form.
#include "progress/year_marks.h"

namespace kelvo {
namespace {

int32_t StoredBytes(int32_t days) {
    // Rounds the days up to whole bytes after the format byte: 353 days take 45 + 1 = 46 bytes,
    // 385 take 49 + 1 = 50.
    return 1 + (days + 7) / 8;  // [46, 50]
}

}  // namespace

YearMarks EmptyYearMarks(int32_t year) {
    YearMarks marks;
    marks.year = year;
    marks.days = DaysInHebrewYear(year);
    return marks;
}

AbsoluteDay FirstDayOfHebrewYear(int32_t year) {
    return HebrewElapsedDays(year) - 1373428;
}

int32_t DayOfHebrewYear(const DateTriple& h) {
    // The checks run from year to month to day because each bound is worked out from the values
    // already checked.
    if (h.year < 1 || h.year > kLastHebrewYear) return -1;
    if (h.month < 1 || h.month > LastMonthOfHebrewYear(h.year)) return -1;
    if (h.day < 1 || h.day > LastDayOfHebrewMonth(h.month, h.year)) return -1;
    return AbsoluteFromHebrew(h.month, h.day, h.year) - FirstDayOfHebrewYear(h.year);
}

bool IsMarked(const YearMarks& marks, int32_t dayOfYear) {
    // The range test must come first, since the bitset's operator[] does not check its index.
    return dayOfYear >= 0 && dayOfYear < marks.days && marks.read[static_cast<size_t>(dayOfYear)];
}

std::vector<uint8_t> EncodeYearMarks(const YearMarks& marks) {
    // Starting from zeros keeps the bits past the last day clear, which DecodeYearMarks insists
    // on.
    std::vector<uint8_t> bytes(static_cast<size_t>(StoredBytes(marks.days)), 0);
    bytes[0] = kYearMarksFormat;
    for (int32_t i = 0; i < marks.days; ++i) {
        if (marks.read[static_cast<size_t>(i)]) {
            // Day 10, for example, goes to bit 2 of byte 2: 10 / 8 is 1, plus 1 for the format
            // byte, and 10 % 8 is 2.
            bytes[1 + static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
        }
    }
    return bytes;
}

DecodedYearMarks DecodeYearMarks(int32_t year, std::span<const uint8_t> bytes) {
    DecodedYearMarks result;
    if (year < 1 || year > kLastHebrewYear) {
        result.error = "the year " + std::to_string(year) + " is outside the calendar";
        return result;
    }
    YearMarks marks = EmptyYearMarks(year);
    const auto expected = static_cast<size_t>(StoredBytes(marks.days));
    if (bytes.empty()) {
        result.error = "the value is empty";
        return result;
    }
    if (bytes[0] != kYearMarksFormat) {
        result.error = "unknown format " + std::to_string(bytes[0]);
        return result;
    }
    // The exact length has to be settled before the last byte and the days' bits are read below.
    // It cannot tell years of 353, 354 and 355 days apart, as all take 46 bytes; the padding test
    // narrows that.
    if (bytes.size() != expected) {
        result.error = std::to_string(bytes.size()) + " bytes where a year of " +
                       std::to_string(marks.days) + " days has " + std::to_string(expected);
        return result;
    }
    // Only the bits of the year's days may be set; a set padding bit means the
    // value was made for a longer year or damaged.
    const int32_t usedInLast = marks.days % 8;  // [0, 7]; 0 = the last byte is full
    // With 354 days, 354 % 8 is 2, so bits 0 and 1 of the last byte belong to days and the other
    // six must be clear.
    if (usedInLast != 0 && (bytes[expected - 1] >> usedInLast) != 0) {
        result.error = "marks past the year's last day";
        return result;
    }
    for (int32_t i = 0; i < marks.days; ++i) {
        if ((bytes[1 + static_cast<size_t>(i / 8)] >> (i % 8)) & 1u) {
            marks.read.set(static_cast<size_t>(i));
        }
    }
    // Set only once every check has passed, so a result holds either marks or an error.
    result.marks = marks;
    return result;
}

}  // namespace kelvo
