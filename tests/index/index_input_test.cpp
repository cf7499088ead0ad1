// The section index's keys and scroll-bar requests as outline scrolls.
#include "index/index_input.h"

#include <gtest/gtest.h>

#include "index/outline_view.h"

namespace kelvo {
namespace {

// Sets by hand the scroll state that the tables below work from, so no text has to be laid out.
void Place(OutlineView& view, uint16_t first, uint16_t lastFirst, int32_t drawn) {
    view.first = first;
    view.lastFirst = lastFirst;
    view.drawnCount = drawn;
}

TEST(IndexInput, KeysScrollByTheirTable) {
    struct Row {
        int key;
        uint16_t first, lastFirst;
        std::optional<int32_t> lines;
    };
    // A 0 means the key is taken but moves nothing, while nullopt means it is not an outline key.
    // End asks for lastFirst lines whatever the current first, so from 3 it asks for 9, and Home
    // asks for minus first. Where either would give 0, the result is 1 or -1.
    const Row rows[] = {
        {kVkPrior, 3, 9, -1}, {kVkNext, 3, 9, 1},         {kVkUp, 3, 9, -1},
        {kVkDown, 3, 9, 1},   {kVkEnd, 3, 9, 9},          {kVkEnd, 0, 0, 1},
        {kVkHome, 3, 9, -3},  {kVkHome, 0, 9, -1},        {kVkLeft, 3, 9, 0},
        {kVkRight, 3, 9, 0},  {0x0D, 3, 9, std::nullopt}, {0x41, 3, 9, std::nullopt},
    };
    for (const Row& row : rows) {
        OutlineView view;
        Place(view, row.first, row.lastFirst, 5);
        EXPECT_EQ(IndexKeyScroll(row.key, view), row.lines) << row.key;
    }
}

TEST(IndexInput, ScrollRequestsScrollByTheirTable) {
    struct Row {
        ScrollRequest request;
        int32_t position;
        int32_t lines;
    };
    // Pages move by drawnCount, here 5. Thumb requests give the position minus first: 7 - 3 = 4.
    // Only the position's low 16 bits count, read as signed, so 0x1FFFF is -1 and gives -1 - 3 =
    // -4.
    const Row rows[] = {
        {ScrollRequest::LineUp, 0, -1},
        {ScrollRequest::LineDown, 0, 1},
        {ScrollRequest::PageUp, 0, -5},
        {ScrollRequest::PageDown, 0, 5},
        {ScrollRequest::ThumbPosition, 7, 4},
        {ScrollRequest::ThumbTrack, 1, -2},
        {ScrollRequest::ThumbTrack, 0x1FFFF, -4},
        {ScrollRequest::Top, 0, -3},
        {ScrollRequest::Bottom, 0, 1},
        {ScrollRequest::EndScroll, 9, 0},
        {static_cast<ScrollRequest>(12), 9, 0},
    };
    OutlineView view;
    Place(view, 3, 9, 5);
    for (const Row& row : rows)
        EXPECT_EQ(IndexScrollAmount(row.request, row.position, view), row.lines)
            << static_cast<int>(row.request);
}

}  // namespace
}  // namespace kelvo
