// The reader's life from the process entry to its end. Start-up order: the
// gutter width, the hand-over to a running reader, the settings, the current
// day, the window with its first lesson, the placement, the main loop. The end
// runs once, from the window's destruction or from an allocation failure.
#include "app/lifecycle.h"
#include "app/study_commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QThreadPool>
#include <QWindow>
#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "app/bookmark_commands.h"
#include "app/day_start_command.h"
#include "app/font_command.h"
#include "app/guarded.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/main_window_proc.h"
#include "app/placement_fit.h"
#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "content/block_source.h"
#include "platform/alloc_or_abort.h"
#include "platform/message_box.h"
#include "platform/shell/qt_message_box.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/termination_signals.h"
#include "platform/shell/toolbar_icons.h"
#include "platform/utf8.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

std::function<void()>& QuitHandler() {
    static std::function<void()> quit = [] { QCoreApplication::exit(0); };
    return quit;
}

int ShowStateOf(const ReaderWindow* window) {
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized) return kShowMinimized;
    if (state & Qt::WindowMaximized) return kShowMaximized;
    return kShowNormal;
}

}  // namespace

void ResetProgramState() {
    ReaderState& state = Reader();
    DestroyMainView(state);
    state = ReaderState{};
    ResetMemoryAbort();
}

ReaderWindow* CreateMainWindow(ReaderState& state, int showCommand) {
    LoadSettings(state);
    state.settingsLoaded = true;
    TellIfSunTimesMissing(state, state.dayStart.start);
    if (state.openToday) state.flags &= ~kFlagChosenDay;
    ApplyReaderColorScheme(state);
    // The session ended while the report of a damaged store was open: the
    // report is closed, the settings are saved back and nothing more is built.
    if (state.endingBySignal) {
        Shutdown(state);
        return nullptr;
    }
    SelectDay(state, 0, ForceDay::No);
    // Owned here until it is complete, so that a failure half-way leaves nothing.
    auto owned = std::make_unique<ReaderWindow>(state, ScrollBarPlaceFor(state.flags));
    ReaderWindow* window = owned.get();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(kDefaultWindowWidth, kDefaultWindowHeight);
    // The client area gets its size now, as a window has one during its creation.
    window->ensurePolished();
    window->layout()->activate();
    window->centralWidget()->layout()->activate();
    OnMainCreate(window);
    UpdateBookmarkCheck(window);
    UpdateColorSchemeChecks(window);
    UpdateStudyChecks(window);
    // An end requested while a start-up message was open has closed the window.
    if (!state.shutdownDone) RestorePlacement(window, showCommand);
    return owned.release();
}

void RestorePlacement(ReaderWindow* window, int showCommand) {
    const auto [top, left, width, height, show] = [&] {
        SettingsReadBatch reads;  // one load of the store for the five
        return std::array{ReadIntSetting(kTopSetting, kDefaultWindowPlacement),
                          ReadIntSetting(kLeftSetting, kDefaultWindowPlacement),
                          ReadIntSetting(kWidthSetting, kDefaultWindowPlacement),
                          ReadIntSetting(kHeightSetting, kDefaultWindowPlacement),
                          ReadIntSetting(kShowCmdSetting, showCommand)};
    }();
    std::optional<PlacementRect> placed;
    if (width > 0 || height > 0) {
        placed = window->FittedToScreen({left, top, width, height});
        window->move(placed->left, placed->top);
        window->resize(placed->width, placed->height);
    } else {
        // The default size, on a screen smaller than it, shrinks to the area;
        // where the window stands is left to the window manager.
        const PlacementRect fitted =
            window->FittedToScreen({window->x(), window->y(), window->width(), window->height()});
        window->resize(fitted.width, fitted.height);
    }
    switch (show) {
        case kShowMaximized:
            window->showMaximized();
            break;
        case kShowMinimized:
        case 6:   // minimize
        case 7:   // minimized, not active
        case 11:  // forced minimize
            window->showMinimized();
            break;
        default:
            // Hidden (0) is no state to start in: anything else shows the window.
            window->show();
            break;
    }
    const bool normal = window->windowState() == Qt::WindowNoState;
    // The frame's size may be known only now that the window is shown.
    if (normal) window->FitFrameToScreen();
    // A window that starts maximized or minimized keeps the placement it was
    // given as its normal one until it is shown normally.
    window->SetKeptPlacement(normal ? std::nullopt : placed);
    window->State().placementRestored = true;
}

void SavePlacement(ReaderWindow* window) {
    if (!window->State().placementRestored) return;
    if (const std::optional<PlacementRect> kept = window->KeptPlacement()) {
        // Written back as it was read: the frame of a maximized window is no
        // measure of the normal one's.
        WriteIntSetting(kTopSetting, kept->top);
        WriteIntSetting(kLeftSetting, kept->left);
        WriteIntSetting(kWidthSetting, kept->width);
        WriteIntSetting(kHeightSetting, kept->height);
        WriteIntSetting(kShowCmdSetting, ShowStateOf(window));
        return;
    }
    // Left and Top place the frame, Width and Height size the window within it,
    // both of the restored (not maximized or minimized) window, as Qt places it.
    std::optional<PlacementRect> normal;
    if (window->windowState() != Qt::WindowNoState) normal = window->NormalPlacement();
    if (!normal) {
        QRect restored = window->normalGeometry();
        if (!restored.isValid()) restored = window->geometry();
        const QPoint frameOffset = window->geometry().topLeft() - window->frameGeometry().topLeft();
        normal = PlacementRect{restored.left() - frameOffset.x(), restored.top() - frameOffset.y(),
                               restored.width(), restored.height()};
    }
    WriteIntSetting(kTopSetting, normal->top);
    WriteIntSetting(kLeftSetting, normal->left);
    WriteIntSetting(kWidthSetting, normal->width);
    WriteIntSetting(kHeightSetting, normal->height);
    WriteIntSetting(kShowCmdSetting, ShowStateOf(window));
}

void Shutdown(ReaderState& state, SettingsWriteBatch* exitSave) {
    if (state.shutdownDone) return;
    state.shutdownDone = true;
    // Settings only partly loaded would overwrite the stored ones with defaults.
    if (state.settingsLoaded) {
        // The stored day is the day's own lesson, so its position is saved
        // too, also while the other schedule's lesson is on screen.
        const uint16_t firstLine = state.otherScheduleLesson != 0 ? state.ownLessonFirstLine
                                   : state.mainView               ? state.mainView->firstLine
                                                                  : 0;
        SaveSettingsAtExit(state, state.mainView && state.placementRestored
                                      ? std::optional<uint16_t>(firstLine)
                                      : std::nullopt);
    }
    // The user learns of unsaved settings before the main loop ends, while a
    // box can still be shown; a session's signal gets the report on standard
    // error only.
    if (exitSave && !exitSave->Commit() && !state.endingBySignal) {
        ShowMessage({u"Your settings were not saved.\n\n" + Utf16FromUtf8(SettingsWriteProblem()),
                     u"Kelvo", MessageIcon::Warning, MessageButtons::Ok});
    }
    DestroyMainView(state);
    FreeBookmarks(state.bookmarks);
    // The speech engine goes while the application it lives in is still there.
    state.reading = ReadingAloud{};
    state.speechEngine.reset();
    if (QuitHandler()) QuitHandler()();
}

bool ShutdownDone(const ReaderState& state) {
    return state.shutdownDone;
}

std::function<void()> SetQuitHandler(std::function<void()> quit) {
    return std::exchange(QuitHandler(), std::move(quit));
}

void OnTerminationSignal(ReaderState& state) {
    state.endingBySignal = true;
    if (state.mainWindow) {
        state.mainWindow->close();
    } else {
        QCoreApplication::exit(0);
    }
}

bool EndingBySignal(const ReaderState& state) {
    return state.endingBySignal;
}

void OnInstanceRequest(ReaderState& state, const QByteArray& token) {
    ReaderWindow* window = state.mainWindow;
    if (!window || state.shutdownDone) return;
    QWidget* active = QApplication::activeWindow();
    if (active == window) {
        HandleCommand(window, kCmdToday);
        return;
    }
    if (active) return;  // one of our dialogs is in front
    if (window->windowState() & Qt::WindowMinimized) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    // A dialog of ours left open behind another program comes forward with the
    // window and keeps the input.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* front = modal ? modal : window;
    ActivateWithToken(front, token);
}

void NameApplication() {
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    // Docks and task bars match the window to the installed desktop entry by this.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ReaderIconName()));
}

ReaderApplication::ReaderApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's raster engine hands a fill of more than about a hundred spans (the
    // scroll bar's groove) to the global thread pool, which starts a thread per
    // core for it: at start the threads cost more processor time than the fill
    // saves. Three share the reader's fills as fast as fifteen; one alone
    // keeps the first frame waiting.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 3));
}

void OnTodayRequest(ReaderState& state, const QByteArray& token) {
    ReaderWindow* window = state.mainWindow;
    if (!window || state.shutdownDone) return;
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != window) return;  // one of our dialogs is in front
    if (!QApplication::activeModalWidget()) HandleCommand(window, kCmdToday);
    if (active == window) return;
    OnInstanceRequest(state, token);
}

int RunReader(int& argc, char** argv, StartDay startDay) {
    ReaderApplication app(argc, argv);
    NameApplication();
    ResetProgramState();
    ReaderState& state = Reader();
    // From here on a session's end waits for the first event loop (a start-up
    // message's or the main one) instead of killing the process.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Requested, &app,
                     [&state] { OnTerminationSignal(state); });
    LoadGutterWidth(state);

    SingleInstance instance(QStringLiteral("Kelvo-English"));
    const bool today = startDay == StartDay::Today;
    if (instance.Start(today ? SingleInstance::Request::Today : SingleInstance::Request::Start) ==
        InstanceRole::HandedOver)
        return 0;
    state.openToday = today;
    QObject::connect(
        &instance, &SingleInstance::ActivationRequested, &app,
        [&state](const QByteArray& token) { Guarded([&] { OnInstanceRequest(state, token); }); });
    QObject::connect(
        &instance, &SingleInstance::TodayRequested, &app,
        [&state](const QByteArray& token) { Guarded([&] { OnTodayRequest(state, token); }); });

    SetContentSource(&BuiltInBlocks());
    // A box raised while one of the reader's dialogs is open belongs to that dialog.
    SetMessageHandler(QtMessageHandler([&state]() -> QWidget* {
        if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
        return state.mainWindow;
    }));
    SetAbortShutdown([&state] { Shutdown(state); });

    int code = 0;
    {
        std::unique_ptr<ReaderWindow> window;
        try {
            window.reset(CreateMainWindow(state, kShowNormal));
        } catch (const std::bad_alloc&) {
            AbortForMemory();  // no event loop yet: the message, then the end
        }
        if (!window) {
            SetMessageHandler({});
            SetAbortShutdown({});
            return 0;
        }
        // An end requested during start-up came before the loop could see it.
        if (!ShutdownDone(state)) code = QApplication::exec();
        SetMessageHandler({});
    }
    SetAbortShutdown({});
    return code;
}

}  // namespace kelvo
