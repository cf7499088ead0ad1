// Start-up reads and exit writes of the reader's state, one table row for each
// stored value the reader owns.
#include "app/reader_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/reader_state.h"
#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "font_dialog/font_choice.h"
#include "font_dialog/zoom_steps.h"
#include "index/bookmarks.h"
#include "platform/message_box.h"
#include "platform/speech/speech_engine.h"
#include "platform/utf8.h"
#include "progress/marks_store.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/font_spec.h"

namespace kelvo {
namespace {

// What the exit save knows besides the state.
struct ExitContext {
    std::optional<uint16_t> viewFirstLine;  // none without a lesson view
};

// A stored value of the reader, declared once: its row (name, kind, default,
// range), how the value reaches its field at start-up, and how (and whether)
// the field is written at exit.
struct ReaderValue {
    SettingInfo row;
    void (*load)(ReaderState& state, const SettingInfo& row);
    void (*save)(const ReaderState& state, const SettingInfo& row, const ExitContext& exit);
};

int32_t ReadRow(const SettingInfo& row) {
    return std::clamp(ReadIntSetting(row.name, row.defaultValue), row.least, row.most);
}

void LoadFontName(ReaderState& state, const SettingInfo& row) {
    const auto name = ReadStringSetting(row.name);
    if (!name || name->empty()) return;
    FontSpec& font = state.programFont;
    const size_t n = std::min<size_t>(name->size(), kFaceNameCapacity - 1);
    std::fill(std::begin(font.faceName), std::end(font.faceName), u'\0');
    std::copy_n(name->begin(), n, font.faceName);
}

void SaveFontName(const ReaderState& state, const SettingInfo& row, const ExitContext&) {
    const FontSpec& font = state.programFont;
    size_t length = 0;
    while (length + 1 < static_cast<size_t>(kFaceNameCapacity) && font.faceName[length] != u'\0') {
        ++length;
    }
    if (length != 0) WriteStringSetting(row.name, std::u16string_view(font.faceName, length));
}

void LoadSearchText(ReaderState& state, const SettingInfo& row) {
    ReadTextSetting(row.name, state.searchText);
}

void SaveSearchText(const ReaderState& state, const SettingInfo& row, const ExitContext&) {
    const std::string_view search(state.searchText,
                                  strnlen(state.searchText, kSearchTextCapacity - 1));
    if (!search.empty()) WriteTextSetting(row.name, search);
}

void LoadDay(ReaderState& state, const SettingInfo& row) {
    DayState& day = state.day;
    day.currentDay = ReadRow(row);
    if (day.currentDay == 0) {
        // A chosen day needs a stored day; without one (a damaged or edited
        // file) the reader would stay on no day at all, so it follows today.
        state.flags &= ~kFlagChosenDay;
        return;
    }
    // The calendar arithmetic holds for days 1 .. kLastAbsoluteDay only.
    if (day.currentDay < 1 || day.currentDay > kLastAbsoluteDay) {
        std::fprintf(stderr, "Kelvo: the stored day %d is out of range; following today instead\n",
                     static_cast<int>(day.currentDay));
        day.currentDay = 0;
        state.flags &= ~kFlagChosenDay;
        return;
    }
    day.hebrewDate = HebrewFromAbsolute(day.currentDay);
    day.captionLength = FormatHebrewDate(day.hebrewDate, day.caption);
    if (day.captionLength == 0) day.caption[0] = '\0';
}

// Written when it differs from the value stored (or its default): a store that
// never had it stays without it, and a value put back to its default is written.
void WriteIfChanged(const SettingInfo& row, int32_t value) {
    if (ReadIntSetting(row.name, row.defaultValue) != value) WriteIntSetting(row.name, value);
}

// The day start's four values, read and written together by the first row (the
// three others only name theirs). A value that cannot be read is told once and
// replaced by midnight, which the exit then writes back; nothing stored stays
// unstored until the user chooses.
void LoadDayStart(ReaderState& state, const SettingInfo&) {
    const StoredDayStart stored = ReadDayStartFromStore();
    const LoadedDayStart loaded = ReadStoredDayStart(stored);
    state.dayStart = loaded.setting;
    state.dayStartKept = stored.start || stored.latitude || stored.longitude || stored.zone;
    if (!loaded.problem.empty()) std::fprintf(stderr, "Kelvo: %s\n", loaded.problem.c_str());
}

void SaveDayStart(const ReaderState& state, const SettingInfo&, const ExitContext&) {
    if (state.dayStartKept) WriteDayStartToStore(state.dayStart);
}

void NamedOnly(ReaderState&, const SettingInfo&) {}
void WrittenWithTheDayStart(const ReaderState&, const SettingInfo&, const ExitContext&) {}
void NotWrittenAtExit(const ReaderState&, const SettingInfo&, const ExitContext&) {}

// An integer field: read with the row's default and range, written always or
// only when it is not 0.
template <auto Field, bool kOnlyWhenSet>
constexpr ReaderValue IntegerValue(std::u16string_view name, int32_t defaultValue) {
    return {{.name = name, .kind = SettingKind::Integer, .defaultValue = defaultValue},
            [](ReaderState& state, const SettingInfo& row) {
                auto& field = Field(state);
                field = static_cast<std::remove_reference_t<decltype(field)>>(ReadRow(row));
            },
            [](const ReaderState& state, const SettingInfo& row, const ExitContext&) {
                const auto value = Field(state);
                if (!kOnlyWhenSet || value != 0) {
                    WriteIntSetting(row.name, static_cast<int32_t>(value));
                }
            }};
}

// The reader's stored values in exit order. Start-up reads them in this order
// too: Flags before Day, which may clear its chosen bit.
constexpr ReaderValue kReaderValues[] = {
    {{.name = kSearchStringSetting, .kind = SettingKind::Bytes}, LoadSearchText, SaveSearchText},
    {{.name = kFontNameSetting, .kind = SettingKind::Text}, LoadFontName, SaveFontName},
    IntegerValue < [](auto& s) -> auto& {return s.programFont.pointSize;
}  // namespace
, true > (kFontSizeSetting, kDefaultFontSize), IntegerValue < [](auto& s) -> auto& {
    return s.programFont.asciiBase;
}
, true > (kFontAsciiBaseSetting, kDefaultFontAsciiBase),
    {{.name = kLastPositionSetting,
      .kind = SettingKind::Integer,
      .defaultValue = kDefaultLastPosition},
     [](ReaderState& state, const SettingInfo& row) {
         state.day.savedFirstLine = static_cast<uint16_t>(ReadRow(row));
     },
     [](const ReaderState&, const SettingInfo& row, const ExitContext& exit) {
         if (exit.viewFirstLine) WriteIntSetting(row.name, *exit.viewFirstLine);
     }},
    {{.name = kZoomSizeSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 0,
      .least = 0,
      .most = kFontDialogSizes.back()},
     [](ReaderState& state, const SettingInfo& row) {
         state.zoomPointSize = ReadRow(row);
         if (!IsZoomSize(state.zoomPointSize)) state.zoomPointSize = 0;
     },
     [](const ReaderState& state, const SettingInfo& row, const ExitContext&) {
         WriteIfChanged(row, state.zoomPointSize);
     }},
    {{.name = kColorSchemeSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 0,
      .least = 0,
      .most = 2},
     [](ReaderState& state, const SettingInfo& row) { state.colorScheme = ReadRow(row); },
     [](const ReaderState& state, const SettingInfo& row, const ExitContext&) {
         WriteIfChanged(row, state.colorScheme);
     }},
    IntegerValue < [](auto& s) -> auto& {
    return s.flags;
}
, false > (kFlagsSetting, static_cast<int32_t>(kDefaultFlags)),
    {{.name = kDaySetting, .kind = SettingKind::Integer, .defaultValue = kDefaultDay},
     LoadDay,
     [](const ReaderState& state, const SettingInfo& row, const ExitContext&) {
         WriteIntSetting(row.name, state.day.currentDay);
     }},
    IntegerValue < [](auto& s) -> auto& {
    return s.day.lesson;
}
, true > (kLessonSetting, kDefaultLesson),
    {{.name = kBookmarksSetting, .kind = SettingKind::Bytes},
     [](ReaderState& state, const SettingInfo&) { LoadBookmarks(state.bookmarks); },
     [](const ReaderState& state, const SettingInfo&, const ExitContext&) {
         SaveBookmarks(state.bookmarks);
     }},
    {{.name = kDayStartSetting, .kind = SettingKind::Text}, LoadDayStart, SaveDayStart},
    {{.name = kDayStartLatitudeSetting, .kind = SettingKind::Text},
     NamedOnly,
     WrittenWithTheDayStart},
    {{.name = kDayStartLongitudeSetting, .kind = SettingKind::Text},
     NamedOnly,
     WrittenWithTheDayStart},
    {{.name = kDayStartZoneSetting, .kind = SettingKind::Text}, NamedOnly, WrittenWithTheDayStart},
    {{.name = kAutoMarkReadSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 0,
      .least = 0,
      .most = 1},
     // Written when the user changes it (study_commands.cpp), not at exit.
     [](ReaderState& state, const SettingInfo& row) { state.autoMarkRead = ReadRow(row); },
     [](const ReaderState&, const SettingInfo&, const ExitContext&) {}},
    // Read Aloud's voice, rate and pitch: written by its dialog
    // (read_aloud_command.cpp), not at exit.
    {{.name = kReadAloudVoiceSetting, .kind = SettingKind::Text},
     [](ReaderState& state, const SettingInfo& row) {
         state.speech.voice = ReadStringSetting(row.name).value_or(std::u16string());
     },
     NotWrittenAtExit},
    {{.name = kReadAloudRateSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 0,
      .least = kSpeechTenthsLeast,
      .most = kSpeechTenthsMost},
     [](ReaderState& state, const SettingInfo& row) { state.speech.rate = ReadRow(row); },
     NotWrittenAtExit},
    {{.name = kReadAloudPitchSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 0,
      .least = kSpeechTenthsLeast,
      .most = kSpeechTenthsMost},
     [](ReaderState& state, const SettingInfo& row) { state.speech.pitch = ReadRow(row); },
     NotWrittenAtExit},
    // The reminder's values are written when the learner changes them (File >
    // Reminder...) and by the background reminder, never at exit.
    {{.name = kReminderSetting, .kind = SettingKind::Integer, .least = 0, .most = 1},
     NamedOnly,
     NotWrittenAtExit},
    {{.name = kReminderTimeSetting,
      .kind = SettingKind::Integer,
      .defaultValue = 8 * 60,
      .least = 0,
      .most = 24 * 60 - 1},
     NamedOnly,
     NotWrittenAtExit},
    {{.name = kReminderDoneDaySetting, .kind = SettingKind::Integer}, NamedOnly, NotWrittenAtExit},
    // The marks are read a year at a time as they are needed (the first use
    // makes the book); at exit the years changed since their last save.
    {{.name = kYearMarksSettingPrefix, .kind = SettingKind::Bytes},
     [](ReaderState& state, const SettingInfo&) {
         state.marks = std::make_unique<MarkBook>(ReadYearMarksSetting);
     },
     [](const ReaderState& state, const SettingInfo&, const ExitContext&) {
         if (state.marks) SaveMarkBook(*state.marks);
     }},
};  // namespace kelvo

// The gutter width: from the gutter key, first of all at start-up, never written.
// The geometry doubles the gutter and adds it to edges: an edited value near
// 2^31 would overflow there, and a negative one would grow the view past the
// window. A gutter of 0 .. kMaxGutterWidth is what the layout can honour.
constexpr SettingInfo kGutterRow{.name = kSurroundingGutterSetting,
                                 .kind = SettingKind::Integer,
                                 .gutterKey = true,
                                 .defaultValue = kDefaultSurroundingGutter,
                                 .least = 0,
                                 .most = kMaxGutterWidth};

}  // namespace

int32_t LoadGutterWidth(ReaderState& state) {
    const SettingInfo& row = kGutterRow;
    const int32_t stored = ReadIntSetting(SettingsKey::Gutter, row.name, row.defaultValue);
    state.gutterWidth = std::clamp(stored, row.least, row.most);
    if (state.gutterWidth != stored) {
        std::fprintf(stderr, "Kelvo: the stored gutter width %d is out of range; using %d\n",
                     static_cast<int>(stored), static_cast<int>(state.gutterWidth));
    }
    return state.gutterWidth;
}

void LoadSettings(ReaderState& state) {
    {
        SettingsReadBatch reads;  // one load of the store for all of them
        for (const ReaderValue& value : kReaderValues) value.load(state, value.row);
    }
    // Standard error is out of a desktop user's sight, so a damaged store file is
    // also told in a message box, once, at start-up.
    if (const auto problem = SettingsFileProblem()) {
        ShowMessage({Utf16FromUtf8(*problem), u"Kelvo", MessageIcon::Warning, MessageButtons::Ok});
    }
}

std::vector<SettingInfo> ReaderSettingCatalogue() {
    std::vector<SettingInfo> rows;
    for (const ReaderValue& value : kReaderValues) rows.push_back(value.row);
    rows.push_back(kGutterRow);
    return rows;
}

bool SaveSettingsAtExit(ReaderState& state, std::optional<uint16_t> viewFirstLine) {
    // One replace of the file for all of them, so that a kill during the save
    // cannot leave a new Day beside an old Lesson.
    SettingsWriteBatch save;
    const ExitContext exit{viewFirstLine};
    for (const ReaderValue& value : kReaderValues) value.save(state, value.row, exit);
    FreeBookmarks(state.bookmarks);
    return save.Commit();
}

}  // namespace kelvo
