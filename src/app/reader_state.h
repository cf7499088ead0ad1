// The reader's state: every single instance the program keeps (the day, the
// option word, the font choice, the search text, the bookmarks, the main window
// and its view) in one record. The entry point owns the one instance and hands
// it, or the piece needed, to the commands and handlers; the main window
// carries it to its event handlers. Nothing here draws or reads the store.
//
// To add a piece of state: add a field below with its starting value; a fresh
// record (ResetProgramState) starts it. To keep it between runs as well, add
// one row to kReaderValues in reader_settings.cpp, the value's one declaration
// (name, kind, default, range, and this field as its owner); loading at
// start-up, saving at exit and the default follow from that row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_geometry.h"
#include "calendar/day_state.h"
#include "day_start_dialog/day_start_choice.h"
#include "index/bookmarks.h"
#include "platform/canvas/canvas.h"
#include "platform/print/print_device.h"
#include "platform/speech/speech_engine.h"
#include "progress/mark_book.h"
#include "read_aloud/spoken_pieces.h"
#include "search/search_text.h"
#include "textview/font_spec.h"
#include "textview/text_helpers.h"
#include "textview/text_view.h"

namespace kelvo {

class ReaderWindow;

// Where Back returns to: a day and the first line shown on it.
struct ReturnPoint {
    AbsoluteDay day = 0;
    uint16_t firstLine = 0;
    bool chosenDay = false;  // the day was the user's choice, not today's
};

// Read Aloud's voice, rate and pitch (tenths, -10..10).
struct SpeechChoice {
    std::u16string voice;  // empty: the engine's own
    int32_t rate = 0;
    int32_t pitch = 0;
};

// Read Aloud while it reads: the lesson's pieces and the one being said.
struct ReadingAloud {
    bool active = false;
    std::vector<SpokenPiece> pieces;
    size_t current = 0;
    const uint8_t* lesson = nullptr;  // the lesson the pieces were made from
};

struct ReaderState {
    // Kept between runs (the stored-value table in reader_settings.cpp).
    DayState day;               // the current day and its lesson
    uint32_t flags = 0;         // the option word (settings/flags.h)
    FontSpec programFont;       // the user's font choice
    int32_t zoomPointSize = 0;  // the lesson's size while zoomed; 0 = the font choice's
    int32_t colorScheme = 0;    // a ColorScheme: follow the desktop, light or dark
    char searchText[kSearchTextCapacity] = {};  // the last search, 8-bit
    BookmarkList bookmarks;                     // empty until loaded
    int32_t gutterWidth = 0;                    // client edge to lesson view, read only
    DayStartSetting dayStart;                   // when the day begins, and where
    // The day start is written back at exit: it was stored, replaced or chosen.
    bool dayStartKept = false;
    int32_t autoMarkRead = 0;  // 1: a lesson whose end stayed on screen is marked read
    // The days marked read, every year the reader has touched; loaded a year at
    // a time from the store, saved at exit and soon after each change.
    std::unique_ptr<MarkBook> marks;
    SpeechChoice speech;  // written when the user changes it, not at exit

    // This run only.
    bool skipRemovePrompt = false;  // the user stopped the bookmark removal question
    bool skyMissingTold = false;    // the day start's sun times were said to be missing
    std::optional<PrinterRecord> lastPageSetupPrinter;  // the last page setup's printer
    ReaderWindow* mainWindow = nullptr;                 // the owner of message boxes and dialogs
    std::unique_ptr<TextView> mainView;  // null when it could not be made, after shutdown
    FontHandle dateBarFont = nullptr;    // the caption's font, in the view's canvas
    DateBarRect dateBar;                 // the caption strip in client pixels
    WindowExtent mainWindowExtent;       // outer size less the gutter, for the index
    WideBuffer sharedWideBuffer;         // the caption widened for the canvas
    // Find All: the day and position before the first jump from the hit list,
    // to which Back returns; empty when there is nothing to go back to.
    std::optional<ReturnPoint> backPoint;
    // The first line the day's own lesson had when the other schedule's took
    // its place: the position saved for the day at exit while that is shown.
    uint16_t ownLessonFirstLine = 0;
    // The other schedule's lesson while the view shows it in place of the
    // day's own (Go > Other Schedule's Lesson), else 0.
    LessonId otherScheduleLesson = 0;
    // Read Aloud's engine, made at its first use (null before and after the
    // run), and what it is reading.
    std::unique_ptr<SpeechEngine> speechEngine;
    ReadingAloud reading;

    // The life of the run (lifecycle.cpp).
    bool settingsLoaded = false;  // a save at exit may replace the stored values
    bool shutdownDone = false;
    // The window has been placed from the stored values. Before that, the
    // window's placement and first line are not the user's and must not
    // replace the stored ones.
    bool placementRestored = false;
    bool endingBySignal = false;
    // Started with --today: the start-up day is today's, the chosen day dropped.
    bool openToday = false;
};

// The process's one record: reached by the entry point, which hands it on, and
// by tests that drive the reader.
ReaderState& Reader();

// The chosen-day bit of the option word, for the calendar's SelectDay.
bool ChosenDay(const ReaderState& state);
// Today's day in force under the reader's day start: the local date at
// midnight, the next day after the evening's turn at sunset or nightfall.
TodayInForce ReaderToday(const ReaderState& state);

// SelectDay on the reader's day and the chosen-day bit of its option word. Today
// (day 0) is the day ReaderToday gives; the caption then says "(evening)" when
// the day shown is today's and its evening has begun.
void SelectDay(ReaderState& state, AbsoluteDay day, ForceDay forceDay);

// Rewrites the caption for the evening's beginning or end; true when it changed.
bool CaptionEvening(ReaderState& state);

}  // namespace kelvo
