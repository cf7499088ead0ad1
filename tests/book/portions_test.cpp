// Dividing verses into portions: even shares, chapter ends, weights, extremes.
#include <gtest/gtest.h>

#include "book/arrangement.h"
#include "book/book_text.h"
#include "book/portions.h"
#include "synthetic_book.h"

namespace kelvo {
namespace {

std::vector<VerseCost> EqualVerses(size_t count, uint32_t bytes = 10) {
    return std::vector<VerseCost>(count, VerseCost{bytes, false});
}

TEST(DividePortions, SplitsEqualVersesEvenly) {
    const std::vector<uint32_t> weights(10, 1);
    const std::vector<uint32_t> starts = DividePortions(EqualVerses(100), weights);
    // The result has one value more than there are portions. The last is the verse count, so
    // portion k is always starts[k] up to but not including starts[k + 1].
    ASSERT_EQ(starts.size(), 11u);
    for (size_t k = 0; k < starts.size(); ++k) EXPECT_EQ(starts[k], 10 * k);
}

TEST(DividePortions, SnapsToAChapterEndOnlyWithinATenthOfAPortion) {
    struct Case {
        size_t chapterEndAfter;  // verse index a chapter ends after
        uint32_t expected;       // start of the second portion
    };
    // 100 verses of 10 bytes in 10 portions: the tolerance is 10 bytes, one verse.
    for (const Case c : {Case{10, 11}, Case{8, 9}, Case{12, 10}, Case{7, 10}}) {
        std::vector<VerseCost> verses = EqualVerses(100);
        // The even start of the second portion is verse 10. A chapter ending after verse 10 or 8
        // offers a start at 11 or 9, one verse away, and is taken. Ends after 12 or 7 offer 13 or
        // 8, which are too far, so the start stays at 10.
        verses[c.chapterEndAfter].endsChapter = true;
        const std::vector<uint32_t> weights(10, 1);
        EXPECT_EQ(DividePortions(verses, weights)[1], c.expected) << c.chapterEndAfter;
    }
}

TEST(DividePortions, FollowsTheWeights) {
    const std::vector<uint32_t> weights{1, 3};
    // The weights add up to 4, so the portions get 1/4 and 3/4 of the 400 bytes: 10 verses and 30.
    EXPECT_EQ(DividePortions(EqualVerses(40), weights), (std::vector<uint32_t>{0, 10, 40}));
}

TEST(DividePortions, GivesEveryPortionAVerseWhateverTheCosts) {
    std::vector<VerseCost> verses = EqualVerses(6, 1);
    // The total is 1005 bytes, so an even share of about 167 ends inside verse 0 for the first
    // five portions. By bytes alone most portions would be empty, yet each must still get one
    // verse.
    verses[0].bytes = 1000;  // one verse outweighs all the others
    const std::vector<uint32_t> weights(6, 1);
    EXPECT_EQ(DividePortions(verses, weights), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ArrangeSchedule, DailyReadingOfTheBuiltBookIsEven) {
    const ImportResult imported = ImportBookText(BuiltListing());
    ASSERT_EQ(imported.error, "");
    const std::vector<VerseCost> costs = VerseCosts(imported.text);
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
        const ScheduleArrangement arrangement = ArrangeSchedule(imported.text, kind);
        const std::vector<uint32_t>& starts = arrangement.portionStarts;
        ASSERT_EQ(starts.size(), arrangement.days.size() + 1);
        uint64_t total = 0;
        for (const VerseCost& cost : costs) total += cost.bytes;
        const uint64_t average = total / arrangement.days.size();
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            uint64_t bytes = 0;
            for (uint32_t v = starts[k]; v < starts[k + 1]; ++v) bytes += costs[v].bytes;
            // The bounds are 70 and 130 percent of the average, multiplied before dividing to keep
            // the integer arithmetic precise. An average of 1000 bytes allows portions of 701 to
            // 1299.
            EXPECT_GT(bytes, average * 7 / 10) << "portion " << k;
            EXPECT_LT(bytes, average * 13 / 10) << "portion " << k;
        }
    }
}

}  // namespace
}  // namespace kelvo
