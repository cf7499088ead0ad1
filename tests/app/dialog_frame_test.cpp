// The frame of every modal dialog in the running reader: a caption with a
// close box only (no minimise, maximise or help buttons), and a
// dialog that is minimised all the same comes straight back.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/commands.h"
#include "platform/shell/dialog_frame.h"
#include "platform/shell/qt_message_box.h"
#include "reader_fixture.h"

namespace kelvo {
namespace {

constexpr Qt::WindowFlags kCloseOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kOtherButtons =
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;

// Checks the frame of the modal dialog that is open, minimises it, waits for
// it to come back, and closes it.
void CheckOpenDialog(const char* name, bool* ran) {
    QTimer::singleShot(0, [name, ran] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << name;
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(flags & kCloseOnly, kCloseOnly) << name;
        EXPECT_EQ(flags & kOtherButtons, Qt::WindowFlags()) << name;
        dialog->showMinimized();
        const bool back = QTest::qWaitFor([dialog] {
            return !(dialog->windowState() & Qt::WindowMinimized) && dialog->isVisible();
        });
        dialog->reject();
        EXPECT_TRUE(back) << name;
        *ran = true;
    });
}

class DialogFrameTest : public ReaderTest {};

TEST_F(DialogFrameTest, EveryDialogHasACloseBoxOnlyAndComesBackWhenMinimised) {
    ASSERT_TRUE(Start());
    const std::pair<CommandId, const char*> dialogs[] = {{kCmdCalendar, "calendar"},
                                                         {kCmdSearch, "search"},
                                                         {kCmdSectionIndex, "section index"},
                                                         {kCmdFont, "font"},
                                                         {kCmdAbout, "about"}};
    for (const auto& [command, name] : dialogs) {
        bool ran = false;
        CheckOpenDialog(name, &ran);
        Command(command);
        EXPECT_TRUE(ran) << name;
    }
    bool ran = false;
    CheckOpenDialog("message box", &ran);
    ShowQtMessageBox(nullptr, {.text = u"Text", .caption = u"Kelvo"});
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kelvo
