// Picking a day from the calendar dialog: command 107 and a press on the date bar.
#pragma once

namespace kelvo {

class ReaderWindow;

// Opens the calendar on the current day and goes to the day picked, unless
// nothing was picked or it is the current day already.
void PickDayFromCalendar(ReaderWindow* window);

}  // namespace kelvo
