// The reader's marks, year by year, loaded lazily.
#include "progress/mark_book.h"

#include <utility>

namespace kelvo {

MarkBook::MarkBook(YearLoader loader) : loader_(std::move(loader)) {}

// Loads a year at its first use and keeps it for the life of the book. Nothing erases entries and
// a std::map never moves its nodes, so the pointers handed out here and by Year stay good while
// other years load. An empty loader makes every year Missing.
MarkBook::Entry* MarkBook::EntryOf(int32_t year) {
    if (year < 1 || year > kLastHebrewYear) return nullptr;
    auto found = years_.find(year);
    if (found == years_.end()) {
        Entry entry;
        entry.loaded = loader_ ? loader_(year) : LoadedYear{};
        // Missing and damaged years still get marks of the right length, so SetRead can index into
        // a Missing year at once.
        if (entry.loaded.state != StoredYearState::Read) entry.loaded.marks = EmptyYearMarks(year);
        found = years_.emplace(year, std::move(entry)).first;
    }
    return &found->second;
}

const YearMarks* MarkBook::Year(int32_t year) {
    Entry* entry = EntryOf(year);
    if (!entry || entry->loaded.state == StoredYearState::Damaged) return nullptr;
    return &entry->loaded.marks;
}

bool MarkBook::IsDamaged(int32_t year) {
    const Entry* entry = EntryOf(year);
    return entry && entry->loaded.state == StoredYearState::Damaged;
}

std::string MarkBook::DamageOf(int32_t year) {
    return IsDamaged(year) ? EntryOf(year)->loaded.error : std::string();
}

bool MarkBook::IsRead(AbsoluteDay day) {
    if (day < 1 || day > kLastAbsoluteDay) return false;
    const int32_t year = HebrewFromAbsolute(day).year;
    const YearMarks* marks = Year(year);
    return marks && IsMarked(*marks, day - FirstDayOfHebrewYear(year));
}

MarkChange MarkBook::SetRead(AbsoluteDay day, bool read) {
    if (day < 1 || day > kLastAbsoluteDay) return MarkChange::NoSuchDay;
    const int32_t year = HebrewFromAbsolute(day).year;
    Entry* entry = EntryOf(year);
    if (!entry) return MarkChange::NoSuchDay;
    // Refusing here, before unsaved is set, keeps a damaged year out of UnsavedYears and so its
    // stored value from being overwritten.
    if (entry->loaded.state == StoredYearState::Damaged) return MarkChange::Damaged;
    const auto index = static_cast<size_t>(day - FirstDayOfHebrewYear(year));
    if (entry->loaded.marks.read[index] == read) return MarkChange::Unchanged;
    entry->loaded.marks.read[index] = read;
    entry->unsaved = true;
    return MarkChange::Changed;
}

MarkChange MarkBook::Toggle(AbsoluteDay day) {
    // In a damaged year or outside the calendar IsRead answers false, so this asks for a mark and
    // SetRead returns the reason for refusing it.
    return SetRead(day, !IsRead(day));
}

std::vector<int32_t> MarkBook::UnsavedYears() const {
    std::vector<int32_t> years;
    for (const auto& [year, entry] : years_) {
        if (entry.unsaved) years.push_back(year);
    }
    return years;
}

void MarkBook::SavedYear(int32_t year) {
    const auto found = years_.find(year);
    if (found != years_.end()) found->second.unsaved = false;
}

MarksLookup MarkBook::Lookup() {
    // The lookup holds a pointer to this book, so it must not be used after the book is destroyed
    // or moved.
    return [this](int32_t year) { return Year(year); };
}

}  // namespace kelvo
