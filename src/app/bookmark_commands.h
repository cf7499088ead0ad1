// The bookmark's place in the Go menu: its check mark follows the current lesson.
#pragma once

namespace kelvo {

class ReaderWindow;

// Checks the "&Bookmark" item when the current lesson is bookmarked, else clears it.
void UpdateBookmarkCheck(ReaderWindow* window);

}  // namespace kelvo
