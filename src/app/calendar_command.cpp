#include "app/calendar_command.h"

#include "app/main_display.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "calendar_dialog/calendar_dialog.h"

namespace kelvo {

void PickDayFromCalendar(ReaderWindow* window) {
    const AbsoluteDay current = window->State().day.currentDay;
    // Without a current day the calendar opens on today by the turn rule.
    const AbsoluteDay day =
        OpenCalendar(window, current != 0 ? current : ReaderToday(window->State()).day);
    if (day != 0 && day != current) GoToDay(window, day);
}

}  // namespace kelvo
