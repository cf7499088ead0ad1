// Search Again in the main window: the next hit of the search text, shown by
// scrolling to it, highlighting it and drawing the lesson banner. A hit in
// another lesson makes the day that reads it the current day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/search_walk.h"

namespace kelvo {

class ReaderWindow;
struct ReaderState;

// The reader's search text with its Match Case.
SearchPattern ReaderSearchPattern(const ReaderState& state);
// Where Search Again starts: the lesson on screen, its hit, the day.
SearchPosition ReaderSearchPosition(const ReaderState& state);
// The book the reader shows (an empty one when there is none).
const BlockSource& SearchBook();

// Scrolls to the hit, redraws the window, then draws the hit highlighted and
// the lesson's banner over the lines.
void ShowSearchHit(ReaderWindow* window, uint32_t offset, size_t length);
// One message for a walk, however many lessons it could not read.
void TellUnreadable(const std::vector<UnreadableLesson>& unreadable);

// 1 when a hit is shown; 0 when the search text is empty (nothing happens) or
// nothing was found ("Not Found!" is shown, the view and the day unchanged).
// The message is owned by the window in front: the search dialog when it
// started the search, else the main window.
int SearchAgain(ReaderWindow* window);

}  // namespace kelvo
