// The reader's entry point: the standard options (--help, --version), the
// background reminder (--remind, which needs no display), a look for a display
// to open the window on, then the reader itself (on today's lesson with --today).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/lifecycle.h"
#include "platform/shell/display_check.h"
#include "reminder/remind_service.h"
#include "version/version.h"

namespace {

// Decides what a start of the program becomes. HandleOptions reads the arguments and either
// finishes the run itself, returning an exit status of 0, 1 or 2, or returns one of these values
// to name the mode that main must enter. They are negative so that they cannot be mistaken for one
// of those statuses. main picks out the reminder first, then passes on a finished run's status, so
// the search for a display happens for the two reader modes alone.
constexpr int kRunReader = -1;
constexpr int kRunReaderOnToday = -2;
constexpr int kRunReminder = -3;

// The reader's own options end the program here: the exit status, or one of the
// kRun values.
// Qt's standard options (-platform, -style and the rest) pass on to Qt.
int HandleOptions(int argc, char** argv) {
    // Lives for this call only: Qt allows one application object at a time, and RunReader makes
    // its own later. The core kind needs no display, so --help and --version work without one.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvo"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kelvo::kVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads the day's lesson of the book, chosen by the Hebrew calendar."));
    // Reads "-platform" as one long option; by default the parser would split it into the short
    // options p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption remind(
        QStringLiteral("remind"),
        QStringLiteral("Run the daily reminder in the background, without a window."));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("Open on today's lesson, whatever day was "
                                                  "chosen before."));
    parser.addOption(remind);
    parser.addOption(today);
    // Declared only so that parsing accepts them. The value name matters: without it the
    // "offscreen" of "-platform offscreen" would count as a positional argument and end the run
    // with status 2.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
                             "name", "title", "visual", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Switches without a value: given a value name, "-sync --today" would swallow --today as the
    // value.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "kelvo: %s\nTry 'kelvo --help'.\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        // Output is buffered, so a full disk or closed pipe may show only at the flush; the status
        // is then 1.
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
    }
    if (parser.isSet(version)) {
        std::printf("kelvo %s\n", kelvo::kVersion);
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "kelvo: takes no arguments, given '%s'\nTry 'kelvo --help'.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }
    // With both --remind and --today given, the reminder wins.
    if (parser.isSet(remind)) return kRunReminder;
    return parser.isSet(today) ? kRunReaderOnToday : kRunReader;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = HandleOptions(argc, argv);
    if (status == kRunReminder) return kelvo::RunRemindMode(argc, argv);
    if (status != kRunReader && status != kRunReaderOnToday) return status;
    if (const auto missing = kelvo::MissingDisplay(argc, argv)) {
        std::fprintf(stderr, "kelvo: %s\n", missing->c_str());
        return 1;
    }
    return kelvo::RunReader(
        argc, argv, status == kRunReaderOnToday ? kelvo::StartDay::Today : kelvo::StartDay::Kept);
}
