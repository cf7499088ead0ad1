// The table of contents of the built-in book as a TocStream.
//
//   Torah (section, level 1)            books at level 2
//   Prophets (section, level 1)
//     Former Prophets (section, level 2)   books at level 3
//     Latter Prophets, The Twelve          likewise
//   Writings (section, level 1)         books at level 2
//
// A book's entry leads to the common-schedule lesson where the book begins.
// Section ids count down from 0xBFFE in stream order; the stream ends with the
// five-byte end record.
#pragma once

#include <cstdint>
#include <vector>

#include "book/arrangement.h"

namespace kelvo {

inline constexpr uint16_t kTocSectionBit = 0x8000;
inline constexpr uint16_t kTocLessonBit = 0x4000;
inline constexpr uint16_t kTocFirstSectionId = 0xBFFE;
inline constexpr uint8_t kTocTopSectionStyle = 0x8C;  // visible, closed, large, bold
inline constexpr uint8_t kTocEntryStyle = 0x01;       // hidden, normal font

std::vector<uint8_t> BuildToc(const BookText& book, const ScheduleArrangement& common);

}  // namespace kelvo
