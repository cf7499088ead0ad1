// The marks come from the store one year at a time, as the figures ask for
// them (a streak may run back into earlier years). The store file is only read:
// a file that cannot be read, or a damaged value for the year asked for, ends
// the command with status 3 and nothing on standard output.
#include "cli/progress_command.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "calendar/day_state.h"
#include "cli/exit_status.h"
#include "day_start_dialog/day_start_choice.h"
#include "progress/marks_store.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

constexpr const char* kUsage = "usage: kelvo-cli progress [--year HEBREW-YEAR]\n";

std::optional<int32_t> ParseYear(std::string_view text) {
    int32_t year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (year < 1 || year >= kLastHebrewYear) return std::nullopt;
    return year;
}

void AppendLine(std::string& out, const char* label, std::initializer_list<int32_t> numbers) {
    out += label;
    for (const int32_t n : numbers) out += " " + std::to_string(n);
    out += '\n';
}

}  // namespace

std::string FormatYearProgress(const YearProgress& progress) {
    std::string out;
    for (const MonthProgress& m : progress.months) {
        const char* name = HebrewMonthName(m.month, progress.year);
        AppendLine(out, name ? name : "?", {m.days, m.read, m.missed});
    }
    AppendLine(out, "total", {progress.days, progress.read, progress.missed});
    AppendLine(out, "streak", {progress.streak});
    AppendLine(out, "longest", {progress.longest});
    return out;
}

int RunProgressCommand(std::span<const std::string> args) {
    // Today as the reader counts it: by the day start the user chose.
    const AbsoluteDay today =
        TodayInForceNow(ReadStoredDayStart(ReadDayStartFromStore()).setting).day;
    std::optional<int32_t> year;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--year" || year || i + 1 == args.size()) {
            std::fputs(kUsage, stderr);
            return kExitUsage;
        }
        year = ParseYear(args[++i]);
        if (!year) {
            std::fprintf(stderr, "kelvo-cli progress: \"%s\" is not a Hebrew year (1 to %d)\n",
                         args[i].c_str(), kLastHebrewYear - 1);
            return kExitUsage;
        }
    }
    if (!year) year = HebrewFromAbsolute(today).year;
    if (!SettingsFileReadable()) return kExitContent;

    std::map<int32_t, LoadedYear> years;
    const auto load = [&](int32_t y) -> const LoadedYear& {
        auto found = years.find(y);
        if (found == years.end()) found = years.emplace(y, ReadYearMarksSetting(y)).first;
        return found->second;
    };
    if (load(*year).state == StoredYearState::Damaged) return kExitContent;
    const MarksLookup lookup = [&](int32_t y) -> const YearMarks* {
        const LoadedYear& loaded = load(y);
        return loaded.state == StoredYearState::Read ? &loaded.marks : nullptr;
    };
    const std::string out = FormatYearProgress(SummarizeYear(lookup, *year, today));
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kelvo-cli progress: could not write the output\n");
        return kExitNotWritten;
    }
    return kExitDone;
}

}  // namespace kelvo
