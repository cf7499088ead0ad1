// The marks of every year the reader has touched, held while it runs: loaded
// from the store at a year's first use, changed by marking days, and saved back
// year by year.
//
// A year whose stored value cannot be read is damaged: it offers no marks, its
// days cannot be marked, and it is never saved, so its value stays in the store
// exactly as it was. The book itself is Qt-free and knows nothing of the store;
// it is given a loader (marks_store.h has the store's).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "progress/study_progress.h"
#include "progress/year_marks.h"

namespace kelvo {

enum class StoredYearState {
    Missing,  // nothing stored: no day read
    Read,     // the stored value was read
    Damaged,  // a value is stored but cannot be read
};

struct LoadedYear {
    StoredYearState state = StoredYearState::Missing;
    YearMarks marks;    // the year's marks (empty unless Read)
    std::string error;  // for Damaged: why the value cannot be read
};

using YearLoader = std::function<LoadedYear(int32_t year)>;

enum class MarkChange {
    Changed,    // the day's mark changed
    Unchanged,  // it already was as asked
    Damaged,    // the day's year is damaged; nothing changed
    NoSuchDay,  // outside the calendar
};

class MarkBook {
  public:
    explicit MarkBook(YearLoader loader);

    // The year's marks, loaded at first use; null for a damaged year or one
    // outside the calendar.
    const YearMarks* Year(int32_t year);
    bool IsDamaged(int32_t year);
    // Why a damaged year's value cannot be read; empty for any other year.
    std::string DamageOf(int32_t year);

    bool IsRead(AbsoluteDay day);
    MarkChange SetRead(AbsoluteDay day, bool read);
    MarkChange Toggle(AbsoluteDay day);

    // The years changed since they were last saved, in year order, and telling
    // the book that a year's marks (as they are now) are on disk.
    std::vector<int32_t> UnsavedYears() const;
    void SavedYear(int32_t year);

    // A lookup over this book for the figures of study_progress.h.
    MarksLookup Lookup();

  private:
    struct Entry {
        LoadedYear loaded;
        bool unsaved = false;
    };
    Entry* EntryOf(int32_t year);

    YearLoader loader_;
    std::map<int32_t, Entry> years_;
};

}  // namespace kelvo
