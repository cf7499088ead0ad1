// The book arranged for both schedules: where each schedule's portions begin
// and the verse range, title and content of every lesson.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "book/book_text.h"
#include "book/portions.h"
#include "book/schedule.h"

namespace kelvo {

struct ScheduleArrangement {
    ScheduleKind kind = ScheduleKind::kCommon;
    std::vector<LessonId> days;           // PortionDays(kind)
    std::vector<uint32_t> portionStarts;  // first verse of each portion, then the verse count
};

struct ArrangedLesson {
    LessonId id = 0;
    uint32_t firstVerse = 0;  // verses [firstVerse, lastVerse)
    uint32_t lastVerse = 0;
    std::string subtitle;  // "Portion 1 of 355"
};

// Verse costs for DividePortions: each verse's bytes in a lesson and whether
// a chapter ends after it.
std::vector<VerseCost> VerseCosts(const BookText& book);

// Divides the book into one portion per day of the schedule, the portions'
// lengths in proportion to weights (one per portion; empty for equal weights).
ScheduleArrangement ArrangeSchedule(const BookText& book, ScheduleKind kind,
                                    std::span<const uint32_t> weights = {});

// Every lesson of the schedule, in order of LessonId.
std::vector<ArrangedLesson> ArrangedLessons(const ScheduleArrangement& arrangement);

// The lesson (common or leap, by the arrangement) whose day-1..30 portion holds
// the verse.
LessonId LessonOfVerse(const ScheduleArrangement& arrangement, uint32_t verse);

}  // namespace kelvo
