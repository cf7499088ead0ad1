#include "app/day_start_command.h"

#include <cstdio>

#include "app/day_clock.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_window.h"
#include "day_start_dialog/day_start_dialog.h"
#include "settings/flags.h"

namespace kelvo {
namespace {

DayStartSetting g_dayStart;

}  // namespace

DayStartSetting& ReaderDayStart() {
    return g_dayStart;
}

TodayInForce ReaderToday() {
    return TodayInForceNow(g_dayStart);
}

void LoadDayStart() {
    const LoadedDayStart loaded = ReadStoredDayStart(ReadDayStartFromStore());
    g_dayStart = loaded.setting;
    if (!loaded.problem.empty()) {
        std::fprintf(stderr, "Kelvo: %s\n", loaded.problem.c_str());
        SaveDayStart();
    }
}

bool SaveDayStart() {
    return WriteDayStartToStore(g_dayStart);
}

void SelectToday(ForceDay forceDay) {
    if ((Flags & kFlagChosenDay) != 0 && forceDay == ForceDay::No) return;
    SelectDay(ReaderToday().day, forceDay);
    Flags &= ~kFlagChosenDay;
}

void CaptionEvening() {
    if (CurrentDay.currentDay == 0) return;
    CaptionDay(CurrentDay, ReaderToday());
}

void ChangeDayStart(ReaderWindow* window) {
    const auto chosen = RunDayStartDialog(window, g_dayStart, ReaderToday().day);
    if (!chosen) return;
    g_dayStart = *chosen;
    SaveDayStart();
    if ((Flags & kFlagChosenDay) == 0) {
        GoToDay(window, 0);
    } else {
        CaptionEvening();
        RedrawMain(window, kRedrawAll);
    }
    // The clock follower waits for the new rule's next turn.
    if (auto* clock = window->findChild<DayClock*>()) clock->Check();
}

}  // namespace kelvo
