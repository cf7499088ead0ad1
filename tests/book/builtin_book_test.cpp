// The built-in book: it passes the check, it is what the packer makes from the
// imported text, and a schedule year read day by day, as the calendar picks
// the lessons, reads every verse once and in order.
#include <gtest/gtest.h>

#include <string_view>

#include "book/book_check.h"
#include "book/book_packer.h"
#include "book/lesson_builder.h"
#include "book/schedule.h"
#include "book/toc_builder.h"
#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "synthetic_book.h"

namespace kelvo {
namespace {

// The function-local static runs the import on the first call, and later calls share the result. A
// refused import is reported with EXPECT because the ASSERT macros return without a value, which a
// lambda returning a BookText cannot do.
const BookText& ImportedBook() {
    static const BookText book = [] {
        ImportResult imported = ImportBookText(BuiltListing());
        EXPECT_EQ(imported.error, "");
        return std::move(imported.text);
    }();
    return book;
}

TEST(BuiltInBook, PassesTheCheck) {
    const BookCheckReport report = CheckBook(BuiltInBlocks());
    // The message is evaluated only when the expectation fails, so front() is not called on the
    // empty list of a book that passes.
    EXPECT_TRUE(report.ok()) << report.failures.front();
    EXPECT_EQ(report.entries, 745u);
    EXPECT_EQ(report.verses, ImportedBook().verses.size());
}

TEST(BuiltInBook, IsWhatThePackerMakesEveryTime) {
    const PackedBook book = PackBook(ImportedBook());
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.blocks.size(), 76u);
    // The comparison runs from the packed blocks to the built ones, so a surplus built-in block
    // would go unseen here. The lookup of 1037 below covers the number just past the end of one
    // run.
    for (const auto& [number, bytes] : book.blocks) {
        const std::optional<BlockBytes> built = BuiltInBlocks().FindBlock(number);
        ASSERT_TRUE(built) << number;
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), built->begin(), built->end())) << number;
    }
    EXPECT_FALSE(BuiltInBlocks().FindBlock(1037));
    EXPECT_LE(book.largestEntryArea, 0xFFFFu);
}

// Reads the lessons of one schedule year day by day and checks that the verses
// come out as the imported text has them: every verse once, in order, under the
// right book and chapter headings.
void WalkScheduleYear(int32_t year) {
    const std::vector<Verse>& verses = ImportedBook().verses;
    // Month 9 is Kislev. The Hebrew year number changes in Tishri, month 7, so a schedule year
    // that begins on 19 Kislev ends on 18 Kislev of the next numbered year.
    const AbsoluteDay first = AbsoluteFromHebrew(9, 19, year);
    const AbsoluteDay last = AbsoluteFromHebrew(9, 18, year + 1);
    // The bit is decided by the year in which the schedule begins. It must hold through the last
    // weeks too, although those dates already belong to year + 1.
    const LessonId leapBit = HebrewLeapYear(year) ? kLeapScheduleBit : 0;
    size_t next = 0;
    // These live outside the day loop because a portion may begin in the middle of a chapter. Such
    // a lesson has no heading of its own, and its verses belong under the last headings read on an
    // earlier day.
    std::string book, chapter;
    for (AbsoluteDay day = first; day <= last; ++day) {
        const LessonId id = LessonOfHebrewDate(HebrewFromAbsolute(day));
        ASSERT_EQ(id & kLeapScheduleBit, leapBit) << "day " << day;
        int32_t error = 0;
        const ContentBuffer lesson = FetchContent(BuiltInBlocks(), id, &error);
        ASSERT_TRUE(lesson) << "lesson " << id << ": " << ContentErrorText(error);
        LessonWalker walker(lesson.span());
        ParagraphRecord record;
        // The first two records are the passage title and the portion line. They use the same
        // styles as book and chapter headings, so they are skipped by position, or the title would
        // be taken for a book name.
        for (int index = 0; walker.Next(record); ++index) {
            if (index >= 2 && record.style == kHeadingStyle) book = record.text;
            if (index >= 2 && record.style == kChapterStyle) chapter = record.text;
            if (record.style != kVerseStyle) continue;
            // The bound is checked before verses[next++] is read. The final comparison of `next`
            // with the verse count catches the opposite fault, a schedule that stops early.
            ASSERT_LT(next, verses.size()) << "lesson " << id << " reads past the end";
            const Verse& verse = verses[next++];
            const BookInfo& info = ReadingBookOrder()[verse.book];
            ASSERT_EQ(record.text, std::to_string(verse.number) + ' ' + verse.text)
                << VerseReference(verse) << " in lesson " << id;
            ASSERT_EQ(book, info.name) << VerseReference(verse);
            ASSERT_EQ(chapter, std::string(info.chapterWord) + ' ' + std::to_string(verse.chapter))
                << VerseReference(verse);
        }
    }
    EXPECT_EQ(next, verses.size());
}

// The first schedule year from `from` on of the wanted kind in which both slot
// 31s are read: Kislev at its start and Cheshvan at its end have 29 days.
int32_t YearWithBothSlots(int32_t from, bool leap) {
    // There is no upper bound: the search includes `from` itself and ends only at a match. Month 8
    // is looked up in year + 1 because the Cheshvan that closes the schedule year falls after the
    // change of year.
    for (int32_t year = from;; ++year) {
        if (HebrewLeapYear(year) == leap && LastDayOfHebrewMonth(9, year) == 29 &&
            LastDayOfHebrewMonth(8, year + 1) == 29) {
            return year;
        }
    }
}

TEST(BuiltInBook, ACommonScheduleYearReadsEveryVerseOnceInOrder) {
    WalkScheduleYear(YearWithBothSlots(5780, false));
}

TEST(BuiltInBook, ALeapScheduleYearReadsEveryVerseOnceInOrder) {
    // 5766 and 5767 are common years, so the search has to pass over both. Pinning 5768 makes a
    // change in the leap-year rule or in the month lengths visible before the walk begins.
    const int32_t year = YearWithBothSlots(5766, true);
    EXPECT_EQ(year, 5768);
    WalkScheduleYear(year);
}

TEST(BuiltInBook, AScheduleYearWithFullMonthsReadsEveryVerseOnceInOrder) {
    for (int32_t year = 5785;; ++year) {
        // With 30 days in both months, the 29th and the 30th each have a lesson of their own, so
        // this walk covers the lessons that the two walks above replace with slot 31. Whether the
        // year is leap does not matter here.
        if (LastDayOfHebrewMonth(9, year) == 30 && LastDayOfHebrewMonth(8, year + 1) == 30) {
            WalkScheduleYear(year);
            break;
        }
    }
}

TEST(BuiltInBook, TableOfContentsGroupsTheBooksUnderTheirSections) {
    int32_t error = 0;
    const ContentBuffer toc = FetchContent(BuiltInBlocks(), kTocId, &error);
    ASSERT_TRUE(toc) << ContentErrorText(error);
    struct Entry {
        uint16_t id;
        uint8_t style, level;
        std::string title;
    };
    std::vector<Entry> entries;
    const std::span<const uint8_t> bytes = toc.span();
    // An entry is a 16-bit id with the low byte first, a style byte, a level byte and a title
    // ending in 0. That makes title length + 5 bytes, so "Torah" takes 10 and the next entry
    // starts at offset 10. A zero style byte marks the end.
    for (size_t at = 0; bytes[at + 2] != 0;) {
        Entry entry{static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8), bytes[at + 2],
                    bytes[at + 3], reinterpret_cast<const char*>(&bytes[at + 4])};
        at += entry.title.size() + 5;
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> sections;
    std::vector<std::string> books;
    // Section ids count down by one in order of appearance, whatever their level, so the expected
    // id is kept across the whole loop.
    uint16_t sectionId = kTocFirstSectionId;
    for (const Entry& entry : entries) {
        if (entry.id & kTocSectionBit) {
            EXPECT_EQ(entry.id, sectionId--);
            sections.push_back(std::to_string(entry.level) + ' ' + entry.title);
            EXPECT_EQ(entry.style, entry.level == 1 ? kTocTopSectionStyle : kTocEntryStyle);
        } else {
            books.push_back(entry.title);
            EXPECT_EQ(entry.style, kTocEntryStyle);
            // Each collected section string starts with its level digit. A book sits one level
            // below the latest section: 2 under "1 Torah", 3 under "2 The Twelve".
            EXPECT_EQ(entry.level, sections.back()[0] == '1' ? 2 : 3) << entry.title;
            // Masking with both bits and expecting only the lesson bit also proves the leap bit
            // clear, so each book opens in the common schedule.
            EXPECT_EQ(entry.id & (kTocLessonBit | kLeapScheduleBit), kTocLessonBit) << entry.title;
        }
    }
    EXPECT_EQ(sections,
              (std::vector<std::string>{"1 Torah", "1 Prophets", "2 Former Prophets",
                                        "2 Latter Prophets", "2 The Twelve", "1 Writings"}));
    ASSERT_EQ(books.size(), 39u);
    for (size_t i = 0; i < books.size(); ++i) EXPECT_EQ(books[i], ReadingBookOrder()[i].name);
    // A lesson number holds the month in its high byte and the day in its low byte: 0x09 is month
    // 9 and 0x13 is day 19. Entry 0 is the Torah section, so Genesis is entry 1.
    EXPECT_EQ(entries[1].id, kTocLessonBit | 0x0913);  // Genesis on 19 Kislev
}

}  // namespace
}  // namespace kelvo
