// The reader's command ids and the tables that deliver them: the menu bar, the
// window's keyboard shortcuts and the toolbar. Plain data, no widgets.
//
// Menu labels carry their mnemonic as '&' and show a shortcut text beside them;
// the shortcuts themselves are the accelerator table, which also has keys the
// menu does not show (Ctrl+N, Ctrl+T, Ctrl+W, Ctrl+A).
#pragma once

#include <cstdint>
#include <span>

namespace kelvo {

using CommandId = uint16_t;

inline constexpr CommandId kCmdNone = 1;  // a shortcut with nothing behind it
inline constexpr CommandId kCmdCalendar = 107;
inline constexpr CommandId kCmdToday = 108;
inline constexpr CommandId kCmdNextDay = 109;
inline constexpr CommandId kCmdPreviousDay = 110;
inline constexpr CommandId kCmdSearch = 116;
inline constexpr CommandId kCmdSearchAgain = 117;
inline constexpr CommandId kCmdSectionIndex = 119;
inline constexpr CommandId kCmdBookmark = 123;
inline constexpr CommandId kCmdCheckForUpdates = 129;
// The study marks: mark the day shown read (again: unread), go to the oldest
// unread day, the year at a glance, and the option to mark a lesson read once
// its end has stayed on screen.
inline constexpr CommandId kCmdMarkRead = 130;
inline constexpr CommandId kCmdNextUnread = 131;
inline constexpr CommandId kCmdYearView = 132;
inline constexpr CommandId kCmdAutoMarkRead = 133;
inline constexpr CommandId kCmdAbout = 40004;
inline constexpr CommandId kCmdExit = 40005;
inline constexpr CommandId kCmdFont = 40006;
inline constexpr CommandId kCmdCopy = 40007;
inline constexpr CommandId kCmdPrint = 40008;
inline constexpr CommandId kCmdAppend = 40009;
inline constexpr CommandId kCmdDayStart = 40010;
inline constexpr CommandId kCmdFollowDesktop = 40020;  // colour schemes
inline constexpr CommandId kCmdLight = 40021;
inline constexpr CommandId kCmdDark = 40022;
inline constexpr CommandId kCmdZoomIn = 40023;  // the lesson text one size up, down, back
inline constexpr CommandId kCmdZoomOut = 40024;
inline constexpr CommandId kCmdZoomReset = 40025;
inline constexpr CommandId kCmdExportCalendar = 40030;
// Read Aloud: start or stop reading the lesson, and its voice, rate and pitch.
inline constexpr CommandId kCmdReadAloud = 40050;
inline constexpr CommandId kCmdReadAloudVoice = 40051;
// The daily reminder's dialog.
inline constexpr CommandId kCmdReminder = 40040;
inline constexpr CommandId kCmdCopyWithCitation = 40101;
inline constexpr CommandId kCmdAppendWithCitation = 40102;
inline constexpr CommandId kCmdFindAll = 40103;
inline constexpr CommandId kCmdBack = 40104;
inline constexpr CommandId kCmdOtherSchedule = 40105;

// One entry of a menu; id 0 is a separator.
struct MenuItem {
    CommandId id;
    const char* label;     // with '&' before the mnemonic
    const char* shortcut;  // text shown at the right, empty for none
};

struct Menu {
    const char* title;
    std::span<const MenuItem> items;
};

// The menu bar, left to right.
std::span<const Menu> MenuBar();

// Keys of the accelerator table, independent of any toolkit.
enum class AccelKey : uint8_t { Letter, F3, Home, Left };

struct Accelerator {
    bool ctrl;
    bool alt;
    AccelKey key;
    char letter;  // 'A'..'Z' when key is Letter
    CommandId command;
    bool shift = false;
};

// The accelerator table in its stored order.
std::span<const Accelerator> AcceleratorTable();

// The toolbar's command ids, in image order.
std::span<const CommandId> ToolbarCommands();

// Whether the command does something in this build; the others are shown
// disabled (their dialogs are not part of the reader yet).
bool CommandAvailable(CommandId id);

}  // namespace kelvo
