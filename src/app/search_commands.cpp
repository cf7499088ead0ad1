// The walk itself is the search library's FindNextHit; this file turns the
// reader's state into its starting position and shows what it found.
#include "app/search_commands.h"
#include "app/study_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/bookmark_commands.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/other_schedule_command.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "content/block_source.h"
#include "platform/message_box.h"
#include "search/search_text.h"
#include "search/search_walk.h"
#include "settings/flags.h"
#include "textview/lesson_banner.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {

// Scrolls to the hit, marks it and brings the parts that depend on the position up to date.
// Without a main view it does nothing.
void ShowSearchHit(ReaderWindow* window, uint32_t offset, size_t length) {
    TextView* view = window->State().mainView.get();
    if (!view) return;
    ScrollToOffset(view, offset);
    RedrawMain(window, kRedrawAll);
    // The range is half-open: offset 300 with length 5 is kept as 300 to 305. It is set before
    // DrawView, which is the drawing that has the new range to work with.
    view->hitStart = static_cast<uint16_t>(offset);
    view->hitEnd = static_cast<uint16_t>(offset + length);
    DrawView(view, Clear::Yes);
    UpdateBookmarkCheck(window);
    UpdateStudyChecks(window);
    DrawLessonBanner(view);
    window->Client()->Present();
}

// Expects at least one entry, which SearchAgain checks before calling.
void TellUnreadable(const std::vector<UnreadableLesson>& unreadable) {
    constexpr size_t kNamed = 5;
    std::string names;
    for (size_t i = 0; i < unreadable.size() && i < kNamed; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "0x%04X", static_cast<unsigned>(unreadable[i].id));
        // The last name is joined with "and" only when all are named. Three lessons read "A, B and
        // C"; with seven, five are joined by commas and "and 2 more" follows.
        if (i > 0) names += i + 1 == unreadable.size() ? " and " : ", ";
        names += id;
    }
    if (unreadable.size() > kNamed)
        names += " and " + std::to_string(unreadable.size() - kNamed) + " more";
    const std::string text = (unreadable.size() == 1 ? "The lesson " : "The lessons ") + names +
                             " could not be read; the search passed over " +
                             (unreadable.size() == 1 ? "it." : "them.");
    // Widening char by char is enough because the text is pure ASCII: fixed words, hex digits and
    // a count.
    ShowMessage({.text = std::u16string(text.begin(), text.end()),
                 .caption = u"Error",
                 .icon = MessageIcon::Warning});
}

SearchPattern ReaderSearchPattern(const ReaderState& state) {
    // The length is bounded by the buffer's capacity less one, so the scan stops there even if no
    // terminator is met.
    const std::string_view text(state.searchText,
                                strnlen(state.searchText, kSearchTextCapacity - 1));
    return SearchPattern(text,
                         (state.flags & kFlagMatchCase) != 0 ? MatchCase::Yes : MatchCase::No);
}

// The day's lesson and date are filled in with or without a view; the text and hit start keep
// their defaults when no text is loaded.
SearchPosition ReaderSearchPosition(const ReaderState& state) {
    const TextView* view = state.mainView.get();
    SearchPosition from;
    if (view && view->text.data()) {
        from.lesson = view->text;
        from.hitStart = view->hitStart;
    }
    from.lessonId = state.day.lesson;
    from.hebrewDate = state.day.hebrewDate;
    return from;
}

// The empty static source lets callers hold a reference in every case, even before a book is
// there.
const BlockSource& SearchBook() {
    static const MemoryBlockSource kNoBook;
    const BlockSource* book = ContentSource();
    return book ? *book : kNoBook;
}

// Returns 1 when a hit was found and 0 when the pattern is empty or nothing matched.
int SearchAgain(ReaderWindow* window) {
    ReaderState& state = window->State();
    const SearchPattern pattern = ReaderSearchPattern(state);
    if (pattern.empty()) return 0;
    // The search starts from the day's own lesson.
    ReturnFromOtherSchedule(window, OtherScheduleRedraw::Yes);
    TextView* view = state.mainView.get();
    SearchHit hit = FindNextHit(SearchBook(), pattern, ReaderSearchPosition(state));
    // Told whatever the outcome, so a search that passed over lessons reports them before its hit
    // or "Not Found!".
    if (!hit.unreadable.empty()) TellUnreadable(hit.unreadable);
    if (hit.place == HitPlace::None) {
        ShowMessage({.text = u"Not Found!", .caption = u"Kelvo"});
        return 0;
    }
    // The hit's offset counts in the found lesson's text, so that lesson must be in the view
    // before ShowSearchHit scrolls to it. A hit in the current lesson leaves day and text alone.
    if (hit.place == HitPlace::OtherLesson) {
        SelectDay(state, hit.day, ForceDay::Yes);
        if (view) SetViewText(view, std::move(hit.lesson));
    }
    ShowSearchHit(window, hit.offset, pattern.size());
    return 1;
}

}  // namespace kelvo
