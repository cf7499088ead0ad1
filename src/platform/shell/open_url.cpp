#include "platform/shell/open_url.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/qt_text.h"

namespace kelvo {
namespace {

bool OpenWithDesktop(std::u16string_view address) {
    // The address is already encoded; strict parsing refuses one that is not
    // a well-formed address rather than guessing at it.
    const QUrl url(ToQString(address), QUrl::StrictMode);
    return url.isValid() && !url.isRelative() && QDesktopServices::openUrl(url);
}

OpenAction& Action() {
    static OpenAction action = OpenWithDesktop;
    return action;
}

}  // namespace

bool OpenAddress(std::u16string_view address) {
    return Action()(address);
}

OpenAction SetOpenAction(OpenAction action) {
    OpenAction previous = std::move(Action());
    Action() = action ? std::move(action) : OpenAction(OpenWithDesktop);
    return previous;
}

}  // namespace kelvo
