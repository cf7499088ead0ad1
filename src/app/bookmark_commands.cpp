/*
 * Applies the bookmark command to the current day's lesson and shows the list's answer as a check
 * mark in the menu; toggling does not touch the mark, so UpdateBookmarkCheck has to be called
 * afterwards.
 */
#include "app/bookmark_commands.h"

#include <QAction>

#include "app/commands.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "index/bookmarks.h"

namespace kelvo {

bool IsBookmarked(const ReaderState& state) {
    return IsBookmarked(state.bookmarks, state.day.lesson);
}

void ToggleBookmark(ReaderState& state) {
    ToggleBookmark(state.bookmarks, state.day.lesson, IsBookmarked(state), state.skipRemovePrompt);
}

void UpdateBookmarkCheck(ReaderWindow* window) {
    if (!window) return;
    if (QAction* item = window->MenuAction(kCmdBookmark))
        item->setChecked(IsBookmarked(window->State()));
}

}  // namespace kelvo
