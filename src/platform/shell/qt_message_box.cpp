/*
 * Shows a MessageRequest as a modal QMessageBox and turns the pressed button back into a
 * MessageResult. QtMessageHandler wraps this in a handler that looks up the owner afresh for each
 * message.
 */
#include "platform/shell/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <utility>

#include "platform/qt_text.h"
#include "platform/shell/dialog_frame.h"

namespace kelvo {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    // Reached for None and for a value outside the enum.
    return QMessageBox::NoIcon;
}

}  // namespace

MessageResult ShowQtMessageBox(QWidget* owner, const MessageRequest& request) {
    QMessageBox box(owner);
    box.setWindowFlags(SmallDialogFlags());
    box.setIcon(IconOf(request.icon));
    // An empty caption is the platform's default: the application's display name.
    box.setWindowTitle(request.caption.empty() ? QGuiApplication::applicationDisplayName()
                                               : ToQString(request.caption));
    box.setText(ToQString(request.text));
    // Qt would otherwise guess the format and could render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    if (request.buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Names the button that Escape and the close box stand for, so closing the box reads as
        // Cancel, not as an answer.
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    // With standard buttons, exec returns the pressed button's own value.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        default:
            break;
    }
    // Ok has no case above and arrives here; for the three-button box any other value counts as
    // Cancel, the answer that agrees to nothing.
    return request.buttons == MessageButtons::YesNoCancel ? MessageResult::Cancel
                                                          : MessageResult::Ok;
}

MessageHandler QtMessageHandler(std::function<QWidget*()> owner) {
    return [owner = std::move(owner)](const MessageRequest& request) {
        // An empty owner function is allowed and gives a box without an owner.
        return ShowQtMessageBox(owner ? owner() : nullptr, request);
    };
}

}  // namespace kelvo
