// The window's stored placement: fitted to the screen when restored, kept as it
// was when the reader ends before it was placed, and stable over exits from a
// maximized window.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <climits>
#include <csignal>

#include "app/reader_settings.h"
#include "app/reader_state.h"
#include "content/fetch_content.h"
#include "platform/shell/termination_signals.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

using PlacementTest = ReaderTest;

struct Placement {
    int32_t top, left, width, height, show;
    friend bool operator==(const Placement&, const Placement&) = default;
};

void Store(const Placement& p) {
    WriteIntSetting(u"Top", p.top);
    WriteIntSetting(u"Left", p.left);
    WriteIntSetting(u"Width", p.width);
    WriteIntSetting(u"Height", p.height);
    WriteIntSetting(u"showCmd", p.show);
}

Placement Stored() {
    return {ReadIntSetting(u"Top", -1), ReadIntSetting(u"Left", -1), ReadIntSetting(u"Width", -1),
            ReadIntSetting(u"Height", -1), ReadIntSetting(u"showCmd", -1)};
}

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "top " << p.top << " left " << p.left << " " << p.width << "x" << p.height
               << " show " << p.show;
}

// Waits until cond holds or the limit is reached; a window manager answers in its
// own time.
template <typename Cond>
bool WaitFor(Cond cond, int limitMs = 5000) {
    for (int waited = 0; !cond() && waited < limitMs; waited += 10) QTest::qWait(10);
    return cond();
}

TEST_F(PlacementTest, ASignalDuringAStartUpMessageKeepsThePlacementAndPosition) {
    // A chosen day whose lesson cannot be read: the warning comes before the
    // window is placed.
    const AbsoluteDay day = Today() + 40;
    WriteIntSetting(u"Flags", static_cast<int32_t>(kDefaultFlags | kFlagChosenDay));
    WriteIntSetting(u"Day", day);
    WriteIntSetting(u"Lesson", LessonOfDay(day));
    WriteIntSetting(u"LastPosition", 7);
    const Placement placement{50, 70, 640, 480, kShowNormal};
    Store(placement);
    source_.Hide(AddressOfLesson(LessonOfDay(day)).container);

    // The session ends while the warning is open: the signal is handled by the
    // warning's own event loop.
    TerminationSignals termination;
    ASSERT_TRUE(termination.Active());
    QObject::connect(&termination, &TerminationSignals::Requested,
                     [] { OnTerminationSignal(Reader()); });
    int warnings = 0;
    MessageHandler previous = SetMessageHandler([&](const MessageRequest& request) {
        ++warnings;
        EXPECT_EQ(request.text, u"Resource not found");
        ::raise(SIGTERM);
        for (int i = 0; i < 3000 && !ShutdownDone(Reader()); ++i) QTest::qWait(10);
        return MessageResult::Ok;
    });
    ResetProgramState();
    LoadGutterWidth(Reader());
    window_.reset(CreateMainWindow(Reader(), kShowNormal));
    SetMessageHandler(std::move(previous));
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(ShutdownDone(Reader()));
    window_.reset();

    EXPECT_EQ(Stored(), placement);
    EXPECT_EQ(ReadIntSetting(u"LastPosition", -1), 7);
    // What was loaded is written back as it was.
    EXPECT_EQ(ReadIntSetting(u"Day", -1), day);
}

// Stored placements larger than the screen or away from it are brought onto the
// available area; the size is kept where it fits.
TEST_F(PlacementTest, ARestoredPlacementFitsTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(area.width(), 320);
    ASSERT_GT(area.height(), 240);
    const struct Row {
        Placement stored;
        bool sizeKept;
    } rows[] = {
        {{0, 0, INT32_MAX, INT32_MAX, kShowNormal}, false},
        {{-2, -2, INT32_MAX, 300, kShowNormal}, false},
        {{-50000, 100000, 320, 240, kShowNormal}, true},
        {{INT32_MAX, INT32_MIN, 320, 240, kShowNormal}, true},
        {{area.bottom() - 10, area.right() - 10, 320, 240, kShowNormal}, true},
        {{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, kShowMaximized}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.stored));
        Store(row.stored);
        ReaderWindow* window = Start();
        ASSERT_TRUE(window);
        if (row.stored.show == kShowMaximized) window->showNormal();
        // The window settles within the limit once its frame is known.
        for (int i = 0; i < 500 && !area.contains(window->frameGeometry()); ++i) QTest::qWait(10);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (row.sizeKept) {
            EXPECT_EQ(window->size(), QSize(320, 240));
        }
        Exit();
        const Placement saved = Stored();
        EXPECT_LE(saved.width, area.width());
        EXPECT_LE(saved.height, area.height());
    }
}

// With nothing stored the window takes its default size, which a small screen
// cannot hold: the window, its frame and caption included, shrinks into the
// available area. (On a screen of the default size or larger it keeps it.)
TEST_F(PlacementTest, TheDefaultWindowFitsASmallScreenFrameIncluded) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    // Under a window manager the frame comes a little after the window.
    WaitFor([&] { return window->frameGeometry() != window->geometry(); }, 300);
    WaitFor([&] { return area.contains(window->frameGeometry()); }, 2000);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " in "
        << area.width() << "x" << area.height();
    if (area.width() >= 900 && area.height() >= 700) {
        EXPECT_EQ(window->size(), QSize(800, 600));
    }
}

TEST_F(PlacementTest, ExitsFromAMaximizedWindowKeepTheNormalPlacement) {
    const Placement placement{60, 99, 640, 480, kShowMaximized};
    Store(placement);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ReaderWindow* window = Start();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->windowState() & Qt::WindowMaximized);
        Exit();
        EXPECT_EQ(Stored(), placement);
    }
    // Back to normal, moved and maximized again: the new normal placement counts.
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    window->showNormal();
    WaitFor([&] { return window->windowState() == Qt::WindowNoState; });
    window->move(30, 40);
    window->resize(500, 400);
    // Under a window manager Qt reports the asked geometry at once; the window
    // sees itself there only once the manager's events have come in.
    WaitFor([&] {
        return window->frameGeometry().topLeft() == QPoint(30, 40) &&
               window->size() == QSize(500, 400) &&
               window->NormalPlacement() == PlacementRect{30, 40, 500, 400};
    });
    const QPoint corner = window->frameGeometry().topLeft();
    window->showMaximized();
    WaitFor([&] { return (window->windowState() & Qt::WindowMaximized) && window->width() > 500; });
    Exit();
    EXPECT_EQ(Stored(), (Placement{corner.y(), corner.x(), 500, 400, kShowMaximized}));
}

// A window started normal, maximized and closed maximized keeps its normal
// placement, cycle after cycle: a window manager that draws a maximized window
// without its border (openbox) gives the maximized frame another offset from
// the client than the normal frame has, and the stored corner must not take it.
TEST_F(PlacementTest, MaximizingAndClosingCycleAfterCycleDoesNotMoveTheWindow) {
    const Placement normal{0x40, 0x40, 640, 480, kShowNormal};
    Store(normal);
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        ReaderWindow* window = Start();
        ASSERT_TRUE(window);
        // Under a window manager the frame comes a little after the window.
        WaitFor([&] { return window->frameGeometry() != window->geometry(); }, 1000);
        WaitFor([&] { return window->frameGeometry().topLeft() == QPoint(0x40, 0x40); }, 1000);
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0x40, 0x40));
        const QRect before = window->geometry();
        window->showMaximized();
        ASSERT_TRUE(WaitFor([&] {
            return (window->windowState() & Qt::WindowMaximized) && window->geometry() != before;
        }));
        QTest::qWait(50);
        Exit();
        EXPECT_EQ(Stored(), (Placement{0x40, 0x40, 640, 480, kShowMaximized}));
        WriteIntSetting(u"showCmd", kShowNormal);  // the next cycle starts normal again
    }
}

}  // namespace
}  // namespace kelvo
