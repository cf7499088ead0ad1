// The catalogue of stored values: their names, kinds and defaults.
//
// Every value lives under the product key except SurroundingGutter, which is
// read from the gutter key and never written. The option bits of Flags are in
// flags.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/flags.h"
#include "textview/font_spec.h"

namespace kelvo {

// The font choice (FontSpec).
inline constexpr std::u16string_view kFontNameSetting = u"FontName";            // text
inline constexpr std::u16string_view kFontSizeSetting = u"FontSize";            // integer
inline constexpr std::u16string_view kFontAsciiBaseSetting = u"FontAsciiBase";  // integer
// The last search text: 8-bit text and one 0 byte, as bytes.
inline constexpr std::u16string_view kSearchStringSetting = u"SearchString";
// The current day (DayState).
inline constexpr std::u16string_view kLastPositionSetting = u"LastPosition";  // integer
inline constexpr std::u16string_view kFlagsSetting = u"Flags";                // integer
inline constexpr std::u16string_view kDaySetting = u"Day";                    // integer
inline constexpr std::u16string_view kLessonSetting = u"Lesson";              // integer
// The bookmark list: little-endian 16-bit LessonIds and a 0 entry, as bytes.
inline constexpr std::u16string_view kBookmarksSetting = u"Bookmarks";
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

enum class SettingKind { Integer, Text, Bytes };

struct SettingInfo {
    std::u16string_view name;
    SettingKind kind;
    bool gutterKey;
};

// Every value of the catalogue (showCmd's default is the show state the program
// was started with, so it has no constant here).
inline constexpr std::array kSettingCatalogue = {
    SettingInfo{kFontNameSetting, SettingKind::Text, false},
    SettingInfo{kFontSizeSetting, SettingKind::Integer, false},
    SettingInfo{kFontAsciiBaseSetting, SettingKind::Integer, false},
    SettingInfo{kSearchStringSetting, SettingKind::Bytes, false},
    SettingInfo{kLastPositionSetting, SettingKind::Integer, false},
    SettingInfo{kFlagsSetting, SettingKind::Integer, false},
    SettingInfo{kDaySetting, SettingKind::Integer, false},
    SettingInfo{kLessonSetting, SettingKind::Integer, false},
    SettingInfo{kBookmarksSetting, SettingKind::Bytes, false},
    SettingInfo{kTopSetting, SettingKind::Integer, false},
    SettingInfo{kLeftSetting, SettingKind::Integer, false},
    SettingInfo{kWidthSetting, SettingKind::Integer, false},
    SettingInfo{kHeightSetting, SettingKind::Integer, false},
    SettingInfo{kShowCmdSetting, SettingKind::Integer, false},
    SettingInfo{kPrintTopSetting, SettingKind::Integer, false},
    SettingInfo{kPrintBottomSetting, SettingKind::Integer, false},
    SettingInfo{kPrintLeftSetting, SettingKind::Integer, false},
    SettingInfo{kPrintRightSetting, SettingKind::Integer, false},
    SettingInfo{kDevModeSetting, SettingKind::Bytes, false},
    SettingInfo{kDayStartSetting, SettingKind::Text, false},
    SettingInfo{kDayStartLatitudeSetting, SettingKind::Text, false},
    SettingInfo{kDayStartLongitudeSetting, SettingKind::Text, false},
    SettingInfo{kDayStartZoneSetting, SettingKind::Text, false},
    SettingInfo{kSurroundingGutterSetting, SettingKind::Integer, true},
};

}  // namespace kelvo
