#include "app/calendar_command.h"

#include "app/day_start_command.h"
#include "app/main_display.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "calendar_dialog/calendar_dialog.h"

namespace kelvo {

void PickDayFromCalendar(ReaderWindow* window) {
    // Without a current day the calendar opens on today by the turn rule.
    const AbsoluteDay start =
        CurrentDay.currentDay != 0 ? CurrentDay.currentDay : ReaderToday().day;
    const AbsoluteDay day = OpenCalendar(window, start);
    if (day != 0 && day != CurrentDay.currentDay) GoToDay(window, day);
}

}  // namespace kelvo
