// The main window's display: creating the toolbar, the date bar and the lesson
// view; following size changes; painting; keeping the scroll bar in step; and
// the two ways every day-changing command goes, GoToDay and GoToLesson.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"
#include "platform/canvas/canvas.h"

namespace kelvo {

class ReaderWindow;
struct ReaderState;

// The creation step: toolbar, then CreateLessonView.
void OnMainCreate(ReaderWindow* window);
// The date bar, the lesson view and the first lesson.
void CreateLessonView(ReaderWindow* window);
// Makes the caption font again from the reader's font choice.
void CreateDateBarFont(ReaderWindow* window);
// The client area's new size.
void OnMainSize(ReaderWindow* window, int32_t width, int32_t height);
// Paints into dc, or into the client area's own canvas when dc is null, then
// reflects the lesson in the window (ReflectLesson).
void PaintMain(Canvas* dc, ReaderWindow* window, uint32_t flags);
// Draws at once, then syncs the scroll bar.
void RedrawMain(ReaderWindow* window, uint32_t flags);
// The date bar's light grey band and the caption on it.
void PaintDateBar(Canvas* dc, ReaderState& state);
void DrawDateCaption(Canvas* dc, ReaderState& state);
// The scroll bar's range and thumb follow the view's lines.
void SyncScrollBar(ReaderWindow* window);
// After a change of the view that drew it without PaintMain (a scroll, a new
// size or font): the scroll bar follows it and the window reflects the lesson.
void SyncScrollBarAndReflect(ReaderWindow* window);
// Shows the lesson of day (0 = today); a missing lesson leaves everything as it
// was and warns.
void GoToDay(ReaderWindow* window, AbsoluteDay day);
// Shows the lesson id (low 16 bits) at its date near the current day.
void GoToLesson(ReaderWindow* window, uint32_t id);

// The toolbar's outer height, or 0 without a toolbar.
int32_t ToolbarHeight(const ReaderWindow* window);

}  // namespace kelvo
