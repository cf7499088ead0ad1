/*
 * Translates keys in two directions by scanning small constant tables. One lookup turns a Qt key
 * into a window system key code. The other strips modifier prefixes off a shortcut text, resolves
 * what is left as a single key and joins the two into one integer. Both give 0 for what they do
 * not know, and no state is kept.
 */
#include "platform/qt_keys.h"

#include <Qt>

namespace kelvo {
namespace {

struct KeyPair {
    int qtKey;
    int code;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, kVkReturn}, {Qt::Key_Enter, kVkReturn}, {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext}, {Qt::Key_End, kVkEnd},      {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},     {Qt::Key_Up, kVkUp},        {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},
};

struct NamedKey {
    std::string_view name;
    int qtKey;
};

constexpr NamedKey kModifiers[] = {
    {"Ctrl+", Qt::CTRL},
    {"Shift+", Qt::SHIFT},
    {"Alt+", Qt::ALT},
};

constexpr NamedKey kNamedKeys[] = {
    {"Home", Qt::Key_Home},
    {"Left", Qt::Key_Left},
};

// The key a text names alone, or 0.
int KeyNamed(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        // Qt numbers its letters, digits and function keys consecutively, so an offset is enough.
        // Lower case letters are not matched.
        if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
        if (c >= '0' && c <= '9') return Qt::Key_0 + (c - '0');
        if (c == '+') return Qt::Key_Plus;
        if (c == '-') return Qt::Key_Minus;
        return 0;
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        // "F12" gives n = 12 and an offset of 11; "F0" and "F13" are refused.
        return n >= 1 && n <= 12 ? Qt::Key_F1 + (n - 1) : 0;
    }
    for (const NamedKey& named : kNamedKeys)
        if (named.name == key) return named.qtKey;
    return 0;
}

}  // namespace

int KeyCodeOf(int qtKey) {
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == qtKey) return pair.code;
    return 0;
}

int QtKeysOfShortcut(std::string_view text) {
    int modifiers = 0;
    // A modifier's name is taken only while a key still follows it, so that
    // "Ctrl++" is Ctrl with the plus key.
    for (bool more = true; more;) {
        more = false;
        for (const NamedKey& modifier : kModifiers) {
            // "Ctrl++" has 6 characters against 5 for "Ctrl+", so the prefix goes and "+" remains.
            // "Ctrl+" alone is not longer and names no key. A repeated modifier also stays in the
            // text, so "Ctrl+Ctrl+S" gives 0.
            if (text.size() > modifier.name.size() && text.starts_with(modifier.name) &&
                !(modifiers & modifier.qtKey)) {
                modifiers |= modifier.qtKey;
                text.remove_prefix(modifier.name.size());
                more = true;
            }
        }
    }
    const int key = KeyNamed(text);
    // Modifiers without a known key give 0, never a bare modifier.
    return key ? key | modifiers : 0;
}

}  // namespace kelvo
