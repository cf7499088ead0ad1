// File > Location and Day Start...: when the reader's day begins and for which
// place. The setting lives in the reader's state (dayStart), today by its turn
// in reader_state.h.
#pragma once

namespace kelvo {

class ReaderWindow;
struct DayStart;
struct ReaderState;

// When the rule is not midnight and the sun's times cannot be had (the sky
// module did not load), tells the user so in a message box, once a run: at
// start, when the dialog opens and before a calendar is exported.
void TellIfSunTimesMissing(ReaderState& state, const DayStart& start);

// Runs the dialog; after OK the setting is kept (written at exit) and, while
// the reader follows today, today's lesson by the new rule is shown.
void ChangeDayStart(ReaderWindow* window);

}  // namespace kelvo
