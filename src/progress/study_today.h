// The day the command line's marks count as today: the local civil date. The
// reader counts from its own today instead (ReaderToday, under its day start).
#pragma once

#include "calendar/hebrew_calendar.h"

namespace kelvo {

AbsoluteDay StudyToday();

}  // namespace kelvo
