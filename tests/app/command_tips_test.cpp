// The toolbar's names and tips, taken from the menus.
#include "app/command_tips.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Runs a table of commands through CommandName and CommandTip. The name is the menu label without
// its ampersand; the tip adds the menu's shortcut in brackets, or repeats the name where there is
// none, as for "Previous day". kCmdNone gives empty strings for both.
TEST(CommandTips, ToolbarButtonsNameTheirCommandAndShortcut) {
    struct Row {
        CommandId id;
        const char* name;
        const char* tip;
    };
    const Row rows[] = {
        {kCmdPreviousDay, "Previous day", "Previous day"},
        {kCmdToday, "Today", "Today (Ctrl+Home)"},
        {kCmdNextDay, "Next day", "Next day"},
        {kCmdFont, "Font", "Font (Ctrl+F)"},
        {kCmdSearch, "Search", "Search (Alt+F3)"},
        {kCmdSearchAgain, "Search Again", "Search Again (F3)"},
        {kCmdSectionIndex, "Index", "Index (Ctrl+I)"},
        {kCmdExit, "Exit", "Exit (Ctrl+Q)"},
        {kCmdNone, "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CommandName(row.id), row.name) << row.id;
        EXPECT_EQ(CommandTip(row.id), row.tip) << row.id;
    }
}

}  // namespace
}  // namespace kelvo
