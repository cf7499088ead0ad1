// Search Again in the main window: the next hit of the search text, shown by
// scrolling to it, highlighting it and drawing the lesson banner. A hit in
// another lesson makes the day that reads it the current day.
#pragma once

namespace kelvo {

class ReaderWindow;

// 1 when a hit is shown; 0 when the search text is empty (nothing happens) or
// nothing was found ("Not Found!" is shown, the view and the day unchanged).
// The message is owned by the window in front: the search dialog when it
// started the search, else the main window.
int SearchAgain(ReaderWindow* window);

}  // namespace kelvo
