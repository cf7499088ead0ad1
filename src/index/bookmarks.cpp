// The bookmark list operations, and the list over the settings.
#include "index/bookmarks.h"

#include <algorithm>
#include <limits>

#include "platform/message_box.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"

namespace kelvo {

namespace {
// The largest number of bookmarks that the 16-bit count can express.
constexpr size_t kMaxBookmarks = std::numeric_limits<uint16_t>::max();
}  // namespace

BookmarkList BookmarksFromStored(std::span<const uint8_t> stored) {
    BookmarkList list;
    for (size_t i = 0; i + 1 < stored.size() && list.entries.size() < kMaxBookmarks; i += 2) {
        // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
        const auto entry = static_cast<LessonId>(stored[i] | (stored[i + 1] << 8));
        if (entry == 0) break;
        list.entries.push_back(entry);
    }
    list.count = static_cast<uint16_t>(list.entries.size());
    // Added even when nothing was read, so a stored empty list stays distinct from no list, whose
    // entries are empty.
    list.entries.push_back(0);
    return list;
}

std::vector<uint8_t> StoredBookmarks(const BookmarkList& list) {
    std::vector<uint8_t> stored;
    stored.reserve(list.count * 2u + 2u);
    // The second bound keeps the loop inside entries should count be larger than the vector.
    for (size_t i = 0; i < list.count && i < list.entries.size(); ++i) {
        stored.push_back(static_cast<uint8_t>(list.entries[i] & 0xFF));
        stored.push_back(static_cast<uint8_t>(list.entries[i] >> 8));
    }
    stored.insert(stored.end(), {0, 0});
    return stored;
}

bool IsBookmarked(const BookmarkList& list, LessonId lesson) {
    if (lesson == 0 || list.entries.empty()) return false;
    // The search ends at count, which leaves the closing 0 out.
    const auto end = list.entries.begin() + list.count;
    return std::find(list.entries.begin(), end, lesson) != end;
}

void AddBookmark(BookmarkList& list, LessonId lesson) {
    // A 0 entry would end the list early, and count is 16 bits.
    if (lesson == 0 || IsBookmarked(list, lesson) || list.count == kMaxBookmarks) return;
    // Gives a list that was never loaded its closing 0, so that the slot at count exists.
    if (list.entries.empty()) list.entries.push_back(0);
    // Overwrites the closing 0 and then appends a new one: {5, 0} with 9 added becomes {5, 9, 0},
    // and count goes from 1 to 2.
    list.entries[list.count] = lesson;
    list.entries.push_back(0);
    ++list.count;
}

void RemoveBookmark(BookmarkList& list, LessonId lesson) {
    if (list.entries.empty()) return;
    const auto end = list.entries.begin() + list.count;
    // Packs the kept entries to the front. Removing 9 from {5, 9, 7, 0} gives count 2, and the
    // resize and final 0 leave {5, 7, 0}.
    const auto kept = std::remove(list.entries.begin(), end, lesson);
    list.count = static_cast<uint16_t>(kept - list.entries.begin());
    list.entries.resize(list.count + 1u);
    list.entries[list.count] = 0;
}

void LoadBookmarks(BookmarkList& list) {
    // Emptied first, so when no setting is read the old bookmarks do not remain.
    FreeBookmarks(list);
    if (const auto stored = ReadBinarySetting(kBookmarksSetting)) {
        list = BookmarksFromStored(*stored);
    }
}

void SaveBookmarks(const BookmarkList& list) {
    WriteBinarySetting(kBookmarksSetting, StoredBookmarks(list));
}

void FreeBookmarks(BookmarkList& list) {
    list = BookmarkList{};
}

// Changes only the list in memory; storing it is left to SaveBookmarks. The path follows marked,
// which the caller must have worked out for this same list and lesson.
void ToggleBookmark(BookmarkList& list, LessonId lesson, bool marked, bool& skipRemovePrompt) {
    if (!marked) {
        AddBookmark(list, lesson);
        return;
    }
    if (!skipRemovePrompt) {
        const MessageResult answer =
            ShowMessage({u"Remove Bookmark?\n\nCancel - Don't ask again", u"Bookmark",
                         MessageIcon::None, MessageButtons::YesNoCancel});
        if (answer == MessageResult::No) return;
        // Cancel does not return: it silences later questions and goes on to the removal, as Yes
        // does.
        if (answer == MessageResult::Cancel) skipRemovePrompt = true;
    }
    RemoveBookmark(list, lesson);
}

}  // namespace kelvo
