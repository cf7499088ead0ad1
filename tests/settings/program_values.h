// The reader's values a run leaves in memory for the exit save to write, and
// putting them there.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/reader_state.h"
#include "calendar/hebrew_calendar.h"
#include "index/bookmarks.h"
#include "textview/font_spec.h"

namespace kelvo::testing {

struct ProgramValues {
    const char* search;
    std::u16string_view face;
    int32_t pointSize;
    int32_t asciiBase;
    uint32_t flags;
    AbsoluteDay day;
    LessonId lesson;
    std::vector<LessonId> bookmarks;
};

// Replaces the search text, the font, the flags, the day, the lesson and the
// bookmarks of Reader() with these.
inline void PutInMemory(const ProgramValues& values) {
    std::memset(Reader().searchText, 0, sizeof Reader().searchText);
    std::strncpy(Reader().searchText, values.search, sizeof Reader().searchText - 1);
    Reader().programFont = FontSpec{};
    values.face.copy(Reader().programFont.faceName, values.face.size());
    Reader().programFont.pointSize = values.pointSize;
    Reader().programFont.asciiBase = values.asciiBase;
    Reader().flags = values.flags;
    Reader().day.currentDay = values.day;
    Reader().day.lesson = values.lesson;
    FreeBookmarks(Reader().bookmarks);
    for (LessonId lesson : values.bookmarks) AddBookmark(Reader().bookmarks, lesson);
}

}  // namespace kelvo::testing
