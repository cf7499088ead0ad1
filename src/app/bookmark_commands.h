// The bookmark's place in the Go menu: its check mark follows the current lesson.
#pragma once

namespace kelvo {

class ReaderWindow;
struct ReaderState;

// Whether the current day's lesson is in the reader's bookmark list.
bool IsBookmarked(const ReaderState& state);
// The bookmark command on the current day's lesson (ToggleBookmark of the list).
void ToggleBookmark(ReaderState& state);

// Checks the "&Bookmark" item when the current lesson is bookmarked, else clears it.
void UpdateBookmarkCheck(ReaderWindow* window);

}  // namespace kelvo
