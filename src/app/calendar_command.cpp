#include "app/calendar_command.h"

#include "app/main_display.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/study_commands.h"
#include "calendar/day_state.h"
#include "calendar_dialog/calendar_dialog.h"

namespace kelvo {

void PickDayFromCalendar(ReaderWindow* window) {
    const AbsoluteDay current = window->State().day.currentDay;
    // Without a current day the calendar opens on today by the turn rule. It is
    // the study calendar: the marks, the civil days and a keyboard focus.
    const CalendarStudy study = StudyOf(window->State());
    const AbsoluteDay day = OpenStudyCalendar(
        window, current != 0 ? current : ReaderToday(window->State()).day, study);
    if (day != 0 && day != current) GoToDay(window, day);
}

}  // namespace kelvo
