// The study marks in the reader: Mark as Read (the menu item checked on a read
// day, a toolbar button beside it), Next Unread, the Year view, the option to
// mark a lesson read once its end has stayed on screen, the caption's tick and
// count of days behind, and the study calendar.
//
// The marks live in the reader's state (a MarkBook). Each change is written to
// the store a short while later (one timer, restarted by every change), and
// whatever is still unsaved goes with the exit save, so a kill loses at most
// the last few seconds.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_study.h"

namespace kelvo {

class ReaderWindow;
struct ReaderState;
class MarkBook;

// The reader's marks, made on first use.
MarkBook& MarksOf(ReaderState& state);

void ToggleMarkRead(ReaderWindow* window);
void GoToNextUnread(ReaderWindow* window);
void ShowYearView(ReaderWindow* window);
void ToggleAutoMarkRead(ReaderWindow* window);

// The check of Mark as Read (menu and toolbar) and of the auto-mark option,
// after a change of day or of marks.
void UpdateStudyChecks(ReaderWindow* window);

// What the caption shows after the date: a tick on a read day, and the number
// of unread days of this Hebrew year before today once any day of the year has
// been marked ("  (3 days behind)"). Empty when there is nothing to show.
std::u16string CaptionStudySuffix(ReaderState& state);

// The same for assistive technology, in words: ", read; 3 days behind". Empty
// before the marks are first used.
std::u16string CaptionStudyWords(const ReaderState& state);

// The calendar dialog's view of the marks and the lessons' titles.
CalendarStudy StudyOf(ReaderState& state);

// Writes the unsaved marks now; true when they are on disk.
bool SaveMarksNow(ReaderState& state);

// After the view was drawn: starts the auto-mark wait when the option is on,
// the lesson's end is on screen and the day is not read, and stops it otherwise.
void WatchLessonEnd(ReaderWindow* window);

// The delays in milliseconds: from a change to its save (default 2000) and of
// the lesson's end on screen before it is marked (default 10000). Each setter
// returns the previous value; tests shorten them.
int SetMarksSaveDelayMs(int ms);
int SetAutoMarkDelayMs(int ms);

}  // namespace kelvo
