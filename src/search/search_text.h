// The 8-bit text of the last search, kept between runs in the reader's state.
#pragma once

namespace kelvo {

inline constexpr int kSearchTextCapacity = 34;  // 33 characters and a terminator

}  // namespace kelvo
