/*
 * Looks a command up in the menu tables and makes its plain name and tooltip from the item's label
 * and shortcut text.
 */
#include "app/command_tips.h"

namespace kelvo {
namespace {

const MenuItem* MenuItemOf(CommandId id) {
    // The first match wins: the calendar command is in both menus and its File entry is used.
    for (const Menu& menu : MenuBar())
        for (const MenuItem& item : menu.items)
            if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

std::string CommandName(CommandId id) {
    const MenuItem* item = MenuItemOf(id);
    if (!item) return {};
    // "&&" stands for an ampersand of the label; a single '&' marks the mnemonic.
    std::string name;
    for (const char* p = item->label; *p; ++p) {
        if (*p == '&') {
            // "F&ont" gives "Font": the lone mark is dropped and the letter after it kept.
            if (p[1] != '&') continue;
            ++p;
        }
        name += *p;
    }
    return name;
}

std::string CommandTip(CommandId id) {
    std::string tip = CommandName(id);
    const MenuItem* item = MenuItemOf(id);
    if (item && *item->shortcut) tip += std::string(" (") + item->shortcut + ")";
    return tip;
}

}  // namespace kelvo
