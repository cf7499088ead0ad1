// Start-up reads and exit writes of the program-wide state, in their fixed order.
#include "settings/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "index/bookmarks.h"
#include "platform/message_box.h"
#include "platform/utf8.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/font_spec.h"

namespace kelvo {

int32_t GutterWidth = 0;

namespace {

void LoadFontName() {
    const auto name = ReadStringSetting(kFontNameSetting);
    if (!name || name->empty()) return;
    const size_t n = std::min<size_t>(name->size(), kFaceNameCapacity - 1);
    std::fill(std::begin(ProgramFont.faceName), std::end(ProgramFont.faceName), u'\0');
    std::copy_n(name->begin(), n, ProgramFont.faceName);
}

void LoadDay() {
    CurrentDay.currentDay = ReadIntSetting(kDaySetting, kDefaultDay);
    if (CurrentDay.currentDay == 0) {
        // A chosen day needs a stored day; without one (a damaged or edited
        // file) the reader would stay on no day at all, so it follows today.
        Flags &= ~kFlagChosenDay;
        return;
    }
    // The calendar arithmetic holds for days 1 .. kLastAbsoluteDay only.
    if (CurrentDay.currentDay < 1 || CurrentDay.currentDay > kLastAbsoluteDay) {
        std::fprintf(stderr, "Kelvo: the stored day %d is out of range; following today instead\n",
                     static_cast<int>(CurrentDay.currentDay));
        CurrentDay.currentDay = 0;
        Flags &= ~kFlagChosenDay;
        return;
    }
    CurrentDay.hebrewDate = HebrewFromAbsolute(CurrentDay.currentDay);
    CurrentDay.captionLength = FormatHebrewDate(CurrentDay.hebrewDate, CurrentDay.caption);
    if (CurrentDay.captionLength == 0) CurrentDay.caption[0] = '\0';
}

}  // namespace

int32_t LoadGutterWidth() {
    const int32_t stored =
        ReadIntSetting(SettingsKey::Gutter, kSurroundingGutterSetting, kDefaultSurroundingGutter);
    // The geometry doubles the gutter and adds it to edges: an edited value near
    // 2^31 would overflow there, and a negative one would grow the view past the
    // window. A gutter of 0 .. kMaxGutterWidth is what the layout can honour.
    GutterWidth = std::clamp(stored, int32_t{0}, kMaxGutterWidth);
    if (GutterWidth != stored) {
        std::fprintf(stderr, "Kelvo: the stored gutter width %d is out of range; using %d\n",
                     static_cast<int>(stored), static_cast<int>(GutterWidth));
    }
    return GutterWidth;
}

void LoadSettings() {
    LoadFontName();
    ReadTextSetting(kSearchStringSetting, SearchText);
    ProgramFont.pointSize = ReadIntSetting(kFontSizeSetting, kDefaultFontSize);
    ProgramFont.asciiBase = ReadIntSetting(kFontAsciiBaseSetting, kDefaultFontAsciiBase);
    CurrentDay.savedFirstLine =
        static_cast<uint16_t>(ReadIntSetting(kLastPositionSetting, kDefaultLastPosition));
    Flags =
        static_cast<uint32_t>(ReadIntSetting(kFlagsSetting, static_cast<int32_t>(kDefaultFlags)));
    LoadDay();
    CurrentDay.lesson = static_cast<LessonId>(ReadIntSetting(kLessonSetting, kDefaultLesson));
    LoadBookmarks();
    // Standard error is out of a desktop user's sight, so a damaged store file is
    // also told in a message box, once, at start-up.
    if (const auto problem = SettingsFileProblem()) {
        ShowMessage({Utf16FromUtf8(*problem), u"Kelvo", MessageIcon::Warning, MessageButtons::Ok});
    }
}

bool SaveSettingsAtExit(std::optional<uint16_t> viewFirstLine) {
    // One replace of the file for all of them, so that a kill during the save
    // cannot leave a new Day beside an old Lesson.
    SettingsWriteBatch save;
    const std::string_view search(SearchText, strnlen(SearchText, kSearchTextCapacity - 1));
    if (!search.empty()) WriteTextSetting(kSearchStringSetting, search);
    size_t faceLength = 0;
    while (faceLength + 1 < static_cast<size_t>(kFaceNameCapacity) &&
           ProgramFont.faceName[faceLength] != u'\0') {
        ++faceLength;
    }
    const std::u16string_view face(ProgramFont.faceName, faceLength);
    if (!face.empty()) WriteStringSetting(kFontNameSetting, face);
    if (ProgramFont.pointSize != 0) WriteIntSetting(kFontSizeSetting, ProgramFont.pointSize);
    if (ProgramFont.asciiBase != 0) WriteIntSetting(kFontAsciiBaseSetting, ProgramFont.asciiBase);
    if (viewFirstLine) WriteIntSetting(kLastPositionSetting, *viewFirstLine);
    WriteIntSetting(kFlagsSetting, static_cast<int32_t>(Flags));
    WriteIntSetting(kDaySetting, CurrentDay.currentDay);
    if (CurrentDay.lesson != 0) WriteIntSetting(kLessonSetting, CurrentDay.lesson);
    SaveBookmarks();
    FreeBookmarks();
    return save.Commit();
}

}  // namespace kelvo
