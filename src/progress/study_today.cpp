// Today for the marks: the local civil date.
#include "progress/study_today.h"

namespace kelvo {

AbsoluteDay StudyToday() {
    const DateTriple today = LocalDate();
    return AbsoluteFromGregorian(today.month, today.day, today.year);
}

}  // namespace kelvo
