#include "reminder/reminder_plan.h"

#include <algorithm>
#include <system_error>

#include "platform/files/atomic_file.h"

namespace kelvo {

UnixSeconds ReminderDueMoment(AbsoluteDay civilDay, int32_t minute, const UtcOffsets& zone) {
    const int64_t local = static_cast<int64_t>(civilDay - kUnixEpochDay) * kSecondsPerDay +
                          std::clamp(minute, 0, kMinutesPerDay - 1) * 60;
    return MomentOfLocalTime(local, zone);
}

ReminderPlan PlanReminder(UnixSeconds now, const UtcOffsets& zone, int32_t minute,
                          AbsoluteDay doneDay, bool lessonRead) {
    const AbsoluteDay today = LocalDayOf(now, zone);
    const UnixSeconds dueToday = ReminderDueMoment(today, minute, zone);
    UnixSeconds next = dueToday;
    if (now >= dueToday) {
        if (doneDay != today && !lessonRead) return {true, today, 0};
        next = ReminderDueMoment(today + 1, minute, zone);
    } else if (doneDay == today) {
        // Done before its time (the clock was set back): tomorrow's is next.
        next = ReminderDueMoment(today + 1, minute, zone);
    }
    // Before the due time the lesson read now may not be the one in force then
    // (the day may turn at sunset in between), so the wait ends at the due time
    // whatever the marks say, and the plan is made again.
    const int64_t ms = (next - now) * 1000;
    return {false, today, std::clamp<int64_t>(ms, 1000, kLongestReminderWaitMs)};
}

std::optional<std::filesystem::path> AutostartEntryPath(const char* configHome, const char* home) {
    std::filesystem::path base;
    if (configHome != nullptr && configHome[0] == '/') {
        base = configHome;
    } else if (home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return base / "autostart" / "kelvo-reminder.desktop";
}

std::optional<std::string> AutostartEntryText(std::string_view program) {
    if (program.empty()) return std::nullopt;
    // The Exec value is a string first (its backslash escaped as "\\") and an
    // argument second: quoted, with ", `, $ and \ escaped by a backslash, and
    // every % doubled as a field code's escape.
    std::string quoted = "\"";
    for (const char c : program) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        switch (c) {
            case '"':
            case '`':
            case '$':
                quoted += "\\\\";
                quoted += c;
                break;
            case '\\':
                quoted += "\\\\\\\\";
                break;
            case '%':
                quoted += "%%";
                break;
            default:
                quoted += c;
        }
    }
    quoted += '"';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kelvo Reminder\n"
           "Comment=Reminds you of the day's lesson once a day\n"
           "Exec=" +
           quoted +
           " --remind\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string InstallAutostartEntry(const std::filesystem::path& file, std::string_view program) {
    const auto text = AutostartEntryText(program);
    if (!text) return "the program's path cannot be written in an autostart entry";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make " + file.parent_path().string() + ": " + error.message();
    AtomicFile out;
    if (!out.Open(file) || !out.Write(*text) || !out.Commit()) return out.problem();
    return {};
}

std::string RemoveAutostartEntry(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) return "cannot remove " + file.string() + ": " + error.message();
    return {};
}

}  // namespace kelvo
