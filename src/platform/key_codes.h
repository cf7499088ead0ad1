// Keys as the window system numbers them. The widgets turn their toolkit's keys
// into these (platform/qt_keys.h) before any handler sees them, so that the
// views' input logic stays free of the toolkit.
#pragma once

namespace kelvo {

inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkPrior = 0x21;  // Page Up
inline constexpr int kVkNext = 0x22;   // Page Down
inline constexpr int kVkEnd = 0x23;
inline constexpr int kVkHome = 0x24;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;

}  // namespace kelvo
