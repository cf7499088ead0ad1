// The study calendar in real widgets on the offscreen platform: a day picked
// with the keyboard alone (arrows, then Enter or Space), the foot line below
// the calendar following the pointer, the accessible children with their
// names, roles and states, the focus told on every step, and screenshots with
// read, missed and today's cells.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <set>
#include <vector>

#include "calendar_dialog/calendar_accessibility.h"
#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_study.h"
#include "calendar_dialog_hand.h"
#include "platform/dialog/dialog_units.h"

namespace kelvo {
namespace {

// The pointer moved to p over the dialog.
void MoveTo(CalendarDialog& dialog, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, dialog.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
}

AbsoluteDay Day(int32_t month, int32_t day, int32_t year) {
    return AbsoluteFromHebrew(month, day, year);
}

struct ToldFocus {
    int child;
};
std::vector<ToldFocus> g_focus;
void Record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) g_focus.push_back({event->child()});
}

class StudyCalendarTest : public CalendarOwnerTest {
  protected:
    void SetUp() override {
        CalendarOwnerTest::SetUp();
        if (HasFatalFailure()) return;
        // Today 8 Tevet 5787 (18 December 2026); 3, 4 and 8 Tevet read.
        study.today = Day(10, 8, 5787);
        study.isRead = [this](AbsoluteDay d) { return read.count(d) > 0; };
        study.lessonTitle = [](AbsoluteDay d) {
            return "Lesson " + std::to_string(HebrewFromAbsolute(d).day);
        };
    }
    CalendarStudy study;
    std::set<AbsoluteDay> read{Day(10, 3, 5787), Day(10, 4, 5787), Day(10, 8, 5787)};
};

TEST_F(StudyCalendarTest, ADayIsPickedWithTheKeyboardAlone) {
    struct Way {
        const char* name;
        std::vector<Qt::Key> keys;
        AbsoluteDay picked;
    };
    const Way ways[] = {
        {"RightDownEnter", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, Day(10, 16, 5787)},
        {"LeftSpace", {Qt::Key_Left, Qt::Key_Space}, Day(10, 7, 5787)},
        {"UpUpEnterOnTheKeypad", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter}, Day(9, 24, 5787)},
        {"Escape", {Qt::Key_Right, Qt::Key_Escape}, 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        WhenOpen([&](CalendarDialog& dialog) {
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
            for (Qt::Key key : way.keys) QTest::keyClick(dialog.windowHandle(), key);
        });
        EXPECT_EQ(OpenStudyCalendar(&owner, study.today, study), way.picked);
    }
    // Control and the arrows step the month; a click still picks.
    WhenOpen([](CalendarDialog& dialog) {
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
        const CalendarState& s = dialog.State();
        EXPECT_EQ(s.shownMonth, 11);
        const Rect cell = DayCellInside(s, 2);
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    });
    EXPECT_EQ(OpenStudyCalendar(&owner, study.today, study), Day(11, 2, 5787));
}

TEST_F(StudyCalendarTest, TheFootFollowsThePointer) {
    const QSize calendar = DialogUnitsToPixels(QSize(160, 160), DialogFont());
    WhenOpen([&](CalendarDialog& dialog) {
        const CalendarState& s = dialog.State();
        // At least the dialog units' width: wider where the month names need it.
        EXPECT_GE(dialog.width(), calendar.width());
        EXPECT_GT(dialog.height(), calendar.height());
        EXPECT_EQ(s.clientRect, (Rect{0, 0, dialog.width(), calendar.height()}));
        EXPECT_EQ(s.footRect, (Rect{0, calendar.height(), dialog.width(), dialog.height()}));
        const Rect cell = DayCellInside(s, 12);
        MoveTo(dialog, QPoint(cell.left + 4, cell.top + 4));
        EXPECT_EQ(s.hoverDay, 12);
        EXPECT_EQ(FootText(s, Day(10, 12, 5787)), "Lesson 12 - Tuesday 22 December 2026");
        MoveTo(dialog, QPoint(2, 2));
        EXPECT_EQ(s.hoverDay, 0);
        dialog.reject();
    });
    OpenStudyCalendar(&owner, study.today, study);
}

TEST_F(StudyCalendarTest, ItsPartsAreAccessibleChildren) {
    const CalendarNotifier previous = SetCalendarNotifier(&Record);
    g_focus.clear();
    WhenOpen([&](CalendarDialog& dialog) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dialog);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Dialog);
        // 5787 is a leap year: the year row, 13 months, 29 days of Tevet.
        ASSERT_EQ(iface->childCount(), 3 + 13 + 29);
        const auto child = [&](int i) { return iface->child(i); };
        EXPECT_EQ(child(0)->text(QAccessible::Name), "Previous year");
        EXPECT_EQ(child(0)->role(), QAccessible::Button);
        EXPECT_EQ(child(1)->text(QAccessible::Name), "Year 5787");
        EXPECT_EQ(child(2)->text(QAccessible::Name), "Next year");
        EXPECT_EQ(child(3)->text(QAccessible::Name), "Nissan");
        EXPECT_EQ(child(3 + 11)->text(QAccessible::Name), "Adar I");
        EXPECT_EQ(child(3 + 12)->text(QAccessible::Name), "Adar II");
        EXPECT_TRUE(child(3 + 9)->state().checked) << "Teves is the shown month";
        EXPECT_FALSE(child(3 + 8)->state().checked);
        QAccessibleInterface* eighth = child(3 + 13 + 7);
        EXPECT_EQ(eighth->role(), QAccessible::Cell);
        EXPECT_EQ(eighth->text(QAccessible::Name), "Friday 8 Tevet 5787, 18 December 2026");
        EXPECT_EQ(eighth->text(QAccessible::Description), "today, read");
        EXPECT_TRUE(eighth->state().focused);
        EXPECT_TRUE(eighth->state().selected);
        EXPECT_TRUE(eighth->state().checked);
        EXPECT_EQ(iface->focusChild(), eighth);
        EXPECT_EQ(iface->indexOfChild(eighth), 3 + 13 + 7);
        EXPECT_EQ(child(3 + 13 + 1)->text(QAccessible::Description), "missed");
        EXPECT_EQ(child(3 + 13 + 20)->text(QAccessible::Description), "");
        EXPECT_EQ(eighth->parent(), iface);
        EXPECT_TRUE(iface->rect().contains(eighth->rect()));
        EXPECT_EQ(iface->childAt(eighth->rect().center().x(), eighth->rect().center().y()), eighth);

        // Each step tells the newly focused day.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Right);
        ASSERT_EQ(g_focus.size(), 1u);
        EXPECT_EQ(g_focus.back().child, 3 + 13 + 8);
        QAccessibleInterface* focused = iface->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), "Saturday 9 Tevet 5787, 19 December 2026");
        EXPECT_FALSE(eighth->state().focused);
        // Into Shevat: 30 days now, and the year row and months still first.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(iface->childCount(), 3 + 13 + 30);
        EXPECT_EQ(iface->focusChild()->text(QAccessible::Name),
                  "Sunday 9 Shevat 5787, 17 January 2027");
        EXPECT_EQ(g_focus.back().child, 3 + 13 + 8);
        // A month button's press shows its month.
        QAccessibleActionInterface* press = child(3)->actionInterface();
        ASSERT_NE(press, nullptr);
        press->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(dialog.State().shownMonth, 1);
        // Pressing a day picks it.
        child(3 + 13 + 4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    EXPECT_EQ(OpenStudyCalendar(&owner, study.today, study), Day(1, 5, 5787));
    SetCalendarNotifier(previous);
}

// For people to look at: read, missed and today's cells, at the ratio of this
// run's screen (the suite runs again at ratio 2).
TEST_F(StudyCalendarTest, Screenshots) {
    const QString dir = QStringLiteral(KELVO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    QString path;
    WhenOpen([&](CalendarDialog& dialog) {
        const int ratio = qRound(dialog.devicePixelRatioF());
        const Rect cell = DayCellInside(dialog.State(), 12);
        MoveTo(dialog, QPoint(cell.left + 4, cell.top + 4));
        EXPECT_EQ(dialog.State().hoverDay, 12);
        dialog.repaint();
        path = QStringLiteral("%1/calendar-study-%2x.png").arg(dir).arg(ratio);
        EXPECT_TRUE(dialog.Image().save(path));
        dialog.reject();
    });
    // Opened on 15 Tevet, so that today's frame shows beside the selected day.
    OpenStudyCalendar(&owner, Day(10, 15, 5787), study);
    EXPECT_TRUE(QImage(path).width() > 0) << path.toStdString();
}

}  // namespace
}  // namespace kelvo
