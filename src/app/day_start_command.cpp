/*
 * Lets the user change when the day begins and brings the reader into line with it: the new
 * setting is stored first, then the lesson or the caption is refreshed from it, and last the
 * DayClock reads the clock again.
 */
#include "app/day_start_command.h"

#include "app/day_clock.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "day_start_dialog/day_start_choice.h"
#include "day_start_dialog/day_start_dialog.h"
#include "platform/message_box.h"
#include "platform/utf8.h"

namespace kelvo {

void TellIfSunTimesMissing(ReaderState& state, const DayStart& start) {
    if (state.skyMissingTold) return;
    const std::string note = SkyMissingNote(start);
    if (note.empty()) return;
    // Set before the box opens, so that even a call made while it is up returns at once.
    state.skyMissingTold = true;
    ShowMessage({Utf16FromUtf8(note), u"Day Start", MessageIcon::Warning});
}

void ChangeDayStart(ReaderWindow* window) {
    ReaderState& state = window->State();
    TellIfSunTimesMissing(state, state.dayStart.start);
    const auto chosen = RunDayStartDialog(window, state.dayStart, ReaderToday(state).day);
    if (!chosen) return;
    state.dayStart = *chosen;
    state.dayStartKept = true;
    if (!ChosenDay(state)) {
        // Day 0 stands for today, reckoned by the setting stored above.
        GoToDay(window, 0);
    } else if (CaptionEvening(state)) {
        RedrawMain(window, kRedrawAll);
    }
    // The clock follower waits for the new rule's next turn.
    if (auto* clock = window->findChild<DayClock*>()) clock->Check();
}

}  // namespace kelvo
