/*
 * Keeps the shown day, its caption and the chosen-day bit in step on the one record, which is
 * built at the first Reader() call.
 */
#include "app/reader_state.h"

#include "settings/flags.h"

namespace kelvo {

ReaderState& Reader() {
    static ReaderState state;
    return state;
}

bool ChosenDay(const ReaderState& state) {
    return (state.flags & kFlagChosenDay) != 0;
}

TodayInForce ReaderToday(const ReaderState& state) {
    return TodayInForceNow(state.dayStart);
}

void SelectDay(ReaderState& state, AbsoluteDay day, ForceDay forceDay) {
    bool chosen = ChosenDay(state);
    // Day 0 becomes today's day only when no day was chosen or the call is forced; otherwise 0
    // itself is passed on.
    if (day == 0 && !(chosen && forceDay == ForceDay::No)) {
        // Following today: the calendar's rules for day 0, with today's day by
        // the turn rule.
        SelectDay(state.day, chosen, ReaderToday(state).day, forceDay);
        // Cleared after the call, which takes the old bit.
        chosen = false;
    } else {
        SelectDay(state.day, chosen, day, forceDay);
    }
    state.flags = chosen ? (state.flags | kFlagChosenDay) : (state.flags & ~kFlagChosenDay);
    CaptionEvening(state);
}

bool CaptionEvening(ReaderState& state) {
    if (state.day.currentDay == 0) return false;
    // Copied because CaptionDay works on this same buffer.
    const std::string before(state.day.caption);
    CaptionDay(state.day, ReaderToday(state));
    return before != state.day.caption;
}

}  // namespace kelvo
