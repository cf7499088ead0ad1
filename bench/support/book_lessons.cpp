/*
 * Finds the largest built-in lesson by fetching every possible day, month and leap combination.
 */
#include "book_lessons.h"

#include "content/block_source.h"

namespace kelvo {

ContentBuffer LongestBookLesson() {
    ContentBuffer longest;
    for (uint32_t leap = 0; leap <= 1; ++leap)
        for (uint32_t month = 1; month <= 13; ++month)
            for (uint32_t day = 1; day <= 31; ++day) {
                // Month 13, day 31, leap gives 0x1D1F; empty results are skipped.
                ContentBuffer lesson =
                    FetchContent(BuiltInBlocks(), day | (month << 8) | (leap << 12));
                if (lesson && lesson.size > longest.size) longest = std::move(lesson);
            }
    return longest;
}

}  // namespace kelvo
