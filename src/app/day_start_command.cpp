#include "app/day_start_command.h"

#include <cstdio>

#include "app/day_clock.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_window.h"
#include "day_start_dialog/day_start_dialog.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

DayStartSetting g_dayStart;

std::optional<std::string> ReadText(std::u16string_view name) {
    const auto text = ReadStringSetting(name);
    if (!text) return std::nullopt;
    std::string narrow;
    for (const char16_t unit : *text) {
        // The stored texts are ASCII; anything else cannot be read anyway.
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

void WriteText(std::u16string_view name, const std::string& text) {
    WriteStringSetting(name, std::u16string(text.begin(), text.end()));
}

}  // namespace

DayStartSetting& ReaderDayStart() {
    return g_dayStart;
}

TodayInForce ReaderToday() {
    return TodayInForceNow(g_dayStart);
}

void LoadDayStart() {
    const StoredDayStart stored{ReadText(kDayStartSetting), ReadText(kDayStartLatitudeSetting),
                                ReadText(kDayStartLongitudeSetting),
                                ReadText(kDayStartZoneSetting)};
    const LoadedDayStart loaded = ReadStoredDayStart(stored);
    g_dayStart = loaded.setting;
    if (!loaded.problem.empty()) {
        std::fprintf(stderr, "Kelvo: %s\n", loaded.problem.c_str());
        SaveDayStart();
    }
}

bool SaveDayStart() {
    const StoredDayStart stored = StoredFormOf(g_dayStart);
    SettingsWriteBatch batch;
    WriteText(kDayStartSetting, *stored.start);
    WriteText(kDayStartLatitudeSetting, *stored.latitude);
    WriteText(kDayStartLongitudeSetting, *stored.longitude);
    WriteText(kDayStartZoneSetting, *stored.zone);
    return batch.Commit();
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
