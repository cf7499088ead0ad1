// File > Location and Day Start...: when the reader's day begins and for which
// place. The setting lives in the reader's state (dayStart), today by its turn
// in reader_state.h.
#pragma once

namespace kelvo {

class ReaderWindow;

// Runs the dialog; after OK the setting is kept (written at exit) and, while
// the reader follows today, today's lesson by the new rule is shown.
void ChangeDayStart(ReaderWindow* window);

}  // namespace kelvo
