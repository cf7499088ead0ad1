/*
 * Turns a schedule's weights into verse ranges and answers lookups on them. ArrangeSchedule costs
 * every verse, lets DividePortions cut the book and stores the cuts beside the days.
 * ArrangedLessons and LessonOfVerse then read both lists by the same index, so days and
 * portionStarts must stay in step.
 */
#include "book/arrangement.h"

#include <algorithm>

#include "book/lesson_builder.h"
#include "book/portions.h"

namespace kelvo {

std::vector<VerseCost> VerseCosts(const BookText& book) {
    const std::vector<Verse>& verses = book.verses;
    std::vector<VerseCost> costs(verses.size());
    for (size_t i = 0; i < verses.size(); ++i) {
        costs[i].bytes = VerseRecordBytes(verses[i]);
        // Verses numbered 1, 2, 1 give false, true, true: the book's last verse ends a chapter
        // too.
        costs[i].endsChapter = i + 1 == verses.size() || verses[i + 1].number == 1;
    }
    return costs;
}

ScheduleArrangement ArrangeSchedule(const BookText& book, ScheduleKind kind,
                                    std::span<const uint32_t> weights) {
    ScheduleArrangement arrangement;
    arrangement.kind = kind;
    arrangement.days = PortionDays(kind);
    // Declared outside the branch because weights, a view, points at it until DividePortions
    // returns.
    std::vector<uint32_t> equal;
    if (weights.empty()) {
        equal.assign(arrangement.days.size(), 1);
        weights = equal;
    }
    const std::vector<VerseCost> costs = VerseCosts(book);
    arrangement.portionStarts = DividePortions(costs, weights);
    return arrangement;
}

std::vector<ArrangedLesson> ArrangedLessons(const ScheduleArrangement& arrangement) {
    const std::string ofTotal = " of " + std::to_string(arrangement.days.size());
    std::vector<ArrangedLesson> lessons;
    for (const ScheduledLesson& scheduled : ScheduledLessons(arrangement.kind)) {
        ArrangedLesson lesson;
        lesson.id = scheduled.id;
        const auto first = static_cast<size_t>(scheduled.firstPortion);
        const auto end = first + static_cast<size_t>(scheduled.portionCount);
        lesson.firstVerse = arrangement.portionStarts[first];
        // For the last portion this reads the verse count stored as an extra entry.
        lesson.lastVerse = arrangement.portionStarts[end];
        lesson.subtitle =
            scheduled.portionCount == 1
                ? "Portion " + std::to_string(first + 1) + ofTotal
                : "Portions " + std::to_string(first + 1) + " and " + std::to_string(end) + ofTotal;
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

LessonId LessonOfVerse(const ScheduleArrangement& arrangement, uint32_t verse) {
    const std::vector<uint32_t>& starts = arrangement.portionStarts;
    // The closing verse count is left out of the search: with starts 0, 5, 9 and count 12, verse 5
    // stops at 9 and gives days[1].
    const auto next = std::upper_bound(starts.begin(), starts.end() - 1, verse);
    return arrangement.days[static_cast<size_t>(next - starts.begin() - 1)];
}

}  // namespace kelvo
