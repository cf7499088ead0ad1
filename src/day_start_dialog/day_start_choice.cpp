#include "day_start_dialog/day_start_choice.h"

#include <array>

namespace kelvo {
namespace {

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

}  // namespace

MissedEvenings FindMissedEvenings(const GeoLocation& location, const UtcOffsets& zone,
                                  AbsoluteDay from, int days) {
    MissedEvenings missed;
    for (AbsoluteDay day = from; day < from + days; ++day) {
        const EveningTimes evening = EveningOf(day, location, zone);
        if (!evening.nightfall) Extend(missed.noNightfall, day);
        if (!evening.sunset) Extend(missed.noSunset, day);
    }
    return missed;
}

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
