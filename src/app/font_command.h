// The font change command: the font dialog on the program's font choice, then
// the caption and the lesson drawn again in the new font.
#pragma once

namespace kelvo {

class ReaderWindow;

void ChangeFont(ReaderWindow* window);

}  // namespace kelvo
