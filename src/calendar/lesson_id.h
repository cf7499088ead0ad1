// The identifiers of the lesson schedule: LessonId, the table of contents'
// identifier and the leap-schedule bit.
#pragma once

#include <cstdint>

namespace kelvo {

// Bits 0-7 day of month (31 = the extra slot of months 8 and 9), bits 8-11 the
// Hebrew month, bit 12 the leap-year schedule. 0 means none.
using LessonId = uint16_t;

inline constexpr uint32_t kTocId = 31767;  // identifier of the table of contents
inline constexpr LessonId kLeapScheduleBit = 0x1000;

}  // namespace kelvo
