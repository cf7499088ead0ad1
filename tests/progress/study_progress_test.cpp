// The figures of a year: counts per month in year order for a common and a leap
// year, missed days only before today, the oldest unread day, and the streaks
// at their edges (today not yet read, a run across the new year, days read ahead).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "progress/study_progress.h"
#include "progress/year_marks.h"

namespace kelvo {
namespace {

// Marks of any years, built from the days read.
class Marks {
  public:
    Marks() = default;
    // Not explicit, so a table row can write its marks as a braced list of days. An empty list {}
    // takes the default constructor and gives a book with no years.
    Marks(std::initializer_list<AbsoluteDay> days) {
        for (AbsoluteDay day : days) Read(day);
    }
    // A day is stored under its own Hebrew year, as a bit counted from 0 at that year's first day.
    // try_emplace leaves a year that is already there untouched, so later days add to its marks.
    // Reading the same day twice changes nothing.
    void Read(AbsoluteDay day) {
        const int32_t year = HebrewFromAbsolute(day).year;
        auto found = years_.try_emplace(year, EmptyYearMarks(year)).first;
        found->second.read.set(static_cast<size_t>(day - FirstDayOfHebrewYear(year)));
    }
    // Both ends are included, and the range may cross a new year because each day finds its own
    // year. A range with from after to reads nothing.
    void ReadRange(AbsoluteDay from, AbsoluteDay to) {
        for (AbsoluteDay d = from; d <= to; ++d) Read(d);
    }
    // The lookup holds a pointer to this object and hands out pointers into its map, so the Marks
    // must outlive it and must not be moved elsewhere in between. A year with no day read gives
    // nullptr, which the figures must treat as wholly unread. Days read after the call are still
    // seen.
    MarksLookup Lookup() const {
        return [this](int32_t year) -> const YearMarks* {
            const auto found = years_.find(year);
            return found == years_.end() ? nullptr : &found->second;
        };
    }
    const YearMarks* Year(int32_t year) const { return Lookup()(year); }

  private:
    std::map<int32_t, YearMarks> years_;
};

AbsoluteDay Hebrew(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

// The year starts at month 7 and month 1 follows the last Adar, so a leap year puts 13 between 12
// and 1.
TEST(StudyProgress, MonthsComeInTheYearsOrder) {
    EXPECT_EQ(MonthsInYearOrder(5786),
              (std::vector<int32_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(MonthsInYearOrder(5787),
              (std::vector<int32_t>{7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6}));
}

TEST(StudyProgress, ACommonAndALeapYearAreCountedMonthByMonth) {
    struct Case {
        int32_t year;
        size_t months;
    };
    for (const Case c : {Case{5769, 12}, Case{5768, 13}}) {
        SCOPED_TRACE(c.year);
        // Read: all of Tishrei, 29 Cheshvan, 1 Adar II (leap) or 1 Adar; today 10 Nisan.
        Marks marks;
        marks.ReadRange(Hebrew(7, 1, c.year), Hebrew(7, 30, c.year));
        marks.Read(Hebrew(8, 29, c.year));
        // 12 in a common year and 13 in a leap one, so the same steps read the Adar just before
        // Nisan in both.
        const int32_t lastAdar = LastMonthOfHebrewYear(c.year);
        marks.Read(Hebrew(lastAdar, 1, c.year));
        const AbsoluteDay today = Hebrew(1, 10, c.year);
        const YearProgress p = SummarizeYear(marks.Lookup(), c.year, today);
        ASSERT_EQ(p.months.size(), c.months);
        EXPECT_EQ(p.days, DaysInHebrewYear(c.year));
        // 30 days of Tishrei, one of Cheshvan and one of Adar.
        EXPECT_EQ(p.read, 32);
        // The fields run month, days, read, missed.
        EXPECT_EQ(p.months[0], (MonthProgress{7, 30, 30, 0}));
        EXPECT_EQ(p.months[1], (MonthProgress{8, 29, 1, 28}));  // both years have a short Cheshvan
        // Tishrei sits at index 0, so months up to the last Adar are found at their number less 7:
        // index 5 for month 12, 6 for month 13.
        const MonthProgress& adar = p.months[lastAdar - 7];
        EXPECT_EQ(adar, (MonthProgress{lastAdar, 29, 1, 28}));
        // Nisan to Elul are always the last six entries, so Nisan is at index 6 of 12 or 7 of 13.
        const MonthProgress& nisan = p.months[c.months - 6];
        EXPECT_EQ(nisan, (MonthProgress{1, 30, 0, 9}));  // 1..9 Nisan missed, the 10th is today
        // Elul lies wholly after today, so its unread days are not missed.
        EXPECT_EQ(p.months.back(), (MonthProgress{6, 29, 0, 0}));
        // All 32 read days come before today, so the rest of the days gone by are missed. In 5769,
        // 10 Nisan is 186 days after the first day, which leaves 154.
        EXPECT_EQ(p.missed, today - FirstDayOfHebrewYear(c.year) - 32);
        EXPECT_EQ(p.missed, UnreadBeforeToday(marks.Year(c.year), c.year, today));
        int32_t sum = 0;
        for (const MonthProgress& m : p.months) sum += m.days;
        EXPECT_EQ(sum, p.days);
    }
}

TEST(StudyProgress, MissedDaysAreOnlyThoseBeforeToday) {
    const int32_t year = 5786;
    const AbsoluteDay first = FirstDayOfHebrewYear(year);
    const AbsoluteDay last = first + DaysInHebrewYear(year) - 1;
    const Marks none;
    struct Case {
        const char* what;
        AbsoluteDay today;
        int32_t missed;
        AbsoluteDay oldest;
    };
    // With no marks at all, missed is the number of the year's days before today, held at the
    // year's length once the year is over. An oldest day of 0 means there is none.
    const Case kCases[] = {
        {"the year has not begun", first - 10, 0, 0},
        {"today is its first day", first, 0, 0},
        {"its second day", first + 1, 1, first},
        {"its last day", last, DaysInHebrewYear(year) - 1, first},
        {"a later year", last + 400, DaysInHebrewYear(year), first},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnreadBeforeToday(nullptr, year, c.today), c.missed);
        EXPECT_EQ(SummarizeYear(none.Lookup(), year, c.today).missed, c.missed);
        EXPECT_EQ(OldestUnreadDay(nullptr, year, c.today), c.oldest);
    }
    // The oldest unread day skips what is read; none left before today gives 0.
    Marks marks;
    marks.ReadRange(first, first + 4);
    EXPECT_EQ(OldestUnreadDay(marks.Year(year), year, first + 9), first + 5);
    // Days first to first + 4 are read and today is first + 5: today is unread but does not count
    // yet.
    EXPECT_EQ(OldestUnreadDay(marks.Year(year), year, first + 5), 0);
    EXPECT_EQ(OldestUnreadDay(marks.Year(year), year, first + 3), 0);
}

TEST(StudyProgress, StreaksAtTheirEdges) {
    const AbsoluteDay newYear = FirstDayOfHebrewYear(5787);  // 1 Tishrei 5787
    const AbsoluteDay day = Hebrew(10, 8, 5787);             // a day inside the year
    struct Case {
        const char* what;
        Marks marks;
        AbsoluteDay today;
        int32_t streak;
        int32_t longest;  // of the year of today
    };
    // The streak ends today if today is read, otherwise yesterday. The longest run counts in full
    // when it reaches into the year, but a run wholly inside the year before is left out unless it
    // is the current streak, as in the row where the new year is not read yet.
    const Case kCases[] = {
        {"nothing read", {}, day, 0, 0},
        {"three days up to today", {day - 2, day - 1, day}, day, 3, 3},
        {"today not read yet: up to yesterday", {day - 3, day - 2, day - 1}, day, 3, 3},
        {"yesterday not read either", {day - 3, day - 2}, day, 0, 2},
        {"only today", {day}, day, 1, 1},
        {"a gap breaks the run", {day - 5, day - 4, day - 3, day - 1, day}, day, 2, 3},
        {"days read ahead count in the longest only", {day, day + 1, day + 2, day + 3}, day, 1, 4},
        {"across the new year",
         {newYear - 2, newYear - 1, newYear, newYear + 1},
         newYear + 1,
         4,
         4},
        {"the new year not read yet", {newYear - 2, newYear - 1}, newYear, 2, 2},
        {"a long run of the year before",
         {newYear - 9, newYear - 8, newYear - 7, newYear + 3},
         newYear + 3,
         1,
         1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const MarksLookup lookup = c.marks.Lookup();
        // The streak is asked for directly and again through the summary, and both must agree.
        EXPECT_EQ(CurrentStreak(lookup, c.today), c.streak);
        const int32_t year = HebrewFromAbsolute(c.today).year;
        const YearProgress p = SummarizeYear(lookup, year, c.today);
        EXPECT_EQ(p.streak, c.streak);
        EXPECT_EQ(p.longest, c.longest);
    }
}

TEST(StudyProgress, APastYearsRunIntoTheNextIsCountedInFull) {
    const AbsoluteDay newYear = FirstDayOfHebrewYear(5787);
    Marks marks;
    marks.ReadRange(newYear - 5, newYear + 9);  // 5 days of 5786, 10 of 5787
    const AbsoluteDay today = newYear + 20;
    const YearProgress past = SummarizeYear(marks.Lookup(), 5786, today);
    // The count of read days stops at the year's end, while the longest run below goes on over it:
    // 5 + 10 = 15.
    EXPECT_EQ(past.read, 5);
    EXPECT_EQ(past.streak, 5);  // at the year's last day
    EXPECT_EQ(past.longest, 15);
    const YearProgress now = SummarizeYear(marks.Lookup(), 5787, today);
    EXPECT_EQ(now.read, 10);
    // The last day read is newYear + 9 and today is newYear + 20, so the run is long broken.
    EXPECT_EQ(now.streak, 0);
    EXPECT_EQ(now.longest, 15);
    // A year that has not begun has no streak.
    EXPECT_EQ(SummarizeYear(marks.Lookup(), 5788, today).streak, 0);
}

TEST(StudyProgress, AWholeYearReadAndTheEndsOfTheCalendar) {
    const int32_t year = 5768;
    Marks marks;
    const AbsoluteDay first = FirstDayOfHebrewYear(year);
    const int32_t days = DaysInHebrewYear(year);
    marks.ReadRange(first, first + days - 1);
    // Today is well past the year's end, so every day counts as gone by and the streak is taken at
    // the year's last day.
    const YearProgress p = SummarizeYear(marks.Lookup(), year, first + days + 30);
    EXPECT_EQ(p.read, days);
    EXPECT_EQ(p.missed, 0);
    EXPECT_EQ(p.streak, days);  // seen from its last day
    EXPECT_EQ(p.longest, days);
    // Days outside the calendar are never read and end every walk.
    EXPECT_FALSE(IsDayRead(marks.Lookup(), 0));
    EXPECT_EQ(RunEndingAt(marks.Lookup(), 0), 0);
    // The walk back from day 3 has to stop at day 0, giving 3.
    Marks start{1, 2, 3};
    EXPECT_EQ(RunEndingAt(start.Lookup(), 3), 3);
}

}  // namespace
}  // namespace kelvo
