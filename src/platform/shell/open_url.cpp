// The default open action: the desktop's opener started as a process of its
// own. The address goes to it as one argument, the text unchanged: a QUrl
// would decode escapes such as %2D on the way, and the page behind the
// address must see them as built.
#include "platform/shell/open_url.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "platform/qt_text.h"

namespace kelvo {
namespace {

constexpr const char* kOpener = "xdg-open";

bool OpenWithDesktop(std::u16string_view address, const OpenFailed& failed) {
    const QString text = ToQString(address);
    // The address is already encoded; strict parsing refuses one that is not
    // a well-formed absolute address (nor one the opener could take for an
    // option) rather than guessing at it. The parsed form is not passed on.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || text.startsWith(u'-')) return false;
    const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(kOpener));
    if (opener.isEmpty()) return false;

    // The process lives until the opener ends; the reader does not wait for it.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({text});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

OpenAction& Action() {
    static OpenAction action = OpenWithDesktop;
    return action;
}

}  // namespace

bool OpenAddress(std::u16string_view address, const OpenFailed& failed) {
    return Action()(address, failed);
}

OpenAction SetOpenAction(OpenAction action) {
    OpenAction previous = std::move(Action());
    Action() = action ? std::move(action) : OpenAction(OpenWithDesktop);
    return previous;
}

}  // namespace kelvo
