/*
 * Copies the bookmark state into the menu item's check mark; a null window or missing item changes
 * nothing.
 */
#include "app/bookmark_commands.h"

#include <QAction>

#include "app/commands.h"
#include "app/reader_window.h"
#include "index/bookmarks.h"

namespace kelvo {

void UpdateBookmarkCheck(ReaderWindow* window) {
    if (!window) return;
    if (QAction* item = window->MenuAction(kCmdBookmark)) item->setChecked(IsBookmarked());
}

}  // namespace kelvo
