/*
 * Turns stored settings into the plain values a reminder look works with, and writes them back.
 * Ranges are checked on reading, while the writers store what they are given. The day found by
 * StoredDayInForce is the one to pass on to StoredDayRead and ReminderMessageOf, so that mark and
 * words concern the same lesson. Nothing is kept here between calls except the stateless zone
 * object.
 */
#include "reminder/reminder_store.h"

#include <memory>

#include "calendar/day_state.h"
#include "calendar/day_turn.h"
#include "day_start_dialog/day_start_choice.h"
#include "output/lesson_calendar.h"
#include "platform/clock/local_clock.h"
#include "platform/zone/zone_database.h"
#include "progress/marks_store.h"
#include "progress/study_progress.h"
#include "reminder/reminder_plan.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

class LocalZone final : public UtcOffsets {
  public:
    int32_t OffsetAt(UnixSeconds moment) const override {
        return LocalUtcOffsetAt(moment).value_or(0);
    }
};

}  // namespace

const UtcOffsets& LocalZoneNow() {
    static const LocalZone zone;
    return zone;
}

ReminderChoice ReadReminderChoice() {
    ReminderChoice choice;
    choice.on = ReadIntSetting(kReminderSetting, 0) == 1;
    const int32_t minute = ReadIntSetting(kReminderTimeSetting, kDefaultReminderMinute);
    // A stored 1439 stands, while 1440 or -1 gives 480, the default, rather than the nearest valid
    // minute.
    choice.minute = minute >= 0 && minute < kMinutesPerDay ? minute : kDefaultReminderMinute;
    return choice;
}

bool WriteReminderChoice(const ReminderChoice& choice) {
    SettingsWriteBatch batch;
    WriteIntSetting(kReminderSetting, choice.on ? 1 : 0);
    WriteIntSetting(kReminderTimeSetting, choice.minute);
    return batch.Commit();
}

AbsoluteDay ReadReminderDoneDay() {
    const int32_t day = ReadIntSetting(kReminderDoneDaySetting, 0);
    // 0 lies below the accepted days, so a value out of range reads as no day done.
    return day >= 1 && day <= kLastAbsoluteDay ? day : 0;
}

bool WriteReminderDoneDay(AbsoluteDay day) {
    return WriteIntSetting(kReminderDoneDaySetting, day);
}

StoredDay StoredDayInForce(UnixSeconds moment) {
    const LoadedDayStart loaded = ReadStoredDayStart(ReadDayStartFromStore());
    const DayStartSetting& setting = loaded.setting;
    StoredDay stored;
    stored.skyMissing = SkyMissingNote(setting.start);
    const bool sky = stored.skyMissing.empty();
    const DayStart start = sky ? setting.start : DayStart{};
    // The stored zone is loaded only when the sky times are there; a null zone, whether unset,
    // skipped or not loaded, falls back to the local one below.
    const std::unique_ptr<UtcOffsets> zone =
        setting.zone.empty() || !sky ? nullptr : LoadZone(setting.zone);
    stored.day = HebrewDayAt(moment, setting.location, start, zone ? *zone : LocalZoneNow()).day;
    return stored;
}

bool StoredDayRead(AbsoluteDay day) {
    const int32_t year = HebrewFromAbsolute(day).year;
    const LoadedYear loaded = ReadYearMarksSetting(year);
    if (loaded.state != StoredYearState::Read) return false;
    // The lookup offers just the year loaded above and answers null for others; its pointer is
    // into loaded, which outlives the call.
    return IsDayRead([&](int32_t wanted) { return wanted == year ? &loaded.marks : nullptr; }, day);
}

ReminderMessage ReminderMessageOf(const BlockSource& book, AbsoluteDay day) {
    const LessonDayText lesson = DescribeLessonDay(book, day);
    if (!lesson.error.empty()) {
        DayState state;
        bool chosen = false;
        SelectDay(state, chosen, day, ForceDay::Yes);
        const std::string date(state.caption, static_cast<size_t>(state.captionLength));
        return {"Today's lesson", date};
    }
    return {lesson.title, lesson.hebrewDate};
}

}  // namespace kelvo
