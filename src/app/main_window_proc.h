// The main window's input and commands: what each message of the window does.
//
// The widgets deliver their events here already decoded (a command id, a key
// code, a client point, a wheel delta, a scroll-bar request); every scroll goes
// through the view's ScrollView and is followed by a scroll-bar sync.
#pragma once

#include <cstdint>

#include "app/commands.h"
#include "app/input_rules.h"
#include "platform/key_codes.h"
#include "textview/text_render.h"

namespace kelvo {

class ReaderWindow;
struct TextView;

// Carries out a command; 0 when it handled the id, 1 when not.
int HandleCommand(ReaderWindow* window, CommandId id);

// A left-button press at client point (x, y).
void OnMainClick(ReaderWindow* window, int32_t x, int32_t y);
// Pages the view for a press at (x, y); true when it did.
bool MousePage(ReaderWindow* window, TextView* view, int32_t x, int32_t y, ScrollRedraw redraw);
// Whether (x, y) is in the view rectangle grown by the gutter.
bool HitLessonArea(const TextView* view, int32_t gutterWidth, int32_t x, int32_t y);

// A key press; true when the key table handled it.
bool OnMainKey(ReaderWindow* window, int virtualKey);
// The help key (F1): the About box.
void OnMainHelp(ReaderWindow* window);
// A wheel turn of delta (120 a notch).
void OnMainWheel(ReaderWindow* window, int32_t delta);
// A request of the scroll bar with the thumb at position.
void OnMainScroll(ReaderWindow* window, ScrollRequest request, int32_t position);

// The window is going away: toolbar, placement, then the program's shutdown.
void OnMainDestroy(ReaderWindow* window);

}  // namespace kelvo
