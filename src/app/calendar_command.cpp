/*
 * Runs the calendar dialog on the current day, taking 0 for no pick, and moves only to a different
 * day.
 */
#include "app/calendar_command.h"

#include "app/main_display.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "calendar_dialog/calendar_dialog.h"

namespace kelvo {

void PickDayFromCalendar(ReaderWindow* window) {
    const AbsoluteDay day = OpenCalendar(window, CurrentDay.currentDay);
    if (day != 0 && day != CurrentDay.currentDay) GoToDay(window, day);
}

}  // namespace kelvo
