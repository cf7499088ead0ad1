// The calendar dialog in real widgets on the offscreen platform: its size in
// dialog units, its place over the owner, keys with and without focus, a day
// picked by a click, the three ways of closing it, the backing image at the
// screen's pixel ratio, and screenshots of a common and a leap year.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog_hand.h"
#include "platform/dialog/dialog_units.h"

namespace kelvo {
namespace {

QPoint DayCentre(const CalendarState& s, int32_t day) {
    const Rect cell = DayCellInside(s, day);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

DateTriple ShownOf(const CalendarState& s) {
    return {s.shownMonth, s.shownDay, s.shownYear};
}

AbsoluteDay Day(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

using CalendarDialogTest = CalendarOwnerTest;

TEST_F(CalendarDialogTest, FixedSizeInDialogUnitsCentredOnItsOwner) {
    const QSize expected = DialogUnitsToPixels(QSize(160, 160), DialogFont());
    ASSERT_GT(expected.width(), 160);
    WhenOpen([&](CalendarDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Hebrew Calendar");
        // The dialog units' height; their width, or wider where the month
        // names in the calendar's fonts need it.
        EXPECT_EQ(dialog.height(), expected.height());
        EXPECT_GE(dialog.width(), expected.width());
        EXPECT_EQ(dialog.minimumSize(), dialog.size());
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.findChildren<QWidget*>().isEmpty());
        EXPECT_LE(
            (dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
            2);
        // Laid out for its own client area.
        const CalendarState& s = dialog.State();
        EXPECT_EQ(s.clientRect, (Rect{0, 0, dialog.width(), expected.height()}));
        EXPECT_EQ(s.cellWidth, (dialog.width() + 1) / 8);
        dialog.reject();
    });
    EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), 0);
}

// The navigation keys arrive whether they are sent to the dialog's window, with
// nothing holding the focus, or to the dialog itself holding it.
TEST_F(CalendarDialogTest, KeysWithAndWithoutFocus) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        DateTriple shown;
    };
    const Press presses[] = {
        {Qt::Key_Right, Qt::NoModifier, {9, 10, 5785}},
        {Qt::Key_Down, Qt::NoModifier, {10, 10, 5785}},
        {Qt::Key_Left, Qt::AltModifier, {9, 10, 5785}},
        {Qt::Key_Up, Qt::NoModifier, {8, 10, 5785}},
        {Qt::Key_PageUp, Qt::NoModifier, {8, 10, 5784}},
        {Qt::Key_End, Qt::NoModifier, {13, 10, 5784}},
        {Qt::Key_PageDown, Qt::NoModifier, {12, 10, 5785}},
        {Qt::Key_Home, Qt::KeypadModifier, {1, 10, 5785}},
        {Qt::Key_Space, Qt::NoModifier, {1, 10, 5785}},
    };
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "dialog focused" : "nothing focused");
        WhenOpen([&](CalendarDialog& dialog) {
            if (focused) {
                dialog.setFocusPolicy(Qt::StrongFocus);
                dialog.setFocus();
                EXPECT_EQ(QApplication::focusWidget(), &dialog);
            } else {
                EXPECT_EQ(QApplication::focusWidget(), nullptr);
            }
            for (const Press& p : presses) {
                if (focused) {
                    QTest::keyClick(&dialog, p.key, p.modifiers);
                } else {
                    QTest::keyClick(dialog.windowHandle(), p.key, p.modifiers);
                }
                EXPECT_EQ(ShownOf(dialog.State()), p.shown) << p.key;
            }
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        });
        EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), 0);
    }
}

TEST_F(CalendarDialogTest, ClickOnADayEndsWithItsAbsoluteDay) {
    WhenOpen([](CalendarDialog& dialog) {
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Right);
        const CalendarState& s = dialog.State();
        // A miss first: the weekday header leaves the dialog open.
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(s.gridLeft + 5, s.gridTop + 5));
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, DayCentre(s, 23));
    });
    EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), Day(9, 23, 5785));
}

TEST_F(CalendarDialogTest, EnterEscapeAndTheCloseBoxGiveNothing) {
    const std::function<void(CalendarDialog&)> endings[] = {
        [](CalendarDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Return); },
        [](CalendarDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Enter); },
        [](CalendarDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Escape); },
        [](CalendarDialog& d) { d.close(); },
    };
    for (const auto& end : endings) {
        WhenOpen([&](CalendarDialog& dialog) {
            QTest::keyClick(dialog.windowHandle(), Qt::Key_PageDown);
            ASSERT_NE(dialog.State().shownAbsoluteDay, Day(8, 10, 5785));
            end(dialog);
        });
        EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), 0);
    }
}

// The drawing lands on an image at the screen's ratio: the background in the
// palette's button colour, a black grid line, the selected day black.
TEST_F(CalendarDialogTest, BackingImageAtTheScreensRatio) {
    WhenOpen([](CalendarDialog& dialog) {
        const QImage& image = dialog.Image();
        const qreal ratio = dialog.devicePixelRatioF();
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.size(), dialog.size() * ratio);
        const CalendarState& s = dialog.State();
        const auto colour = [&](int x, int y) {
            return image.pixel(int(x * ratio), int(y * ratio)) & 0xFFFFFF;
        };
        EXPECT_EQ(colour(0, dialog.height() - 1),
                  dialog.palette().color(QPalette::Button).rgb() & 0xFFFFFF);
        EXPECT_EQ(colour(s.gridLeft, s.gridTop + 3), 0u);
        const Rect selected = DayCellInside(s, s.selectedDay);
        EXPECT_EQ(colour(selected.left + 1, selected.top + 1), 0u);
        dialog.reject();
    });
    EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), 0);
}

// The widths of the dark runs along a row (or a column) of the image's own pixels.
std::vector<int> DarkRuns(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint p = from + step * i;
        const bool dark = image.valid(p) && qGray(image.pixel(p)) < 128;
        if (dark) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// Every grid line is as wide as every other, on whole pixels of the screen:
// the run at ratio 1.5 checks what the ratio 1 and 2 runs cannot.
TEST_F(CalendarDialogTest, GridLinesOnWholeDevicePixels) {
    WhenOpen([](CalendarDialog& dialog) {
        const QImage& image = dialog.Image();
        const qreal ratio = dialog.devicePixelRatioF();
        const int width = std::max(1, qRound(ratio));
        const CalendarState& s = dialog.State();
        const auto device = [&](int logical) { return int(std::floor(logical * ratio)); };
        // Across the weekday row, a little below its top line: the eight
        // vertical lines of the seven columns.
        const std::vector<int> across =
            DarkRuns(image, {device(s.gridLeft) - 3, device(s.gridTop + 3)}, {1, 0},
                     device(s.gridWidth) + 6);
        EXPECT_EQ(across, std::vector<int>(8, width)) << "ratio " << ratio;
        // Down a column that does not hold the selected day, a little right of
        // its left line: the lines between the rows.
        const int selectedColumn = (s.firstWeekday + s.selectedDay - 1) % 7;
        const int column = (selectedColumn + 3) % 7;
        const std::vector<int> down =
            DarkRuns(image, {device(s.gridLeft + column * s.cellWidth + 3), device(s.gridTop) - 3},
                     {0, 1}, device((s.weekRows + 1) * s.cellHeight) + 6);
        EXPECT_EQ(down, std::vector<int>(s.weekRows + 2, width)) << "ratio " << ratio;
        dialog.reject();
    });
    EXPECT_EQ(OpenCalendar(&owner, Day(8, 10, 5785)), 0);
}

// For people to look at: a common year and a leap year with Adar I and II, at
// the ratio of this run's screen.
TEST_F(CalendarDialogTest, Screenshots) {
    const QString dir = QStringLiteral(KELVO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Shot {
        const char* name;
        AbsoluteDay start;
    };
    // 10 Adar 5785 (a common year) and 14 Adar I 5784 (a leap year).
    const Shot shots[] = {{"common", Day(12, 10, 5785)}, {"leap", Day(12, 14, 5784)}};
    for (const Shot& shot : shots) {
        QString path;
        WhenOpen([&](CalendarDialog& dialog) {
            const int ratio = qRound(dialog.devicePixelRatioF());
            path = QStringLiteral("%1/calendar-%2-%3x.png").arg(dir).arg(shot.name).arg(ratio);
            EXPECT_TRUE(dialog.Image().save(path));
            dialog.reject();
        });
        OpenCalendar(&owner, shot.start);
        EXPECT_TRUE(QImage(path).width() > 0) << path.toStdString();
    }
}

}  // namespace
}  // namespace kelvo
