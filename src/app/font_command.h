// The font change command: the font dialog on the program's font choice, then
// the caption and the lesson drawn again in the new font. Zooming steps the
// lesson's size through the dialog's size list without touching the choice;
// the colour scheme commands switch the palette and draw everything again.
#pragma once

#include "textview/font_spec.h"

namespace kelvo {

class ReaderWindow;
struct ReaderState;

void ChangeFont(ReaderWindow* window);

// The font the lesson view shows: the font choice at the zoom size, if zoomed.
FontSpec ViewFont(const ReaderState& state);
// step +1 larger, -1 smaller, 0 back to the chosen size; the lesson's first
// visible line stays the first one. The caption keeps its size.
void ZoomLesson(ReaderWindow* window, int step);

// Applies the state's colour scheme (at start, and after a change).
void ApplyReaderColorScheme(ReaderState& state);
// A choice from the View menu: stored, applied, the window drawn again.
void ChooseColorScheme(ReaderWindow* window, int scheme);
// The View menu's check marks follow the state's scheme.
void UpdateColorSchemeChecks(ReaderWindow* window);

}  // namespace kelvo
