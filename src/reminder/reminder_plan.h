// The daily reminder's rules, Qt-free: when today's reminder is due, whether it
// is done, and the autostart entry that starts the background reminder.
//
// The reminder belongs to a civil day: it is due at the chosen minute of that
// local day and is given at most once on it. Once it is due it stays due until
// the day is done: the lesson in force is marked read, or the reminder was
// shown (for a minute, or until the learner closed it or asked to read). A
// reminder missed while the machine slept or was off is given when the process
// next looks, on the same day; a day that has ended is not reminded of later.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"
#include "calendar/utc_offsets.h"

namespace kelvo {

inline constexpr int32_t kMinutesPerDay = 24 * 60;
// 08:00 until the learner chooses.
inline constexpr int32_t kDefaultReminderMinute = 8 * 60;
// The longest single wait: a timer is armed for two days at the most.
inline constexpr int64_t kLongestReminderWaitMs = 2LL * kSecondsPerDay * 1000;

// The moment the reminder of a local civil day is due: its minute (0 to 1439)
// on the day's wall clock; a minute the clocks skip lands just after the skip.
UnixSeconds ReminderDueMoment(AbsoluteDay civilDay, int32_t minute, const UtcOffsets& zone);

struct ReminderPlan {
    bool due = false;          // the reminder of civilDay is to be given now
    AbsoluteDay civilDay = 0;  // the local day of the moment asked about
    int64_t msToWait = 0;      // when not due: until the next due moment, [1000, 2 days]
};

// What to do at `now`: doneDay is the civil day whose reminder was last done,
// lessonRead whether the lesson in force now is marked read.
ReminderPlan PlanReminder(UnixSeconds now, const UtcOffsets& zone, int32_t minute,
                          AbsoluteDay doneDay, bool lessonRead);

// The autostart entry's file: $XDG_CONFIG_HOME/autostart/kelvo-reminder.desktop
// when that is an absolute path, else $HOME/.config/autostart/...; nothing when
// neither is known. Either argument may be null (unset).
std::optional<std::filesystem::path> AutostartEntryPath(const char* configHome, const char* home);

// The entry's text, starting `program --remind`; the program's path is quoted
// and escaped as the desktop entry format asks. Nothing for a path that holds a
// line end or a control character, which an entry cannot carry.
std::optional<std::string> AutostartEntryText(std::string_view program);

// Writes the entry (its folder made as needed), whole or not at all; removes
// it. Both return an empty text on success, else why not in words.
std::string InstallAutostartEntry(const std::filesystem::path& file, std::string_view program);
std::string RemoveAutostartEntry(const std::filesystem::path& file);

}  // namespace kelvo
