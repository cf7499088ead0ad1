// When the reader's day begins: the user's setting, today's day by its turn, and
// the File > Location and Day Start... command.
//
// With the default (midnight) today is the local date, as it always was; with a
// sun-based rule the evening after the turn belongs to the next day, and the
// caption says "(evening)" until midnight.
#pragma once

#include "calendar/day_state.h"
#include "day_start_dialog/day_start_choice.h"

namespace kelvo {

class ReaderWindow;

// The reader's setting; midnight until LoadDayStart reads the stored one.
DayStartSetting& ReaderDayStart();

// Today's day in force under the reader's setting.
TodayInForce ReaderToday();

// Reads the stored setting. A value that cannot be read or is out of range is
// told once on standard error and replaced in the store by midnight.
void LoadDayStart();
// Writes the setting to the store. True when it is on disk.
bool SaveDayStart();

// SelectDay(0, forceDay) with today by the reader's turn rule: the same
// chosen-day rules, with the day the turn rule gives.
void SelectToday(ForceDay forceDay);

// Rewrites the current day's caption, marking the evening when the day shown is
// today's and its evening has begun.
void CaptionEvening();

// File > Location and Day Start...: the dialog; after OK the setting is stored
// and, while the reader follows today, today's lesson by the new rule is shown.
void ChangeDayStart(ReaderWindow* window);

}  // namespace kelvo
