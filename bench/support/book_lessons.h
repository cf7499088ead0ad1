// Lessons of the built-in book for the benchmarks.
#pragma once

#include "content/fetch_content.h"

namespace kelvo {

// The longest lesson of both schedules.
ContentBuffer LongestBookLesson();

}  // namespace kelvo
