// Go > Other Schedule's Lesson: the lesson the other schedule (common or leap
// year) gives the day's Hebrew month and day, shown in place of the day's own
// with the caption marked ("8 Tevet, 5787 - common-year lesson"). The command
// again, or any change of day, returns to the day's own lesson.
#pragma once

namespace kelvo {

class ReaderWindow;
struct ReaderState;

// Shows the other schedule's lesson, or returns from it. Where the other
// schedule has none for the day, says so and changes nothing.
void ToggleOtherSchedule(ReaderWindow* window);

enum class OtherScheduleRedraw { No, Yes };
// Puts the day's own lesson back in the view and its caption back when the
// other schedule's is shown; nothing otherwise.
void ReturnFromOtherSchedule(ReaderWindow* window, OtherScheduleRedraw redraw);
// Only forgets that the other schedule's lesson is shown and puts the day's
// caption back, for a caller that lays out a lesson itself.
void ForgetOtherSchedule(ReaderState& state);

}  // namespace kelvo
