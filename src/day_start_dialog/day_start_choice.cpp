/*
 * Turns the stored day start texts into a checked setting and back, and works out from that
 * setting which day is in force and what the user is told. Reading checks the start, then the
 * location, then the zone; the first failure leaves the default setting and a problem text. The
 * current day comes from the local clock or from the sun's times at the place, and its evening
 * flag decides the caption's mark. The yearly note takes two steps: missed evenings are gathered
 * into runs of days, then worded for the rule.
 */
#include "day_start_dialog/day_start_choice.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "calendar/local_date_source.h"
#include "calendar/zone_places.h"
#include "platform/zone/zone_database.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

// Days must come in ascending order, since only the last run can grow: 100, 101, 103 give the runs
// 100 to 101 and 103 to 103.
void Extend(std::vector<DayRun>& runs, AbsoluteDay day) {
    if (!runs.empty() && runs.back().last + 1 == day) {
        runs.back().last = day;
    } else {
        runs.push_back({day, day});
    }
}

std::string DateText(AbsoluteDay day) {
    static constexpr std::array<const char*, 13> kMonths = {
        "",     "January", "February",  "March",   "April",    "May",     "June",
        "July", "August",  "September", "October", "November", "December"};
    const DateTriple g = GregorianFromAbsolute(day);
    return std::to_string(g.day) + " " + kMonths[static_cast<size_t>(g.month)] + " " +
           std::to_string(g.year);
}

// "on 3 May 2026", "from 2 May 2026 to 10 August 2026", joined with commas and
// "and".
std::string RunsText(const std::vector<DayRun>& runs) {
    std::string text;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
        const DayRun& run = runs[i];
        text += run.first == run.last ? "on " + DateText(run.first)
                                      : "from " + DateText(run.first) + " to " + DateText(run.last);
    }
    return text;
}

// This is 25 hours, and it keeps the wait well inside the int32_t it is cast to.
constexpr int64_t kLongestWaitMs = 90000000;
constexpr char kEveningMark[] = " (evening)";

std::string Quoted(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : std::string("nothing");
}

std::string DegreesText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", degrees);
    return text;
}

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

std::unique_ptr<UtcOffsets> ZoneOf(const std::string& name) {
    return name.empty() ? SystemZone() : LoadZone(name);
}

}  // namespace

LoadedDayStart ReadStoredDayStart(const StoredDayStart& stored) {
    LoadedDayStart loaded;
    // An absent start beside any other stored text does not end here: it counts as the default
    // start, and the location and zone are still checked.
    if (!stored.start && !stored.latitude && !stored.longitude && !stored.zone) return loaded;
    const std::string fallback = "; the day begins at midnight.";
    const auto start = stored.start ? ParseDayStart(*stored.start) : DayStart{};
    if (!start) {
        loaded.problem =
            "The stored day start " + Quoted(stored.start) + " cannot be read" + fallback;
        return loaded;
    }
    const auto latitude = stored.latitude ? ParseDegrees(*stored.latitude, 90) : std::nullopt;
    const auto longitude = stored.longitude ? ParseDegrees(*stored.longitude, 180) : std::nullopt;
    if (!latitude || !longitude) {
        loaded.problem = "The stored location (latitude " + Quoted(stored.latitude) +
                         ", longitude " + Quoted(stored.longitude) +
                         ") is missing or out of range" + fallback;
        return loaded;
    }
    const std::string zone = stored.zone.value_or("");
    // Without the zone database no zone can be judged: the setting is kept as
    // stored (the turn keeps to midnight, SkyMissingNote).
    if (!ZoneOf(zone) && SkyProblem().empty()) {
        loaded.problem = "The stored time zone \"" + zone + "\" is unknown" + fallback;
        return loaded;
    }
    loaded.setting = {*start, {*latitude, *longitude}, zone};
    return loaded;
}

// All four texts are filled, the system's zone as an empty text rather than a missing one, so
// WriteDayStartToStore can dereference them unchecked.
StoredDayStart StoredFormOf(const DayStartSetting& setting) {
    return {DayStartText(setting.start), DegreesText(setting.location.latitude),
            DegreesText(setting.location.longitude), setting.zone};
}

StoredDayStart ReadDayStartFromStore() {
    return {ReadText(kDayStartSetting), ReadText(kDayStartLatitudeSetting),
            ReadText(kDayStartLongitudeSetting), ReadText(kDayStartZoneSetting)};
}

bool WriteDayStartToStore(const DayStartSetting& setting) {
    const StoredDayStart stored = StoredFormOf(setting);
    // The batch must exist before the first write, so that the four texts go out together at
    // Commit.
    SettingsWriteBatch batch;
    WriteText(kDayStartSetting, *stored.start);
    WriteText(kDayStartLatitudeSetting, *stored.latitude);
    WriteText(kDayStartLongitudeSetting, *stored.longitude);
    WriteText(kDayStartZoneSetting, *stored.zone);
    return batch.Commit();
}

std::string SkyMissingNote(const DayStart& start) {
    if (start.rule == DayStartRule::Midnight) return {};
    std::string problem = SkyProblem();
    if (problem.empty()) return {};
    if (problem.back() != '.') problem += '.';
    return "Sunset and nightfall are not available: " + problem + " The day begins at midnight.";
}

TodayInForce TodayInForceNow(const DayStartSetting& setting) {
    // The sky test matches the one in SkyMissingNote, so the note and the day in force agree on
    // when midnight takes over; the two must change together.
    if (setting.start.rule == DayStartRule::Midnight || !SkyProblem().empty()) {
        const LocalClockTime now = ReadLocalClock();
        return {AbsoluteFromGregorian(now.date.month, now.date.day, now.date.year), false,
                now.msToMidnight};
    }
    const auto zone = ZoneOf(setting.zone);
    const UnixSeconds moment = CurrentMoment();
    // A zone that cannot be loaded is computed with offset 0. The cast gives both branches one
    // reference type, and the temporary offset lives until the call has returned.
    const HebrewDay day =
        HebrewDayAt(moment, setting.location, setting.start,
                    zone ? *zone : static_cast<const UtcOffsets&>(FixedUtcOffset(0)));
    // Seconds become milliseconds: a change 90 s ahead gives 90000, and one already due gives 1,
    // so the wait is never zero or negative.
    const int64_t ms = std::clamp<int64_t>((day.nextChange - moment) * 1000, 1, kLongestWaitMs);
    return {day.day, day.evening, static_cast<int32_t>(ms)};
}

// The caption is formatted anew from hebrewDate each time, so repeated calls do not pile up marks.
void CaptionDay(DayState& day, const TodayInForce& today) {
    day.captionLength = FormatHebrewDate(day.hebrewDate, day.caption);
    if (day.captionLength == 0) {
        day.caption[0] = '\0';
        return;
    }
    const auto mark = static_cast<int32_t>(std::strlen(kEveningMark));
    // The mark has 10 characters and is left out whole when it and the terminating 0 would not
    // fit; "9 Tevet, 5787" grows from 13 to 23.
    if (today.evening && day.currentDay == today.day &&
        day.captionLength + mark < kCaptionCapacity) {
        std::memcpy(day.caption + day.captionLength, kEveningMark, static_cast<size_t>(mark) + 1);
        day.captionLength += mark;
    }
}

MissedEvenings FindMissedEvenings(const GeoLocation& location, const UtcOffsets& zone,
                                  AbsoluteDay from, int days) {
    MissedEvenings missed;
    for (AbsoluteDay day = from; day < from + days; ++day) {
        const EveningTimes evening = EveningOf(day, location, zone);
        // The two tests are independent, so one day can stand in both lists.
        if (!evening.nightfall) Extend(missed.noNightfall, day);
        if (!evening.sunset) Extend(missed.noSunset, day);
    }
    return missed;
}

// The wording speaks of the coming year without checking it, so the missed evenings must have been
// gathered over a year, as the dialog does. Minutes after sunset get the same texts as sunset and
// look only at noSunset.
std::string DepressionNote(const DayStart& start, const MissedEvenings& missed) {
    if (start.rule == DayStartRule::Midnight) return {};
    std::string note;
    if (start.rule == DayStartRule::Nightfall) {
        if (missed.noNightfall.empty()) {
            return "Here the sun gets 8.5 degrees below the horizon on every evening of the "
                   "coming year.";
        }
        note = "Here the sun does not get 8.5 degrees below the horizon " +
               RunsText(missed.noNightfall) + "; the day then begins at sunset.";
        if (!missed.noSunset.empty()) {
            note += " There is no sunset " + RunsText(missed.noSunset) +
                    "; the day then begins at midnight.";
        }
        return note;
    }
    if (missed.noSunset.empty()) return "Here the sun sets on every day of the coming year.";
    return "Here there is no sunset " + RunsText(missed.noSunset) +
           "; the day then begins at midnight.";
}

}  // namespace kelvo
