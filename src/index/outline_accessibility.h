// The outline for assistive technology. It is drawn by us, so the outline area
// gets an accessible interface of its own: a tree whose items are the records
// shown, each named by its title, with its level, whether it is a section and
// whether it is open, and the keyboard focus as the focused item.
#pragma once

namespace kelvo {

class OutlineArea;

// Makes the outline area's accessible interface available; harmless to repeat.
void InstallOutlineAccessibility();

// Tells assistive technology that the outline changed (a section opened or
// closed, the focus moved).
void TellOutlineChange(OutlineArea* area);

}  // namespace kelvo
