// The calendar dialog for assistive technology. The dialog draws everything
// itself, so its accessible interface gives it children: the year arrows and
// the year box, one button per month of the shown year (the shown one
// checked), and one cell per day of the shown month, named like "Friday 8
// Tevet 5787, 18 December 2026", selected when it is the selected day, checked
// when it is read, focused when the study calendar's focus is on it. Each can
// be pressed (its action). Every step tells the focused day.
#pragma once

class QAccessibleEvent;

namespace kelvo {

class CalendarDialog;

// Makes the dialog's accessible interface available; harmless to repeat.
void InstallCalendarAccessibility();

// Tells assistive technology which day holds the focus now.
void NotifyCalendarFocus(CalendarDialog* dialog);

// Where the notices go: by default QAccessible::updateAccessibility. Returns
// the previous receiver; tests record the notices.
using CalendarNotifier = void (*)(QAccessibleEvent* event);
CalendarNotifier SetCalendarNotifier(CalendarNotifier notifier);

}  // namespace kelvo
