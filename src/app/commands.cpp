#include "app/commands.h"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

// Every item of a menu has a mnemonic letter of its own, so that Alt and the
// letter reach one item; "&Calendar" takes C, so Copy takes y and About b.
constexpr std::array<MenuItem, 15> kFileMenu = {{
    {kCmdAbout, "A&bout", ""},
    {kCmdCheckForUpdates, "Check For &Updates", ""},
    {kCmdCalendar, "&Calendar", "Ctrl+D"},
    {kCmdFont, "F&ont", "Ctrl+F"},
    {kCmdDayStart, "&Location and Day Start...", ""},
    {kCmdCopy, "Cop&y", "Ctrl+C"},
    {kCmdAppend, "&Append to ClipBoard", "Ctrl+E"},
    {kCmdCopyWithCitation, "Copy &with Citation", ""},
    {kCmdAppendWithCitation, "Appen&d with Citation", ""},
    {kCmdReadAloud, "&Read Aloud", "Ctrl+Shift+S"},
    {kCmdReadAloudVoice, "Read Aloud &Voice...", ""},
    {kCmdPrint, "&Print", "Ctrl+P"},
    {kCmdExportCalendar, "&Export Calendar...", ""},
    {kCmdReminder, "Re&minder...", ""},
    {kCmdExit, "E&xit", "Ctrl+Q"},
}};

constexpr std::array<MenuItem, 19> kGoMenu = {{
    {kCmdSectionIndex, "&Index", "Ctrl+I"},
    {kCmdBookmark, "&Bookmark", ""},
    {kCmdCalendar, "&Calendar", "Ctrl+D"},
    {0, "", ""},
    {kCmdToday, "&Today", "Ctrl+Home"},
    {kCmdPreviousDay, "&Previous day", ""},
    {kCmdNextDay, "&Next day", ""},
    {0, "", ""},
    {kCmdSearch, "&Search", "Alt+F3"},
    {kCmdSearchAgain, "Search A&gain", "F3"},
    {kCmdFindAll, "Find &All", "Ctrl+Shift+F"},
    {kCmdBack, "Bac&k", "Alt+Left"},
    {0, "", ""},
    {kCmdMarkRead, "Mark as &Read", "Ctrl+R"},
    {kCmdNextUnread, "Next &Unread", "Ctrl+U"},
    {kCmdYearView, "&Year", "Ctrl+Y"},
    {kCmdAutoMarkRead, "Mark Read at the &End", ""},
    {0, "", ""},
    {kCmdOtherSchedule, "&Other Schedule's Lesson", ""},
}};

constexpr std::array<MenuItem, 7> kViewMenu = {{
    {kCmdLight, "&Light", ""},
    {kCmdDark, "&Dark", ""},
    {kCmdFollowDesktop, "&Follow the Desktop", ""},
    {0, "", ""},
    {kCmdZoomIn, "Zoom &In", "Ctrl++"},
    {kCmdZoomOut, "Zoom &Out", "Ctrl+-"},
    {kCmdZoomReset, "&Reset Zoom", "Ctrl+0"},
}};

constexpr std::array<Menu, 3> kMenuBar = {{
    {"&File", kFileMenu},
    {"&Go", kGoMenu},
    {"&View", kViewMenu},
}};

// Ctrl+Q exits: the menu shows it beside "E&xit", so it delivers that command
// rather than an id nothing handles.
// Ctrl+Shift+F (Find All), Alt+Left (Back, as in a browser) and Ctrl+Shift+S
// (Read Aloud: S for speak) come after the stored table.
constexpr std::array<Accelerator, 20> kAccelerators = {{
    {true, false, AccelKey::Letter, 'F', kCmdFont},
    {false, true, AccelKey::F3, 0, kCmdSearch},
    {false, false, AccelKey::F3, 0, kCmdSearchAgain},
    {true, false, AccelKey::Letter, 'P', kCmdPrint},
    {true, false, AccelKey::Letter, 'C', kCmdCopy},
    {true, false, AccelKey::Letter, 'E', kCmdAppend},
    {true, false, AccelKey::Letter, 'D', kCmdCalendar},
    {true, false, AccelKey::Letter, 'I', kCmdSectionIndex},
    {true, false, AccelKey::Letter, 'Q', kCmdExit},
    {true, false, AccelKey::Home, 0, kCmdToday},
    {true, false, AccelKey::Letter, 'T', kCmdToday},
    {true, false, AccelKey::Letter, 'N', kCmdNextDay},
    {true, false, AccelKey::Letter, 'W', kCmdSearch},
    {true, false, AccelKey::Letter, 'A', kCmdSearchAgain},
    {true, false, AccelKey::Letter, 'R', kCmdMarkRead},
    {true, false, AccelKey::Letter, 'U', kCmdNextUnread},
    {true, false, AccelKey::Letter, 'Y', kCmdYearView},
    {true, false, AccelKey::Letter, 'F', kCmdFindAll, true},
    {false, true, AccelKey::Left, 0, kCmdBack},
    {true, false, AccelKey::Letter, 'S', kCmdReadAloud, true},
}};

constexpr std::array<CommandId, 8> kToolbar = {
    kCmdPreviousDay, kCmdToday,       kCmdNextDay,      kCmdFont,
    kCmdSearch,      kCmdSearchAgain, kCmdSectionIndex, kCmdMarkRead,
};

// Every command is wired; a command shown but not yet carried out would be listed here.
constexpr std::array<CommandId, 0> kNotYetAvailable = {};

}  // namespace

std::span<const Menu> MenuBar() {
    return kMenuBar;
}
std::span<const Accelerator> AcceleratorTable() {
    return kAccelerators;
}
std::span<const CommandId> ToolbarCommands() {
    return kToolbar;
}

// Unlisted means available, so with an empty list even an id that no table carries yields true.
bool CommandAvailable(CommandId id) {
    return std::find(kNotYetAvailable.begin(), kNotYetAvailable.end(), id) ==
           kNotYetAvailable.end();
}

}  // namespace kelvo
