// The small bridges between Qt's values and the program's own: Qt's keys as key
// codes, the menus' shortcut texts as Qt's keys, and UTF-16 text as a QString.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <Qt>
#include <string>

#include "platform/qt_keys.h"
#include "platform/qt_text.h"

namespace kelvo {
namespace {

TEST(QtKeysTest, KeysTheWindowsHandleHaveTheirCodesAndOthersNone) {
    struct Row {
        int qtKey;
        int code;
    };
    const Row rows[] = {{Qt::Key_Return, kVkReturn},
                        {Qt::Key_Enter, kVkReturn},
                        {Qt::Key_PageUp, kVkPrior},
                        {Qt::Key_PageDown, kVkNext},
                        {Qt::Key_End, kVkEnd},
                        {Qt::Key_Home, kVkHome},
                        {Qt::Key_Left, kVkLeft},
                        {Qt::Key_Up, kVkUp},
                        {Qt::Key_Right, kVkRight},
                        {Qt::Key_Down, kVkDown},
                        {Qt::Key_Space, 0},
                        {Qt::Key_Escape, 0},
                        {Qt::Key_A, 0},
                        {Qt::Key_F3, 0},
                        {0, 0}};
    for (const Row& row : rows) EXPECT_EQ(KeyCodeOf(row.qtKey), row.code) << row.qtKey;
}

TEST(QtKeysTest, ShortcutTextsGiveTheKeysQtReadsInThem) {
    const char* texts[] = {"Ctrl+D", "Ctrl+Shift+S", "Ctrl+Shift+F", "Alt+F3",   "F3",
                           "F1",     "F12",          "Ctrl+Home",    "Alt+Left", "Ctrl++",
                           "Ctrl+-", "Ctrl+0",       "Shift+Ctrl+A", "Q",        "+"};
    for (const char* text : texts) {
        const int keys = QtKeysOfShortcut(text);
        ASSERT_NE(keys, 0) << text;
        EXPECT_EQ(QKeySequence(keys), QKeySequence(QString::fromUtf8(text))) << text;
    }
}

TEST(QtKeysTest, ShortcutTextsItDoesNotKnowGiveNoKey) {
    // The caller lets Qt read these.
    const char* texts[] = {"",        "Ctrl+",  "Ctrl+PgDown", "F0",       "F13",
                           "F1x",     "ctrl+a", "a",           "Hyper+A",  "Ctrl+Ctrl+A",
                           "Ctrl+AB", "Ctrl A", "Ctrl+*",      "Alt+Right"};
    for (const char* text : texts) EXPECT_EQ(QtKeysOfShortcut(text), 0) << text;
}

TEST(QtTextTest, UnitsAreCopiedAsTheyAre) {
    // A leading byte-order mark, either way round, is text like any other: a
    // name that starts with one must reach Qt unchanged.
    const std::u16string texts[] = {u"",
                                    u"Kelvo",
                                    u"\uFEFFname",
                                    u"\uFFFEname",
                                    std::u16string(u"a\0b", 3),
                                    u"\U0001D11E clef"};
    for (const std::u16string& text : texts) {
        const QString converted = ToQString(text);
        ASSERT_EQ(converted.size(), static_cast<qsizetype>(text.size()));
        EXPECT_EQ(converted.toStdU16String(), text);
    }
    EXPECT_TRUE(ToQString(std::u16string_view()).isEmpty());
}

}  // namespace
}  // namespace kelvo
