// Find All's list on small crafted books: the order and days of the hits, the
// excerpts around them, the lessons' titles and dates, and the date order.
#include "search/hit_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "crafted_book.h"

namespace kelvo {
namespace {

// The reader on the day that reads lesson in 5770 (common) or 5771 (leap),
// with hitStart the hit it shows.
SearchPosition Reader(const ContentBuffer& shown, LessonId lesson, uint32_t hitStart = 0) {
    const bool leap = (lesson & kLeapScheduleBit) != 0;
    SearchPosition position;
    position.hebrewDate = {(lesson >> 8) & 0xF, lesson & 0xFF, leap ? 5771 : 5770};
    position.lessonId = lesson;
    position.lesson = shown.span();
    position.hitStart = hitStart;
    return position;
}

TEST(FindAllHits, EveryHitOnceFromJustAfterTheCurrentOne) {
    const MemoryBlockSource book = CraftedBook(WholeSchedules({
        {Lesson(5, 10), BuildLesson({{0xCC, 0, "Title Ten"}, {0x81, 0, "river one, river two"}})},
        {Lesson(5, 12), TextLesson("a River")},
        {Lesson(11, 3), TextLesson("RIVER")},
    }));
    const ContentBuffer shown = FetchContent(book, Lesson(5, 10));
    // The reader shows the second hit of 10 Av: the list starts after it and
    // comes round to the first one last.
    const HitList list =
        FindAllHits(book, SearchPattern("river", MatchCase::No), Reader(shown, Lesson(5, 10), 25));
    ASSERT_EQ(list.hits.size(), 4u);
    const struct {
        LessonId lesson;
        uint32_t offset;
        DateTriple hebrew;
    } expected[] = {
        {Lesson(5, 12), 4, {5, 12, 5770}},
        // Shevat seen from Av: the next year whose Shevat is of the common
        // schedule (5771 is a leap year), and 10 Av of that year after it.
        {Lesson(11, 3), 2, {11, 3, 5772}},
        {Lesson(5, 10), 14, {5, 10, 5772}},
        {Lesson(5, 10), 25, {5, 10, 5772}},
    };
    for (size_t i = 0; i < list.hits.size(); ++i) {
        SCOPED_TRACE(i);
        const HitLesson& lesson = list.LessonOf(list.hits[i]);
        EXPECT_EQ(lesson.lessonId, expected[i].lesson);
        EXPECT_EQ(list.hits[i].offset, expected[i].offset);
        EXPECT_EQ(lesson.hebrewDate, expected[i].hebrew);
        EXPECT_EQ(lesson.civilDate, GregorianFromAbsolute(lesson.day));
        EXPECT_EQ(HebrewFromAbsolute(lesson.day), lesson.hebrewDate);
    }
    // The two hits of 10 Av share one visit, with its title.
    EXPECT_EQ(list.lessons.size(), 3u);
    EXPECT_EQ(list.hits[2].lesson, list.hits[3].lesson);
    EXPECT_EQ(list.LessonOf(list.hits[2]).title, "Title Ten");
    EXPECT_EQ(list.LessonOf(list.hits[0]).title, "");
    EXPECT_EQ(list.Excerpt(list.hits[1]), "RIVER");
    EXPECT_TRUE(list.unreadable.empty());
}

TEST(FindAllHits, NothingForAnEmptyOrAbsentText) {
    const MemoryBlockSource book = CraftedBook(WholeSchedules({{Lesson(5, 10), TextLesson("x")}}));
    const ContentBuffer shown = FetchContent(book, Lesson(5, 10));
    for (const char* text : {"", "absent"}) {
        const HitList list =
            FindAllHits(book, SearchPattern(text, MatchCase::No), Reader(shown, Lesson(5, 10)));
        EXPECT_TRUE(list.hits.empty()) << text;
        EXPECT_TRUE(list.lessons.empty()) << text;
    }
}

// A text only in the lesson on screen: its hits from the start, on its day.
TEST(FindAllHits, OnlyTheLessonOnScreen) {
    const MemoryBlockSource book =
        CraftedBook(WholeSchedules({{Lesson(5, 10), TextLesson("aa aa aa")}}));
    const ContentBuffer shown = FetchContent(book, Lesson(5, 10));
    const HitList list =
        FindAllHits(book, SearchPattern("aa", MatchCase::No), Reader(shown, Lesson(5, 10), 5));
    ASSERT_EQ(list.hits.size(), 3u);
    EXPECT_EQ(list.hits[0].offset, 8u);
    EXPECT_EQ(list.hits[1].offset, 2u);
    EXPECT_EQ(list.hits[2].offset, 5u);
    ASSERT_EQ(list.lessons.size(), 1u);
    EXPECT_EQ(list.lessons[0].hebrewDate, (DateTriple{5, 10, 5770}));
}

// Lessons that cannot be fetched are named once however often the walk passes.
TEST(FindAllHits, UnreadableLessonsNamedOnce) {
    auto lessons = WholeSchedules({{Lesson(5, 10), TextLesson("river")},
                                   {Lesson(7, 1), TextLesson("river")},
                                   {Lesson(11, 3), TextLesson("river")}});
    MemoryBlockSource book = CraftedBook(lessons);
    book.RemoveBlock(AddressOfLesson(Lesson(9, 1)).container);
    const ContentBuffer shown = FetchContent(book, Lesson(5, 10));
    const HitList list =
        FindAllHits(book, SearchPattern("river", MatchCase::No), Reader(shown, Lesson(5, 10)));
    EXPECT_EQ(list.hits.size(), 3u);
    ASSERT_FALSE(list.unreadable.empty());
    std::set<LessonId> ids;
    for (const UnreadableLesson& lesson : list.unreadable) {
        EXPECT_TRUE(ids.insert(lesson.id).second) << lesson.id;
    }
}

TEST(HitExcerpt, ContextCutAtTheRecordsEnds) {
    const std::string longText = std::string(40, 'a') + "HIT" + std::string(40, 'b');
    const std::vector<uint8_t> lesson =
        BuildLesson({{0xCC, 0, "Title"}, {0x81, 0, "short HIT"}, {0x81, 0, longText}});
    struct Case {
        const char* name;
        uint32_t offset;
        uint32_t length;
        std::string text;
        uint32_t hitBegin, hitEnd;
        bool cutBefore, cutAfter;
    };
    const uint32_t second = 2 + 6 + 2;  // the second record's text
    const uint32_t third = second + 10 + 2;
    const Case cases[] = {
        {"whole short record", second + 6, 3, "short HIT", 6, 9, false, false},
        {"cut on both sides", third + 40, 3, std::string(30, 'a') + "HIT" + std::string(30, 'b'),
         30, 33, true, true},
        {"at the record's start", third, 1, std::string(31, 'a'), 0, 1, false, true},
        {"pattern past the record's end", second + 6, 10, "short HIT", 6, 9, false, false},
        {"header bytes", second - 1, 1, "", 0, 0, false, false},
        {"past the stream", 10000, 1, "", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view text;
        const ExcerptRange range = HitExcerpt(lesson, c.offset, c.length, text);
        EXPECT_EQ(text.substr(range.begin, range.end - range.begin), c.text);
        EXPECT_EQ(range.hitBegin, c.hitBegin);
        EXPECT_EQ(range.hitEnd, c.hitEnd);
        EXPECT_EQ(range.cutBefore, c.cutBefore);
        EXPECT_EQ(range.cutAfter, c.cutAfter);
    }
}

TEST(HitsByDate, SortedByDayKeepingSearchAgainOrderWithinADay) {
    HitList list;
    list.lessons = {{Lesson(5, 10), 300, {}, {}, {}},
                    {Lesson(5, 12), 100, {}, {}, {}},
                    {Lesson(5, 10), 300, {}, {}, {}},
                    {Lesson(5, 11), 200, {}, {}, {}}};
    for (uint32_t lesson : {0u, 0u, 1u, 2u, 3u}) list.hits.push_back({.lesson = lesson});
    EXPECT_EQ(HitsByDate(list), (std::vector<uint32_t>{2, 4, 0, 1, 3}));
    EXPECT_TRUE(HitsByDate(HitList{}).empty());
}

}  // namespace
}  // namespace kelvo
