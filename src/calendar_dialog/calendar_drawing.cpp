// The calendar dialog's layout and drawing.
//
// LayoutCalendar divides the client area into the year row at the top, the
// month buttons below it and the week grid in the lower two thirds (one header
// row and up to six week rows). Cells drawn one cell width apart share their
// border lines; month buttons are drawn one pixel inside their cells, so
// neighbours are parted by a two-pixel gap of background colour. All geometry
// is integer arithmetic with truncating division.
#include "calendar_dialog/calendar_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "calendar_dialog/calendar_study.h"
#include "calendar_dialog/schedule_marks.h"
#include "textview/text_helpers.h"

namespace kelvo {
namespace {

// Months 1 .. 11; the names of slots 12 and 13 come with the variants.
constexpr const char* kMonthNames[11] = {
    "Nissan",  "Iyyar",    "Sivan",  "Tammuz", "Av",     "Elul",
    "Tishrei", "Cheshvan", "Kislev", "Teves",  "Shevat",
};
constexpr const char* kCommonVariantNames[kMonthVariantSlots] = {"Adar", nullptr};
constexpr const char* kLeapVariantNames[kMonthVariantSlots] = {"Adar I", "II"};

// Column j shows letter j; day d shows the two characters from index 2(d - 1).
constexpr char kWeekdayLetters[] = "SMTWTFS";
constexpr char kDayNumbers[] = "1 2 3 4 5 6 7 8 9 10111213141516171819202122232425262728293031";
constexpr char kPrevArrow[] = "  <<  ";
constexpr char kNextArrow[] = "  >>  ";
constexpr int32_t kArrowLength = 6;
constexpr int32_t kArrowGap = 10;  // between the year box and each arrow box

constexpr int32_t kCalendarFontHeight = 14;  // cell height in pixels
constexpr int32_t kCalendarFontWeight = 700;

const uint8_t* Bytes(const char* text) {
    return reinterpret_cast<const uint8_t*>(text);
}

const uint8_t* DayText(int32_t day) {
    return Bytes(kDayNumbers + 2 * (day - 1));
}

uint16_t Pixel(int32_t value) {
    return static_cast<uint16_t>(value);
}

MonthButton Cell(int32_t top, int32_t left, int32_t height, int32_t right) {
    return {Pixel(top), Pixel(left), Pixel(top + height), Pixel(right), nullptr};
}

// The cells' pens and brushes; the stock ones before UseCellColors ran.
PenHandle CellInkPen(const CalendarState& s) {
    return s.inkPen ? s.inkPen : s.dc->GetStockPen(kBlackPen);
}
PenHandle CellPaperPen(const CalendarState& s) {
    return s.paperPen ? s.paperPen : s.dc->GetStockPen(kWhitePen);
}
BrushHandle CellInkBrush(const CalendarState& s) {
    return s.inkBrush ? s.inkBrush : s.dc->GetStockBrush(kBlackBrush);
}
BrushHandle CellPaperBrush(const CalendarState& s) {
    return s.paperBrush ? s.paperBrush : s.dc->GetStockBrush(kWhiteBrush);
}
BrushHandle CellMarkBrush(const CalendarState& s) {
    return s.markBrush ? s.markBrush : s.dc->GetStockBrush(kBlackBrush);
}

// Black frame one pixel around (x, y, w, h), whose inside the text then fills.
void FramedText(Canvas* dc, BrushHandle inkBrush, const uint8_t* text, int32_t n, int32_t x,
                int32_t y, int32_t w, int32_t h, WideBuffer& wide) {
    dc->FillRect({x - 1, y - 1, x + w + 1, y + h + 1}, inkBrush);
    DrawTextRun(dc, text, n, x, y, w, h, wide);
}

}  // namespace

void CreateCalendarFont(CalendarState& state, Canvas& dc) {
    state.fontDescription = LogFont{};
    state.fontDescription.height = kCalendarFontHeight;
    state.fontDescription.weight = kCalendarFontWeight;
    state.boldFont = dc.CreateFontIndirect(state.fontDescription);
}

void DeleteCalendarFont(CalendarState& state, Canvas& dc) {
    if (state.boldFont) dc.DeleteFont(state.boldFont);
    state.boldFont = nullptr;
}

// Takes the cells' pens and brushes from the canvas's palette.
static void UseCellColors(CalendarState& state, Canvas& dc) {
    const ColorPalette& colors = dc.Colors();
    if (!colors.dark) {
        state.inkPen = dc.GetStockPen(kBlackPen);
        state.paperPen = dc.GetStockPen(kWhitePen);
        state.inkBrush = dc.GetStockBrush(kBlackBrush);
        state.paperBrush = dc.GetStockBrush(kWhiteBrush);
        state.markBrush = dc.GetStockBrush(kBlackBrush);
        return;
    }
    // Made once per opening; the dialog's canvas deletes them when it goes.
    state.inkPen = dc.CreatePen(1, colors.cellText);
    state.paperPen = dc.CreatePen(1, colors.cellBack);
    state.inkBrush = dc.CreateSolidBrush(colors.cellText);
    state.paperBrush = dc.CreateSolidBrush(colors.cellBack);
    state.markBrush = dc.CreateSolidBrush(colors.cellMarkBack);
    dc.SetTextColor(colors.cellText);
    dc.SetBkColor(colors.cellBack);
    dc.SelectPen(state.inkPen);
    dc.SelectBrush(state.paperBrush);
}

void InitCalendar(CalendarState& state, Canvas* dc, const Rect& clientRect, BrushHandle faceBrush) {
    state.dc = dc;
    if (dc) UseCellColors(state, *dc);
    state.clientRect = clientRect;
    state.faceBrush = faceBrush;
    LayoutCalendar(state);
    state.redrawFlags = kRedrawMonthButtons | kRedrawYearRow;
}

void LayoutCalendar(CalendarState& state) {
    const Rect& client = state.clientRect;
    const int32_t width = client.right - client.left + 1;
    const int32_t height = client.bottom - client.top + 1;
    if (state.dc) {
        FontSelection font(*state.dc, state.boldFont);
        state.yearHeight = state.dc->GetTextMetrics().tmHeight;
    }
    state.gridTop = (3 * height) / 9;
    state.cellHeight = (client.bottom - state.gridTop) / 7;
    state.cellWidth = width / 8;
    state.gridWidth = 7 * state.cellWidth + 1;
    state.gridLeft = client.left + (width - state.gridWidth) / 2;
    state.yearTop = client.top + 2;

    const int32_t buttonsTop = state.yearTop + state.yearHeight + 4;
    const int32_t buttonWidth = ((7 * width) / 8) / 4;
    const int32_t buttonHeight = (state.gridTop - buttonsTop - 4) / 3;
    const int32_t buttonsLeft = client.left + (width - (4 * buttonWidth + 1)) / 2;
    MonthButton adar;
    for (int32_t month = 1; month <= 12; ++month) {
        const int32_t row = (month - 1) / 4;
        const int32_t column = (month - 1) % 4;
        const int32_t left = buttonsLeft + column * buttonWidth;
        MonthButton cell =
            Cell(buttonsTop + row * buttonHeight, left, buttonHeight, left + buttonWidth);
        if (month == 12) {
            adar = cell;
        } else {
            cell.name = kMonthNames[month - 1];
            state.monthButtons[month] = cell;
        }
    }

    state.commonVariant[0] = adar;
    state.commonVariant[1] = MonthButton{};
    const int32_t adarLeft = buttonsLeft + 3 * buttonWidth;
    const int32_t seam = adarLeft + (3 * buttonWidth) / 4;
    state.leapVariant[0] = adar;
    state.leapVariant[0].right = Pixel(seam);
    state.leapVariant[1] = adar;
    state.leapVariant[1].left = Pixel(seam);
    state.leapVariant[1].right = Pixel(buttonsLeft + 4 * buttonWidth);
    InstallMonthVariant(state, state.leapFlag);
}

int32_t WidthForMonthNames(const CalendarState& state, Canvas& dc) {
    // The names are drawn in the font selected first and in the calendar font
    // after the grid has selected it: the wider of the two counts.
    const auto extentIn = [&](FontHandle font, const char* name) {
        FontSelection selected(dc, font);
        const std::u16string wide(name, name + std::strlen(name));
        return dc.GetTextExtentPoint32(wide.data(), static_cast<int32_t>(wide.size())).cx;
    };
    const FontHandle first = dc.SelectedFont();
    const auto extent = [&](const char* name) {
        return std::max(extentIn(first, name), extentIn(state.boldFont, name));
    };
    // A button's outline is one pixel inside its cell: the name has the cell
    // less 2 for the outline's lines and 4 for the room beside them.
    int32_t button = 0;
    for (const char* name : kMonthNames) button = std::max(button, extent(name) + 6);
    button = std::max(button, extent(kCommonVariantNames[0]) + 6);
    // Adar I takes three quarters of the last button, II the quarter after it.
    button = std::max(button, (4 * (extent(kLeapVariantNames[0]) + 6) + 2) / 3);
    button = std::max(button, 4 * (extent(kLeapVariantNames[1]) + 6));
    // The buttons are (7 x width / 8) / 4 wide for a width of right - left + 1.
    int32_t width = std::max(0, button * 32 / 7 - 8);
    while (((7 * (width + 1)) / 8) / 4 < button) ++width;
    return width;
}

void InstallMonthVariant(CalendarState& state, uint8_t leapFlag) {
    const auto& cells = leapFlag ? state.leapVariant : state.commonVariant;
    const auto& names = leapFlag ? kLeapVariantNames : kCommonVariantNames;
    for (int slot = 0; slot < kMonthVariantSlots; ++slot) {
        state.monthButtons[12 + slot] = cells[slot];
        state.monthButtons[12 + slot].name = names[slot];
    }
}

void RedrawCalendar(CalendarState& state) {
    if (state.redrawFlags & kRedrawMonthButtons) DrawMonthButtons(state);
    DrawMonthGrid(state);
    DrawMonthButton(state, state.shownMonth);
    if (state.shownYear == state.selectedYear && state.shownMonth == state.selectedMonth)
        DrawDayCell(state, state.selectedDay, DayCellLook::Highlighted);
    if (state.redrawFlags & kRedrawYearRow) DrawYearRow(state);
    DrawCalendarFoot(state);
    state.redrawFlags = 0;
}

void DrawMonthButtons(CalendarState& state) {
    Canvas* dc = state.dc;
    if (!dc) return;
    if (state.redrawFlags & kRedrawLeapSeam) {
        // The two pixel columns between the "Adar I" and "II" outlines were
        // inside the single "Adar" button of a common year.
        const MonthButton& second = state.monthButtons[13];
        dc->FillRect({second.left - 1, second.top + 1, second.left + 1, second.bottom - 1},
                     state.faceBrush);
    }
    for (int month = 1; month < kMonthButtonSlots && state.monthButtons[month].name; ++month) {
        const MonthButton& b = state.monthButtons[month];
        dc->Rectangle(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
        DrawTextRun(dc, Bytes(b.name), static_cast<int32_t>(std::strlen(b.name)), b.left + 1,
                    b.top + 1, b.right - b.left - 1, b.bottom - b.top - 1, state.wide);
    }
}

void DrawMonthButton(CalendarState& state, int32_t month) {
    Canvas* dc = state.dc;
    if (!dc || month < 1 || month > 12 + state.leapFlag) return;
    const MonthButton& b = state.monthButtons[month];
    if (!b.name) return;
    {
        CanvasStateSaver saved(*dc);
        dc->SelectPen(CellPaperPen(state));
        dc->SelectBrush(CellMarkBrush(state));
        dc->Rectangle(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
    }
    DrawColoredRun(dc, Bytes(b.name), static_cast<int32_t>(std::strlen(b.name)), b.left + 1,
                   b.top + 1, b.right - b.left - 1, b.bottom - b.top - 1, dc->Colors().cellMarkText,
                   dc->Colors().cellMarkBack, state.wide);
}

void DrawMonthGrid(CalendarState& state) {
    Canvas* dc = state.dc;
    if (!dc) return;
    CanvasStateSaver saved(*dc);  // the pen and the font of the whole grid
    dc->SelectPen(CellInkPen(state));
    const int32_t rows = state.firstWeekday == 6 && state.monthLength == 30 ? 6 : 5;
    const bool eraseSixthRow = rows == 5 && state.weekRows == 6;
    {
        CanvasStateSaver cellsSaved(*dc);
        dc->SelectPen(CellInkPen(state));
        dc->SelectBrush(CellPaperBrush(state));
        for (int32_t i = 0; i <= rows; ++i) {
            for (int32_t j = 0; j < 7; ++j) {
                const int32_t x = state.gridLeft + j * state.cellWidth;
                const int32_t y = state.gridTop + i * state.cellHeight;
                dc->Rectangle(x, y, x + state.cellWidth + 1, y + state.cellHeight + 1);
            }
        }
    }
    dc->SelectFont(state.boldFont);
    for (int32_t j = 0; j < 7; ++j) {
        DrawTextRun(dc, Bytes(kWeekdayLetters + j), 1, state.gridLeft + j * state.cellWidth + 1,
                    state.gridTop + 1, state.cellWidth - 2, state.cellHeight - 2, state.wide);
    }
    if (eraseSixthRow) {
        // Removes the stale sixth row with its bottom line and keeps the line
        // under the fifth.
        dc->FillRect({state.gridLeft, state.gridTop + 6 * state.cellHeight + 1,
                      state.gridLeft + state.gridWidth, state.gridTop + 7 * state.cellHeight + 1},
                     state.faceBrush);
    }
    int32_t column = state.firstWeekday;
    int32_t row = 0;
    for (int32_t day = 1; day <= state.monthLength; ++day) {
        DrawTextRun(dc, DayText(day), 2, state.gridLeft + column * state.cellWidth + 1,
                    state.gridTop + (row + 1) * state.cellHeight + 1, state.cellWidth - 2,
                    state.cellHeight - 2, state.wide);
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    state.weekRows = static_cast<uint8_t>(row + (column > 0 ? 1 : 0));
    if (state.study) {
        for (int32_t day = 1; day <= state.monthLength; ++day) {
            DrawStudyDayCell(state, day, false);
        }
    }
    DrawScheduleMarks(state);
}

Rect DayCellInside(const CalendarState& state, int32_t day) {
    const int32_t i = state.firstWeekday + day - 1;  // row 0 is the weekday header
    const int32_t x = state.gridLeft + (i % 7) * state.cellWidth + 1;
    const int32_t y = state.gridTop + (i / 7 + 1) * state.cellHeight + 1;
    return {x, y, x + state.cellWidth - 1, y + state.cellHeight - 1};
}

void DrawDayCell(CalendarState& state, int32_t day, DayCellLook look) {
    Canvas* dc = state.dc;
    if (!dc || day < 1 || day > state.monthLength) return;
    const Rect cell = DayCellInside(state, day);
    const bool highlighted = look == DayCellLook::Highlighted;
    dc->FillRect(cell, highlighted ? CellMarkBrush(state) : CellPaperBrush(state));
    // The text rectangle is the cell's width and height from the inside's corner.
    if (highlighted) {
        DrawColoredRun(dc, DayText(day), 2, cell.left, cell.top, state.cellWidth, state.cellHeight,
                       dc->Colors().cellMarkText, dc->Colors().cellMarkBack, state.wide);
    } else {
        DrawTextRun(dc, DayText(day), 2, cell.left, cell.top, state.cellWidth, state.cellHeight,
                    state.wide);
    }
    DrawStudyDayCell(state, day, highlighted);
    DrawScheduleMark(state, day, highlighted);
}

void DrawYearRow(CalendarState& state) {
    Canvas* dc = state.dc;
    if (!dc) return;
    FontSelection font(*dc, state.boldFont);
    const int32_t available = state.clientRect.right - state.clientRect.left;
    const int printed =
        std::snprintf(state.yearLabel, sizeof state.yearLabel, " %d ", state.shownYear);
    int32_t count = printed < 0 ? 0 : printed;
    int32_t width = available;
    FitText(dc, Bytes(state.yearLabel), width, count);
    const int32_t x = (available - width) / 2;
    FramedText(dc, CellInkBrush(state), Bytes(state.yearLabel), count, x, state.yearTop, width,
               state.yearHeight, state.wide);

    // The arrow boxes are placed by the first year label of an opening and stay
    // there, whatever the width of later labels.
    std::memcpy(state.yearLabel, kPrevArrow, sizeof kPrevArrow);
    if (state.arrowWidth == 0) {
        state.nextArrowLeft = x + width + kArrowGap;
        int32_t arrowWidth = available;
        int32_t arrowCount = kArrowLength;
        FitText(dc, Bytes(state.yearLabel), arrowWidth, arrowCount);
        state.arrowWidth = arrowWidth;
        state.prevArrowLeft = x - state.arrowWidth - kArrowGap;
    }
    FramedText(dc, CellInkBrush(state), Bytes(state.yearLabel), kArrowLength, state.prevArrowLeft,
               state.yearTop, state.arrowWidth, state.yearHeight, state.wide);
    std::memcpy(state.yearLabel, kNextArrow, sizeof kNextArrow);
    FramedText(dc, CellInkBrush(state), Bytes(state.yearLabel), kArrowLength, state.nextArrowLeft,
               state.yearTop, state.arrowWidth, state.yearHeight, state.wide);
}

bool EraseCalendar(CalendarState& state, Canvas& dc) {
    dc.FillRect(state.clientRect, state.faceBrush);
    state.redrawFlags = kRedrawMonthButtons | kRedrawYearRow;
    return true;
}

}  // namespace kelvo
