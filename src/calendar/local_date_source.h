// Replacing the clock behind LocalDate, so that tests can fix "today".
#pragma once

#include "calendar/hebrew_calendar.h"

namespace kelvo {

using LocalDateSource = DateTriple (*)();

// Makes LocalDate return source() instead of reading the clock (nullptr restores
// the clock) and returns the previous source.
LocalDateSource SetLocalDateSource(LocalDateSource source);

}  // namespace kelvo
