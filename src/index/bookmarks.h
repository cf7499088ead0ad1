// The bookmark list: the marked LessonIds in the order they were added.
//
// The list is stored in the Bookmarks setting as little-endian 16-bit entries
// followed by one 16-bit 0 (count * 2 + 2 bytes; an empty list is the two bytes
// 0, 0). Every operation works on the list it is given; the reader owns its
// one list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calendar/lesson_id.h"

namespace kelvo {

struct BookmarkList {
    // Empty: no list (never loaded, or freed). Otherwise the bookmarks followed by
    // one 0 entry, so entries[count] == 0 and no entry before it is 0.
    std::vector<LessonId> entries;
    uint16_t count = 0;
};

// The list a stored value describes: its entries up to the first 0 entry or the
// end of the data (an odd last byte is ignored), at most 65535 of them. A stored
// empty list gives entries present with count 0.
BookmarkList BookmarksFromStored(std::span<const uint8_t> stored);
// The stored form of a list.
std::vector<uint8_t> StoredBookmarks(const BookmarkList& list);

bool IsBookmarked(const BookmarkList& list, LessonId lesson);
// Appends lesson unless it is already there, or it is 0, or the list is full.
void AddBookmark(BookmarkList& list, LessonId lesson);
// Removes every entry equal to lesson, keeping the order of the others.
void RemoveBookmark(BookmarkList& list, LessonId lesson);

// Replaces list with the stored one (none stored: an empty list).
void LoadBookmarks(BookmarkList& list);
// Writes list to the store (two 0 bytes when there is no list).
void SaveBookmarks(const BookmarkList& list);
void FreeBookmarks(BookmarkList& list);

// The bookmark command for lesson (the current day's): marks it when it is not
// marked, else removes it after asking "Remove Bookmark?" (Yes removes, No
// keeps, Cancel removes and sets skipRemovePrompt, which stops the question for
// the rest of the run; it is never stored). `marked` is IsBookmarked(list, lesson).
void ToggleBookmark(BookmarkList& list, LessonId lesson, bool marked, bool& skipRemovePrompt);

}  // namespace kelvo
