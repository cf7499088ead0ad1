/*
 * Swaps the view between the day's own lesson and the one the other schedule gives for that day.
 * The switch is state.otherScheduleLesson: 0 while the own lesson is shown, otherwise the lesson
 * shown instead. The day's lesson and Hebrew date are not changed, so the way back fetches the one
 * and formats the caption anew from the other. On the way over, the lesson is fetched before the
 * state changes, so a failed fetch leaves everything as it was.
 */
#include "app/other_schedule_command.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/bookmark_commands.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/other_schedule.h"
#include "content/fetch_content.h"
#include "platform/message_box.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

void Warn(const char16_t* text) {
    ShowMessage({.text = text, .caption = u"Error", .icon = MessageIcon::Warning});
}

void SetCaption(DayState& day, const std::string& caption) {
    // One place is kept for the closing 0, which captionLength does not count.
    const size_t length = std::min(caption.size(), size_t{kCaptionCapacity - 1});
    std::memcpy(day.caption, caption.data(), length);
    day.caption[length] = 0;
    day.captionLength = static_cast<int32_t>(length);
}

// Shows lesson in the view from its top.
bool ShowLesson(ReaderWindow* window, LessonId lesson) {
    ReaderState& state = window->State();
    ContentBuffer text = FetchContent(lesson);
    // Checked before the view is touched, so a failure keeps the old text and scroll position.
    if (!text) return false;
    if (state.mainView) {
        SetViewText(state.mainView.get(), std::move(text));
        state.mainView->firstLine = 0;
    }
    return true;
}

}  // namespace

void ForgetOtherSchedule(ReaderState& state) {
    if (state.otherScheduleLesson == 0) return;
    state.otherScheduleLesson = 0;
    state.day.captionLength = FormatHebrewDate(state.day.hebrewDate, state.day.caption);
    // Without a formatted date the marked caption could stay in the buffer, so it is ended by
    // hand.
    if (state.day.captionLength == 0) state.day.caption[0] = 0;
}

void ReturnFromOtherSchedule(ReaderWindow* window, OtherScheduleRedraw redraw) {
    ReaderState& state = window->State();
    if (state.otherScheduleLesson == 0) return;
    ForgetOtherSchedule(state);
    if (!ShowLesson(window, state.day.lesson)) {
        Warn(u"Could not access the\r\nThe lesson for the selected day");
    }
    if (redraw == OtherScheduleRedraw::Yes) {
        RedrawMain(window, kRedrawAll);
        UpdateBookmarkCheck(window);
    }
}

void ToggleOtherSchedule(ReaderWindow* window) {
    ReaderState& state = window->State();
    if (state.otherScheduleLesson != 0) {
        ReturnFromOtherSchedule(window, OtherScheduleRedraw::Yes);
        return;
    }
    const LessonId other = OtherScheduleLesson(state.day.lesson);
    const bool leap = (state.day.lesson & kLeapScheduleBit) != 0;
    // The message names the opposite of the day's own schedule: a leap-year lesson gives "common".
    if (other == 0) {
        const std::string text = std::string("The ") + (leap ? "common" : "leap") +
                                 "-year schedule has no lesson for " +
                                 std::string(state.day.caption) + ".";
        ShowMessage({.text = std::u16string(text.begin(), text.end()),
                     .caption = u"Kelvo",
                     .icon = MessageIcon::Information});
        return;
    }
    // Taken before ShowLesson, which sets firstLine to 0.
    const uint16_t ownFirstLine = state.mainView ? state.mainView->firstLine : 0;
    if (!ShowLesson(window, other)) {
        Warn(u"Could not access the\r\nThe lesson for the selected day");
        return;
    }
    state.otherScheduleLesson = other;
    state.ownLessonFirstLine = ownFirstLine;
    // The marked caption is built from day.caption before SetCaption writes over that same buffer.
    SetCaption(state.day, OtherScheduleCaption(state.day.caption, other));
    RedrawMain(window, kRedrawAll);
    UpdateBookmarkCheck(window);
}

}  // namespace kelvo
