// What the window shows of its lesson outside the drawn view: the title names
// the lesson, the scroll bar's thumb is the share of the lesson on screen, the
// window keeps room for its toolbar, caption and a few lines, and assistive
// technology hears of each change. Called once after every drawing and every
// scroll (PaintMain, SyncScrollBarAndReflect).
#pragma once

#include <QString>
#include <span>

class QToolBar;

namespace kelvo {

class ReaderWindow;

// "Title - Kelvo" for a lesson with a title record, "Kelvo" otherwise.
QString WindowTitleFor(std::span<const uint8_t> stream);

// Lines of text the smallest window still shows.
inline constexpr int kMinimumTextLines = 3;

void ReflectLesson(ReaderWindow* window);

// Once the window has its toolbar and first lesson: the title, the minimum size
// (from the first lesson's tallest line) and the clock that moves today's lesson
// along with the date.
void EquipWindow(ReaderWindow* window);

// Names the toolbar's buttons after their commands, with tips giving the keys.
void DescribeToolbar(QToolBar* toolbar);

}  // namespace kelvo
