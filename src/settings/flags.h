// The reader's option word: the meaning of its bits.
//
// One 32-bit word (kept in the reader's state), loaded from the settings at start-up and written
// back whole at exit, so bits that nothing reads keep the values they were loaded with.
#pragma once

#include <cstdint>

namespace kelvo {

inline constexpr uint32_t kDefaultFlags = 0xd1140040u;

inline constexpr uint32_t kFlagChosenDay = 0x4u;         // the user picked the current day
inline constexpr uint32_t kFlagMatchCase = 0x20u;        // search matches case
inline constexpr uint32_t kFlagScrollBar = 0x40u;        // the main window has a scroll bar
inline constexpr uint32_t kFlagScrollBarLeft = 0x80u;    // scroll bar on the left (implies one)
inline constexpr uint32_t kFlagKeyPageMask = 0x700000u;  // keyboard page size (bits 20-22)
inline constexpr int kFlagKeyPageShift = 20;
inline constexpr uint32_t kFlagMousePageMask = 0x7000000u;  // mouse page size (bits 24-26)
inline constexpr int kFlagMousePageShift = 24;
inline constexpr uint32_t kFlagMouseUpperLower =
    0x10000000u;  // halves are upper/lower, else left/right
inline constexpr uint32_t kFlagMousePaging = 0x80000000u;  // a press in the lesson view pages it

}  // namespace kelvo
