// The stored values' names and defaults, and the catalogue of the values the
// window and printing own.
//
// Every value lives under the product key except SurroundingGutter, which is
// read from the gutter key and never written. The option bits of Flags are in
// flags.h.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "settings/flags.h"
#include "textview/font_spec.h"

namespace kelvo {

// The font choice (FontSpec).
inline constexpr std::u16string_view kFontNameSetting = u"FontName";            // text
inline constexpr std::u16string_view kFontSizeSetting = u"FontSize";            // integer
inline constexpr std::u16string_view kFontAsciiBaseSetting = u"FontAsciiBase";  // integer
inline constexpr std::u16string_view kZoomSizeSetting = u"ZoomSize";  // integer, 0 = the font's
inline constexpr std::u16string_view kColorSchemeSetting = u"ColorScheme";  // integer
// The last search text: 8-bit text and one 0 byte, as bytes.
inline constexpr std::u16string_view kSearchStringSetting = u"SearchString";
// The current day (DayState).
inline constexpr std::u16string_view kLastPositionSetting = u"LastPosition";  // integer
inline constexpr std::u16string_view kFlagsSetting = u"Flags";                // integer
inline constexpr std::u16string_view kDaySetting = u"Day";                    // integer
inline constexpr std::u16string_view kLessonSetting = u"Lesson";              // integer
// The bookmark list: little-endian 16-bit LessonIds and a 0 entry, as bytes.
inline constexpr std::u16string_view kBookmarksSetting = u"Bookmarks";
// The study marks: one bytes value per Hebrew year, named this and the year
// ("ReadDays5787"), one bit per day (progress/year_marks.h); and the option to
// mark a lesson read once its end has stayed on screen (integer, 0 or 1).
inline constexpr std::u16string_view kYearMarksSettingPrefix = u"ReadDays";
inline constexpr std::u16string_view kAutoMarkReadSetting = u"AutoMarkRead";
// Read Aloud's voice (text: the speech engine's name for it, empty for the
// engine's own), rate and pitch (integers: tenths from -10 to 10, 0 for the
// voice's own).
inline constexpr std::u16string_view kReadAloudVoiceSetting = u"ReadAloudVoice";
inline constexpr std::u16string_view kReadAloudRateSetting = u"ReadAloudRate";
inline constexpr std::u16string_view kReadAloudPitchSetting = u"ReadAloudPitch";
// The daily reminder (all integers): on (1) or off (0), its minute of the local
// day (0 to 1439), and the civil day (an absolute day number) whose reminder
// was last given or made unneeded, written by the background reminder.
inline constexpr std::u16string_view kReminderSetting = u"Reminder";
inline constexpr std::u16string_view kReminderTimeSetting = u"ReminderTime";
inline constexpr std::u16string_view kReminderDoneDaySetting = u"ReminderDoneDay";
// The main window's placement, screen pixels and the platform's show state.
inline constexpr std::u16string_view kTopSetting = u"Top";
inline constexpr std::u16string_view kLeftSetting = u"Left";
inline constexpr std::u16string_view kWidthSetting = u"Width";
inline constexpr std::u16string_view kHeightSetting = u"Height";
inline constexpr std::u16string_view kShowCmdSetting = u"showCmd";
// Print margins in thousandths of an inch, and the printer's device mode (bytes).
inline constexpr std::u16string_view kPrintTopSetting = u"PrintTop";
inline constexpr std::u16string_view kPrintBottomSetting = u"PrintBottom";
inline constexpr std::u16string_view kPrintLeftSetting = u"PrintLeft";
inline constexpr std::u16string_view kPrintRightSetting = u"PrintRight";
inline constexpr std::u16string_view kDevModeSetting = u"DevMode";
// When the day begins and where (all text): "midnight", "sunset", "nightfall"
// or minutes after sunset; decimal degrees north and east; a zone name, empty
// for the system's.
inline constexpr std::u16string_view kDayStartSetting = u"DayStart";
inline constexpr std::u16string_view kDayStartLatitudeSetting = u"DayStartLatitude";
inline constexpr std::u16string_view kDayStartLongitudeSetting = u"DayStartLongitude";
inline constexpr std::u16string_view kDayStartZoneSetting = u"DayStartZone";
// Gutter key: pixels between the main window's client edge and the lesson view.
inline constexpr std::u16string_view kSurroundingGutterSetting = u"SurroundingGutter";

inline constexpr int32_t kDefaultFontSize = 0;
inline constexpr int32_t kDefaultFontAsciiBase = kDefaultAsciiBase;  // 97, 'a'
inline constexpr int32_t kDefaultLastPosition = 0;
inline constexpr int32_t kDefaultDay = 0;
inline constexpr int32_t kDefaultLesson = 0;
inline constexpr int32_t kDefaultWindowPlacement = 0;  // Top, Left, Width, Height
inline constexpr int32_t kDefaultPrintMargin = 1000;
inline constexpr int32_t kDefaultSurroundingGutter = 10;
// The widest gutter kept: wider than any screen, and small enough that the
// geometry's sums of edges and gutters stay far inside 32 bits.
inline constexpr int32_t kMaxGutterWidth = 32767;

enum class SettingKind { Integer, Text, Bytes };

// Who keeps a stored value while the program runs.
enum class SettingOwner : uint8_t {
    Reader,    // the reader's state: loaded at start-up, written at exit
    Window,    // the main window's placement: restored after its creation
    Printing,  // the print settings: read and written by the print command
};

// The one declaration of a stored value: its name, kind, key, default, the range
// an integer is kept inside when loaded, and its owner, who loads, saves and
// defaults the value from this row.
struct SettingInfo {
    std::u16string_view name;
    SettingKind kind;
    bool gutterKey = false;  // read from the gutter key, never written
    SettingOwner owner = SettingOwner::Reader;
    int32_t defaultValue = 0;  // integers
    int32_t least = std::numeric_limits<int32_t>::min();
    int32_t most = std::numeric_limits<int32_t>::max();
};

// An integer the window or printing owns, with its default.
constexpr SettingInfo OwnedInteger(std::u16string_view name, SettingOwner owner,
                                   int32_t defaultValue) {
    return {
        .name = name, .kind = SettingKind::Integer, .owner = owner, .defaultValue = defaultValue};
}

// The values of the window's placement and of printing (showCmd's default is the
// show state the program was started with, so its row's default is unused). The
// reader's own values are declared in the table of app/reader_settings.cpp.
inline constexpr std::array kSettingCatalogue = {
    OwnedInteger(kTopSetting, SettingOwner::Window, kDefaultWindowPlacement),
    OwnedInteger(kLeftSetting, SettingOwner::Window, kDefaultWindowPlacement),
    OwnedInteger(kWidthSetting, SettingOwner::Window, kDefaultWindowPlacement),
    OwnedInteger(kHeightSetting, SettingOwner::Window, kDefaultWindowPlacement),
    OwnedInteger(kShowCmdSetting, SettingOwner::Window, 0),
    OwnedInteger(kPrintTopSetting, SettingOwner::Printing, kDefaultPrintMargin),
    OwnedInteger(kPrintBottomSetting, SettingOwner::Printing, kDefaultPrintMargin),
    OwnedInteger(kPrintLeftSetting, SettingOwner::Printing, kDefaultPrintMargin),
    OwnedInteger(kPrintRightSetting, SettingOwner::Printing, kDefaultPrintMargin),
    SettingInfo{
        .name = kDevModeSetting, .kind = SettingKind::Bytes, .owner = SettingOwner::Printing},
};

}  // namespace kelvo
