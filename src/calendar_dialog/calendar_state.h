// The calendar dialog's one record: the shown and selected Hebrew dates, the
// canvas it draws on, the geometry worked out from the client rectangle, the
// month-button table and the redraw flags.
//
// The record is plain data and is set to zero at each opening (a value-made
// CalendarState is all zero). Navigation (calendar_navigation.h) changes the
// dates and asks the drawing (calendar_drawing.h) to redraw; both work on the
// record they are given, so tests can keep one of their own.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_calendar.h"
#include "content/block_source.h"
#include "platform/canvas/canvas.h"
#include "textview/text_helpers.h"

namespace kelvo {

struct CalendarStudy;

// The years the calendar moves through. Each of their days is AbsoluteDay 1 or
// later (where the arithmetic is defined: 1 Tishrei 3762 is in autumn of the
// Gregorian year 1) and each year label has at most four digits.
inline constexpr int32_t kFirstCalendarYear = 3762;
inline constexpr int32_t kLastCalendarYear = 9999;

// Redraw flags: what the next RedrawCalendar draws besides the grid, the shown
// month's highlight and the selected day.
inline constexpr uint8_t kRedrawMonthButtons = 1;
inline constexpr uint8_t kRedrawYearRow = 4;
inline constexpr uint8_t kRedrawLeapSeam = 8;  // the gap between "Adar I" and "II"

// One month button: its cell is the closed range left..right by top..bottom in
// client pixels; a null name ends the table.
struct MonthButton {
    uint16_t top = 0;
    uint16_t left = 0;
    uint16_t bottom = 0;
    uint16_t right = 0;
    const char* name = nullptr;
};

// Slot k (1..13) holds month k; slot 0 is unused and slot 14 always ends the
// table. Slots 12 and 13 come from the common-year or the leap-year variant.
inline constexpr int kMonthButtonSlots = 15;
inline constexpr int kMonthVariantSlots = 2;

// " %d " of any 32-bit year with its terminator: a start day far beyond the
// navigable years still shows its whole year.
inline constexpr int kYearLabelSize = 16;

struct CalendarState {
    // The date navigation moves with; the grid shows its month and year, and its
    // day is carried from month to month.
    int32_t shownMonth = 0;
    int32_t shownDay = 0;
    int32_t shownYear = 0;
    // The day drawn inverted.
    int32_t selectedMonth = 0;
    int32_t selectedDay = 0;
    int32_t selectedYear = 0;
    // AbsoluteDay of the shown date; also the dialog's result (0 = nothing chosen).
    AbsoluteDay shownAbsoluteDay = 0;
    uint8_t leapFlag = 0;      // 1 when the shown year is a leap year
    uint8_t firstWeekday = 0;  // weekday of the shown month's day 1, 0 = Sunday
    uint8_t weekRows = 0;      // week rows of the last grid drawing (5 or 6)
    uint8_t monthLength = 0;   // days in the shown month, 29 or 30
    char yearLabel[kYearLabelSize] = {};
    uint8_t redrawFlags = 0;

    Canvas* dc = nullptr;             // the dialog's canvas, kept while it is open
    FontHandle boldFont = nullptr;    // the year row's and the full grid's font
    BrushHandle faceBrush = nullptr;  // the dialog's background colour
    // The cells' colours, from the canvas's palette: the stock black and white
    // objects in Light, objects made on the canvas otherwise.
    PenHandle inkPen = nullptr;
    PenHandle paperPen = nullptr;
    BrushHandle inkBrush = nullptr;
    BrushHandle paperBrush = nullptr;
    BrushHandle markBrush = nullptr;  // a highlighted cell's fill
    Rect clientRect;
    LogFont fontDescription;
    WideBuffer wide;  // labels widened for the canvas

    int32_t gridTop = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t gridWidth = 0;
    int32_t gridLeft = 0;
    int32_t yearTop = 0;
    int32_t yearHeight = 0;
    int32_t prevArrowLeft = 0;
    int32_t nextArrowLeft = 0;
    int32_t arrowWidth = 0;  // 0 until the arrow boxes are measured

    // The book whose days are marked where the two schedules' lessons differ
    // (schedule_marks.h); null marks nothing. The marks of one month are kept.
    const BlockSource* scheduleBook = nullptr;
    int32_t marksMonth = 0;
    int32_t marksYear = 0;
    uint32_t scheduleMarks = 0;  // bit d for day d
    // The study calendar's additions (calendar_study.h); null draws the plain calendar.
    const CalendarStudy* study = nullptr;
    FontHandle studyFont = nullptr;  // the civil days' small font
    Rect footRect;                   // the foot line below the calendar; empty without it
    int32_t hoverDay = 0;            // the day of the shown month under the pointer, or 0

    std::array<MonthButton, kMonthButtonSlots> monthButtons{};
    // The cells of slots 12 and 13 in each variant, kept by the layout.
    std::array<MonthButton, kMonthVariantSlots> commonVariant{};
    std::array<MonthButton, kMonthVariantSlots> leapVariant{};
};

}  // namespace kelvo
