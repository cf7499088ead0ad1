// The day the marks count as today: the one place the study figures, the
// caption's count and Next Unread take it from.
#pragma once

#include "calendar/hebrew_calendar.h"

namespace kelvo {

AbsoluteDay StudyToday();

}  // namespace kelvo
