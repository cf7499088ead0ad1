// Start-up and shutdown of the reader: the window's creation with the settings
// loaded before it, the placement restored after it, and the orderly end that
// writes every setting back.
#pragma once

#include <QApplication>
#include <functional>

namespace kelvo {

class ReaderWindow;
class SettingsWriteBatch;
struct ReaderState;

// Show states as the window system numbers them.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

// The window's size when no placement is stored.
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;

// Makes the reader's state a fresh record (destroying any view it had), as at
// the start of a process.
void ResetProgramState();

// Loads the settings into state, makes today current unless a day was chosen,
// creates the main window over state with its lesson and restores its
// placement. Null when the window could not be made, or when a termination
// signal came while the settings were loaded (the exit save has then run).
ReaderWindow* CreateMainWindow(ReaderState& state, int showCommand);

void RestorePlacement(ReaderWindow* window, int showCommand);
void SavePlacement(ReaderWindow* window);

// Writes the settings in exit order, destroys the lesson view, saves and frees
// the bookmarks and ends the main loop. Runs once; later calls do nothing. With
// exitSave (the batch the window's destruction opened for the placement) the
// settings join it and it is committed here; when that fails on an ordinary
// exit the user is told in a message box.
void Shutdown(ReaderState& state, SettingsWriteBatch* exitSave = nullptr);
bool ShutdownDone(const ReaderState& state);

// How Shutdown ends the main loop (by default QCoreApplication::exit(0)); returns
// the previous way. Tests that run several readers in one process replace it.
std::function<void()> SetQuitHandler(std::function<void()> quit);

// A session's termination signal (SIGTERM, SIGHUP, SIGINT): the window closes
// as by its close box, or the main loop ends when there is no window yet. The
// save at exit then reports a failure on standard error only, since no one may
// be left to answer a message box.
void OnTerminationSignal(ReaderState& state);
bool EndingBySignal(const ReaderState& state);

// What a second start asks of this one: today's lesson when the main window is
// in front, nothing when one of the reader's own dialogs is, else the window
// comes forward, activated with the second start's token when it sent one.
void OnInstanceRequest(ReaderState& state, const QByteArray& token = {});
// What a start with --today (the daily reminder's "Read") asks of this one:
// today's lesson, unless one of the reader's own dialogs is in front, and the
// window forward either way.
void OnTodayRequest(ReaderState& state, const QByteArray& token = {});

// Names the program "Kelvo". No display name is set: the window systems append
// one to every window's title, and captions such as "Error" or "Bookmark" must
// read exactly so. A message box without a caption takes the program's name.
void NameApplication();

// The application object. Exhausted memory is caught by each of the reader's
// handlers (Guarded), not here: an exception that reached notify would first
// cross Qt's event delivery, which is not exception-safe and leaks what it held.
class ReaderApplication : public QApplication {
  public:
    ReaderApplication(int& argc, char** argv);
};

// How the reader is started: as ever, or on today's lesson whatever day was
// chosen before (--today).
enum class StartDay { Kept, Today };

// The whole program: single instance, start-up, the main loop, shutdown.
// Returns the process exit code.
int RunReader(int& argc, char** argv, StartDay startDay = StartDay::Kept);

}  // namespace kelvo
