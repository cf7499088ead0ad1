// What the window shows of its lesson outside the drawn view: the title names
// the lesson, the scroll bar's thumb is the share of the lesson on screen, the
// window keeps room for its toolbar, caption and a few lines, and assistive
// technology hears of each change. Called once after every drawing and every
// scroll (PaintMain, SyncScrollBarAndReflect).
#pragma once

#include <QString>
#include <span>

#include "app/commands.h"

class QAction;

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

// Names a toolbar button's action after its command, with a tip giving the
// keys. Done before the action joins the toolbar, so that its button is made
// once with its text rather than told of each change.
void DescribeToolbarAction(QAction* action, CommandId id);

}  // namespace kelvo
