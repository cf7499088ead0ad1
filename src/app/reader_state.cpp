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

void SelectDay(ReaderState& state, AbsoluteDay day, ForceDay forceDay) {
    bool chosen = ChosenDay(state);
    SelectDay(state.day, chosen, day, forceDay);
    state.flags = chosen ? (state.flags | kFlagChosenDay) : (state.flags & ~kFlagChosenDay);
}

}  // namespace kelvo
