// Search Again on small crafted books: the order in which hits come, the walk
// through one schedule and its bounds.
#include "search/search_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "crafted_book.h"
#include "search/hit_day.h"

namespace kelvo {
namespace {

// The reader on the day that reads `lesson`, in the Hebrew year 5770 (common,
// and the schedule year from 19 Kislev 5770 is common too) or 5771 (leap).
struct Reader {
    Reader(const BlockSource& book, LessonId lesson) : book(book) {
        const bool leap = (lesson & kLeapScheduleBit) != 0;
        position.hebrewDate = {(lesson >> 8) & 0xF, lesson & 0xFF, leap ? 5771 : 5770};
        position.lessonId = lesson;
        shown = FetchContent(book, lesson);
        position.lesson = shown.span();
    }

    // Search Again as the reader does it; false when nothing was found.
    bool SearchAgain(const std::string& text, MatchCase matchCase = MatchCase::No) {
        SearchHit hit = FindNextHit(book, SearchPattern(text, matchCase), position);
        if (hit.place == HitPlace::None) return false;
        if (hit.place == HitPlace::OtherLesson) {
            shown = std::move(hit.lesson);
            position.lesson = shown.span();
            position.lessonId = hit.lessonId;
            position.hebrewDate = HebrewFromAbsolute(hit.day);
        }
        position.hitStart = hit.offset;
        return true;
    }

    const BlockSource& book;
    ContentBuffer shown;
    SearchPosition position;
};

TEST(FindNextHit, HitsComeInReadingOrderAndWrapAround) {
    const MemoryBlockSource book = CraftedBook({
        {Lesson(5, 10), TextLesson("before the river twice river")},
        {Lesson(5, 12), TextLesson("a river")},
        {Lesson(11, 3), TextLesson("the RIVER again")},
    });
    Reader reader(book, Lesson(5, 10));
    struct Step {
        LessonId lesson;
        uint32_t offset;
    };
    const Step steps[] = {
        {Lesson(5, 10), 13},  // the first in the lesson on screen
        {Lesson(5, 10), 25},  // the second in the same record
        {Lesson(5, 12), 4},   // the walk, in identifier order
        {Lesson(11, 3), 6},   // case folded
        {Lesson(5, 10), 13},  // round again to the lesson the search began in
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(reader.SearchAgain("river"));
        EXPECT_EQ(reader.position.lessonId, step.lesson);
        EXPECT_EQ(reader.position.hitStart, step.offset);
        EXPECT_EQ(LessonOfHebrewDate(reader.position.hebrewDate), step.lesson);
    }
}

TEST(FindNextHit, OverlappingOccurrencesOneAfterAnother) {
    const MemoryBlockSource book = CraftedBook({{Lesson(5, 10), TextLesson("xaaaa")}});
    Reader reader(book, Lesson(5, 10));
    for (const uint32_t expected : {3u, 4u, 5u, 3u}) {
        ASSERT_TRUE(reader.SearchAgain("aa"));
        EXPECT_EQ(reader.position.hitStart, expected);
    }
}

TEST(FindNextHit, HitBeforeTheCurrentOneIsFoundAfterTheWholeWalk) {
    const MemoryBlockSource inner = CraftedBook({
        {Lesson(5, 10), TextLesson("stone then bread")},
        {Lesson(5, 11), TextLesson("no such word")},
    });
    const CountingSource book(inner);
    Reader reader(book, Lesson(5, 10));
    ASSERT_TRUE(reader.SearchAgain("bread"));
    EXPECT_EQ(reader.position.hitStart, 13u);
    book.lookups = 0;
    ASSERT_TRUE(reader.SearchAgain("stone"));
    EXPECT_EQ(reader.position.hitStart, 2u);
    EXPECT_EQ(reader.position.lessonId, Lesson(5, 10));
    EXPECT_EQ(book.lookups, kWalkIdentifiers - 1);  // every other identifier once
}

TEST(FindNextHit, TheOnlyHitIsShownAgain) {
    const MemoryBlockSource book = CraftedBook({{Lesson(5, 10), TextLesson("only once")}});
    Reader reader(book, Lesson(5, 10));
    ASSERT_TRUE(reader.SearchAgain("once"));
    EXPECT_EQ(reader.position.hitStart, 7u);
    ASSERT_TRUE(reader.SearchAgain("once"));
    EXPECT_EQ(reader.position.hitStart, 7u);
    EXPECT_FALSE(reader.SearchAgain("twice"));
    EXPECT_EQ(reader.position.hitStart, 7u);
}

TEST(FindNextHit, MatchCaseFindsOnlyTheSameLetters) {
    const MemoryBlockSource book = CraftedBook({
        {Lesson(5, 10), TextLesson("Lord")},
        {Lesson(6, 1), TextLesson("lord")},
    });
    Reader reader(book, Lesson(5, 10));
    ASSERT_TRUE(reader.SearchAgain("lord", MatchCase::Yes));
    EXPECT_EQ(reader.position.lessonId, Lesson(6, 1));
    EXPECT_FALSE(Reader(book, Lesson(5, 10)).SearchAgain("LORD", MatchCase::Yes));
}

// The walk keeps the schedule bit of the current lesson: a word only in the
// other schedule is not found, one in the same schedule is.
TEST(FindNextHit, WalkStaysInTheCurrentSchedule) {
    const MemoryBlockSource book = CraftedBook({
        {Lesson(3, 5), TextLesson("common")},
        {Lesson(3, 6, true), TextLesson("leap")},
        {Lesson(3, 7), TextLesson("shared")},
        {Lesson(3, 8, true), TextLesson("shared")},
    });
    EXPECT_FALSE(Reader(book, Lesson(3, 5)).SearchAgain("leap"));
    EXPECT_FALSE(Reader(book, Lesson(3, 5, true)).SearchAgain("common"));
    Reader common(book, Lesson(3, 5));
    ASSERT_TRUE(common.SearchAgain("shared"));
    EXPECT_EQ(common.position.lessonId, Lesson(3, 7));
    Reader leap(book, Lesson(3, 5, true));
    ASSERT_TRUE(leap.SearchAgain("shared"));
    EXPECT_EQ(leap.position.lessonId, Lesson(3, 8, true));
}

// Month 13 of the leap schedule, and months 13 and 14 wrap to month 1.
TEST(FindNextHit, WalkWrapsFromTheLastMonthsToNisan) {
    const MemoryBlockSource book = CraftedBook({
        {Lesson(13, 29, true), TextLesson("adar")},
        {Lesson(1, 1, true), TextLesson("nisan")},
    });
    Reader reader(book, Lesson(12, 5, true));
    ASSERT_TRUE(reader.SearchAgain("adar"));
    EXPECT_EQ(reader.position.lessonId, Lesson(13, 29, true));
    ASSERT_TRUE(reader.SearchAgain("nisan"));
    EXPECT_EQ(reader.position.lessonId, Lesson(1, 1, true));
    EXPECT_EQ(NextWalkId(Lesson(13, 31)), Lesson(14, 1));
    EXPECT_EQ(NextWalkId(Lesson(14, 31, true)), Lesson(1, 1, true));
    EXPECT_EQ(NextWalkId(Lesson(8, 30)), Lesson(8, 31));
}

// A hit in a lesson that no day reads (the 30th of Iyyar, which always has
// 29 days) cannot be shown as a day's lesson and is passed over.
TEST(FindNextHit, LessonsNoDayReadsArePassedOver) {
    const MemoryBlockSource book = CraftedBook({
        {Lesson(2, 30), TextLesson("manna")},
        {Lesson(4, 2), TextLesson("manna")},
    });
    Reader reader(book, Lesson(2, 5));
    ASSERT_TRUE(reader.SearchAgain("manna"));
    EXPECT_EQ(reader.position.lessonId, Lesson(4, 2));
}

// The day of a hit in another lesson reads that lesson, also where the year
// rule alone would land on a day reading the extra slot.
TEST(FindNextHit, HitDayReadsTheLessonFound) {
    const MemoryBlockSource book = CraftedBook({{Lesson(8, 31), TextLesson("slot")}});
    Reader reader(book, Lesson(5, 10));  // 10 Av 5770: Cheshvan 5771 has 30 days
    ASSERT_TRUE(reader.SearchAgain("slot"));
    EXPECT_EQ(reader.position.lessonId, Lesson(8, 31));
    EXPECT_EQ(reader.position.hebrewDate, (DateTriple{8, 29, 5773}));
}

// Identifiers that no walk visits (month 0, bits 13-15, day 0) still end the
// walk after at most one schedule's identifiers.
TEST(FindNextHit, WalkFromAForeignIdentifierEnds) {
    const MemoryBlockSource inner = CraftedBook({{Lesson(5, 10), TextLesson("text")}});
    for (const LessonId start :
         {LessonId{0x0005}, LessonId{0x2105}, LessonId{0xF300}, LessonId{0xFFFF}, LessonId{0}}) {
        const CountingSource book(inner);
        SearchPosition position;
        position.lessonId = start;
        position.hebrewDate = {5, 1, 5770};
        EXPECT_EQ(FindNextHit(book, SearchPattern("absent", MatchCase::No), position).place,
                  HitPlace::None);
        EXPECT_LE(book.lookups, kWalkIdentifiers) << std::hex << start;
    }
}

// The walk names the lessons of the schedule it could not fetch, in walk
// order, and none of the identifiers that name no lesson.
TEST(FindNextHit, LessonsThatCannotBeFetchedAreListed) {
    MemoryBlockSource book = CraftedBook(WholeSchedules({{Lesson(4, 2), TextLesson("manna")}}));
    const uint16_t shevat = AddressOfLesson(Lesson(11, 1)).container;
    book.RemoveBlock(shevat);
    Reader reader(book, Lesson(2, 5));
    // The hit comes before Shevat: nothing unread on the way.
    SearchHit hit = FindNextHit(book, SearchPattern("manna", MatchCase::No), reader.position);
    EXPECT_EQ(hit.place, HitPlace::OtherLesson);
    EXPECT_TRUE(hit.unreadable.empty());
    // A walk over the whole schedule passes the block of 1 to 11 Shevat.
    hit = FindNextHit(book, SearchPattern("absent", MatchCase::No), reader.position);
    EXPECT_EQ(hit.place, HitPlace::None);
    ASSERT_EQ(hit.unreadable.size(), 11u);
    for (size_t i = 0; i < hit.unreadable.size(); ++i) {
        EXPECT_EQ(hit.unreadable[i].id, Lesson(11, static_cast<int>(i) + 1));
        EXPECT_EQ(hit.unreadable[i].error, kContentNoContainer);
    }
}

TEST(FindNextHit, EmptyTextSearchesNothing) {
    const MemoryBlockSource inner = CraftedBook({{Lesson(5, 10), TextLesson("text")}});
    const CountingSource book(inner);
    Reader reader(book, Lesson(5, 10));
    book.lookups = 0;
    EXPECT_FALSE(reader.SearchAgain(""));
    EXPECT_EQ(book.lookups, 0);
}

}  // namespace
}  // namespace kelvo
