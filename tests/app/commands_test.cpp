// The menu bar, accelerator table and toolbar as the window builds them.
#include "app/commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "command_lists.h"

namespace kelvo {
namespace {

// Compares the menus, accelerators and toolbar with literal copies, so a changed label, id, key or
// position must be changed here too. Labels and KeyText flatten entries to text, which lets one
// vector comparison cover content, order and count. The label and id tests describe the same menus
// in parallel, so a new item needs an entry in both. Labels writes "-" for id 0 whatever its label
// and puts a tab before a shortcut, as in "Cop&y\tCtrl+C".
std::vector<std::string> Labels(const Menu& menu) {
    std::vector<std::string> labels;
    for (const MenuItem& item : menu.items) {
        std::string label = item.id == 0 ? "-" : item.label;
        // The shortcut must point to a string, as it is dereferenced unchecked; an empty one adds
        // no tab.
        if (*item.shortcut) label += std::string("\t") + item.shortcut;
        labels.push_back(label);
    }
    return labels;
}

TEST(Commands, MenusInOrderWithShortcutTexts) {
    // An assertion, because the indexing below needs three menus to exist.
    ASSERT_EQ(MenuBar().size(), 3u);
    EXPECT_STREQ(MenuBar()[0].title, "&File");
    EXPECT_EQ(Labels(MenuBar()[0]),
              (std::vector<std::string>{
                  "A&bout", "Check For &Updates", "&Calendar\tCtrl+D", "F&ont\tCtrl+F",
                  "&Location and Day Start...", "Cop&y\tCtrl+C", "&Append to ClipBoard\tCtrl+E",
                  "Copy &with Citation", "Appen&d with Citation", "&Read Aloud\tCtrl+Shift+S",
                  "Read Aloud &Voice...", "&Print\tCtrl+P", "&Export Calendar...", "Re&minder...",
                  "E&xit\tCtrl+Q"}));
    EXPECT_STREQ(MenuBar()[1].title, "&Go");
    EXPECT_EQ(Labels(MenuBar()[1]),
              (std::vector<std::string>{
                  "&Index\tCtrl+I", "&Bookmark", "&Calendar\tCtrl+D", "-", "&Today\tCtrl+Home",
                  "&Previous day", "&Next day", "-", "&Search\tAlt+F3", "Search A&gain\tF3",
                  "Find &All\tCtrl+Shift+F", "Bac&k\tAlt+Left", "-", "Mark as &Read\tCtrl+R",
                  "Next &Unread\tCtrl+U", "&Year\tCtrl+Y", "Mark Read at the &End", "-",
                  "&Other Schedule's Lesson"}));
    EXPECT_STREQ(MenuBar()[2].title, "&View");
    EXPECT_EQ(
        Labels(MenuBar()[2]),
        (std::vector<std::string>{"&Light", "&Dark", "&Follow the Desktop", "-", "Zoom &In\tCtrl++",
                                  "Zoom &Out\tCtrl+-", "&Reset Zoom\tCtrl+0"}));
}

// Alt and a letter reach one item: every item of a menu has its own mnemonic.
TEST(Commands, EveryItemOfAMenuHasItsOwnMnemonic) {
    for (const Menu& menu : MenuBar()) {
        SCOPED_TRACE(menu.title);
        // Starts empty for each menu, so File and Go can both use C for "&Calendar".
        std::string letters;
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) continue;
            const char* amp = std::strchr(item.label, '&');
            // Rejects a label with no ampersand, one at the very end, or a first one that is
            // doubled.
            ASSERT_TRUE(amp && amp[1] && amp[1] != '&') << item.label;
            // Lower case makes "&C" and "&c" clash; the cast keeps a negative char out of tolower,
            // where it is undefined.
            const char letter = char(std::tolower(static_cast<unsigned char>(amp[1])));
            EXPECT_EQ(letters.find(letter), std::string::npos) << item.label;
            letters += letter;
        }
    }
}

TEST(Commands, MenuIds) {
    std::vector<CommandId> ids;
    for (const Menu& menu : MenuBar())
        for (const MenuItem& item : menu.items) ids.push_back(item.id);
    // The menus run together without a boundary: 40005 ends File and 119 begins Go. Separators
    // appear as 0.
    EXPECT_EQ(ids, (std::vector<CommandId>{
                       40004, 129,   107,   40006, 40010, 40007, 40009, 40101, 40102, 40050, 40051,
                       40008, 40030, 40040, 40005, 119,   123,   107,   0,     108,   110,   109,
                       0,     116,   117,   40103, 40104, 0,     130,   131,   132,   133,   0,
                       40105, 40021, 40022, 40020, 0,     40023, 40024, 40025}));
}

// Ctrl takes precedence over Alt, and Shift follows either: ctrl, shift and the letter F give
// "Ctrl+Shift+F". A key other than Letter, F3 or Home reads as "Left", so a new AccelKey value
// needs its own branch.
std::string KeyText(const Accelerator& a) {
    std::string text = a.ctrl ? "Ctrl+" : a.alt ? "Alt+" : "";
    if (a.shift) text += "Shift+";
    if (a.key == AccelKey::Letter) return text + a.letter;
    return text + (a.key == AccelKey::F3 ? "F3" : a.key == AccelKey::Home ? "Home" : "Left");
}

TEST(Commands, AcceleratorTableInStoredOrder) {
    std::vector<std::pair<std::string, CommandId>> table;
    for (const Accelerator& a : AcceleratorTable()) table.emplace_back(KeyText(a), a.command);
    // Ctrl+Q delivers Exit, as the menu shows beside "E&xit".
    EXPECT_EQ(table, (std::vector<std::pair<std::string, CommandId>>{
                         {"Ctrl+F", 40006},   {"Alt+F3", 116},         {"F3", 117},
                         {"Ctrl+P", 40008},   {"Ctrl+C", 40007},       {"Ctrl+E", 40009},
                         {"Ctrl+D", 107},     {"Ctrl+I", 119},         {"Ctrl+Q", 40005},
                         {"Ctrl+Home", 108},  {"Ctrl+T", 108},         {"Ctrl+N", 109},
                         {"Ctrl+W", 116},     {"Ctrl+A", 117},         {"Ctrl+R", 130},
                         {"Ctrl+U", 131},     {"Ctrl+Y", 132},         {"Ctrl+Shift+F", 40103},
                         {"Alt+Left", 40104}, {"Ctrl+Shift+S", 40050},
                     }));
}

TEST(Commands, ToolbarInImageOrder) {
    const auto ids = ToolbarCommands();
    // Previous day (110) comes before Today (108) here, the reverse of the Go menu.
    EXPECT_EQ(std::vector<CommandId>(ids.begin(), ids.end()),
              (std::vector<CommandId>{110, 108, 109, 40006, 116, 117, 119, 130}));
}

TEST(Commands, OnlyTheReadersOwnCommandsAreAvailable) {
    // Expectations let the loop continue, so one run names each failing id.
    for (CommandId id : kWiredCommands) EXPECT_TRUE(CommandAvailable(id)) << id;
    for (CommandId id : kUnwiredCommands) EXPECT_FALSE(CommandAvailable(id)) << id;
}

}  // namespace
}  // namespace kelvo
