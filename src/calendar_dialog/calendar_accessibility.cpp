// The calendar's accessible children are small interfaces made once per slot
// (three for the year row, thirteen for the months, thirty for the days) and
// registered with Qt; what each says is read from the dialog's state whenever
// it is asked, so a step needs no rebuilding, only the count of months and
// days changes.
#include "calendar_dialog/calendar_accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <array>
#include <utility>

#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"
#include "calendar_dialog/calendar_study.h"

namespace kelvo {
namespace {

enum class Part { PrevYear, Year, NextYear, Month, Day };

constexpr int kYearSlots = 3;
constexpr int kMonthSlots = 13;
// The slot counts are the largest a year or month can need; shorter ones leave slots registered
// but out of reach of child().
constexpr int kDaySlots = 30;

// Indexed by the Hebrew month number, so entry 0 is a filler. Month 12 is named in
// CalendarElement::text instead, because its name depends on the leap year.
const char* const kMonthNames[14] = {nullptr, "Nissan", "Iyyar",   "Sivan",    "Tammuz",
                                     "Av",    "Elul",   "Tishrei", "Cheshvan", "Kislev",
                                     "Teves", "Shevat", "Adar",    "Adar II"};

// The seam through which tests watch what screen readers are told
// (SetCalendarNotifier); by default Qt's own notification.
CalendarNotifier g_notifierSeam = &QAccessible::updateAccessibility;

QRect ScreenRect(const QWidget* widget, const QRect& local) {
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// One element of the calendar as a screen reader sees it. It keeps only which part it stands for
// and reads everything else from the dialog, so one object serves whatever month is shown.
class CalendarElement : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CalendarElement(CalendarDialog* dialog, Part part, int number)
        : dialog_(dialog), part_(part), number_(number) {}

    // The QPointer turns null when the dialog is destroyed, so an element still held by a client
    // reports itself invalid instead of reaching a dead widget.
    bool isValid() const override { return dialog_ != nullptr; }
    // No QObject stands behind an element, so Qt reaches it by the id it was registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return dialog_ ? dialog_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(dialog_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // Qt finds doAction only through this cast; without it the elements would offer no press.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!dialog_) return {};
        const CalendarState& s = dialog_->State();
        // Only days have a description, and only while study data is present. Today's cell, once
        // read, says "today, read"; an unmarked day other than today gives an empty text.
        if (t == QAccessible::Description && part_ == Part::Day && s.study) {
            const AbsoluteDay day = DayOf(s);
            QStringList words;
            if (day == s.study->today) words << QStringLiteral("today");
            switch (DayMarkOf(*s.study, day)) {
                case DayMark::Read:
                    words << QStringLiteral("read");
                    break;
                case DayMark::Missed:
                    words << QStringLiteral("missed");
                    break;
                case DayMark::None:
                    break;
            }
            return words.join(QStringLiteral(", "));
        }
        if (t != QAccessible::Name) return {};
        switch (part_) {
            case Part::PrevYear:
                return QStringLiteral("Previous year");
            case Part::NextYear:
                return QStringLiteral("Next year");
            case Part::Year:
                return QStringLiteral("Year %1").arg(s.shownYear);
            case Part::Month:
                if (number_ == 12 && !s.leapFlag) return QStringLiteral("Adar");
                if (number_ == 12) return QStringLiteral("Adar I");
                return QString::fromLatin1(kMonthNames[number_]);
            case Part::Day:
                return QString::fromStdString(DayLongName(DayOf(s)));
        }
        return {};
    }

    QRect rect() const override {
        if (!dialog_) return {};
        const CalendarState& s = dialog_->State();
        QRect local;
        switch (part_) {
            case Part::PrevYear:
                local = QRect(s.prevArrowLeft, s.yearTop, s.arrowWidth, s.yearHeight);
                break;
            case Part::NextYear:
                local = QRect(s.nextArrowLeft, s.yearTop, s.arrowWidth, s.yearHeight);
                break;
            case Part::Year:
                // The year label fills the gap between the arrows: with arrows 20 wide at 10 and
                // 130, it starts at 30 and is 100 wide.
                local = QRect(s.prevArrowLeft + s.arrowWidth, s.yearTop,
                              s.nextArrowLeft - s.prevArrowLeft - s.arrowWidth, s.yearHeight);
                break;
            case Part::Month: {
                const MonthButton& b = s.monthButtons[number_];
                local = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
                break;
            }
            case Part::Day: {
                const Rect c = DayCellInside(s, number_);
                local = QRect(c.left, c.top, c.width(), c.height());
                break;
            }
        }
        // The state's geometry is in the dialog's own coordinates, while accessibility clients
        // expect screen coordinates.
        return ScreenRect(dialog_, local);
    }

    QAccessible::Role role() const override {
        switch (part_) {
            case Part::Year:
                return QAccessible::StaticText;
            case Part::Day:
                return QAccessible::Cell;
            default:
                return QAccessible::Button;
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!dialog_) return st;
        const CalendarState& s = dialog_->State();
        if (part_ == Part::Year) st.readOnly = true;
        if (part_ == Part::Month) {
            st.checkable = true;
            st.checked = number_ == s.shownMonth;
        }
        if (part_ == Part::Day) {
            st.selectable = true;
            // All three parts are compared, because the month on view can differ from the one
            // holding the selected day; otherwise the same day number would look selected in every
            // month.
            st.selected = s.selectedYear == s.shownYear && s.selectedMonth == s.shownMonth &&
                          s.selectedDay == number_;
            // Focus on days exists only with study data, in step with focusChild and
            // NotifyCalendarFocus. Here checked means read, so a missed day and an unmarked one
            // both show as unchecked.
            if (s.study) {
                st.focusable = true;
                st.focused = number_ == s.shownDay;
                st.checkable = true;
                st.checked = DayMarkOf(*s.study, DayOf(s)) == DayMark::Read;
            }
        }
        return st;
    }

    // Pressing does what a click at the element's middle does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (!dialog_ || name != pressAction()) return;
        const QRect r = rect();
        // rect() is in screen coordinates, so its centre is mapped back for the event's local
        // position.
        const QPoint local = dialog_->mapFromGlobal(r.center());
        QMouseEvent press(QEvent::MouseButtonPress, local, dialog_->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, which is why the event may live on the stack. Only
        // a press is sent, with no release after it.
        QCoreApplication::sendEvent(dialog_, &press);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Counts from the shown day, whose absolute day is known: if day 8 is absolute day 1000, day
    // 10 is 1002. Meaningful only for Part::Day, where number_ is a day of the shown month.
    AbsoluteDay DayOf(const CalendarState& s) const {
        return s.shownAbsoluteDay + (number_ - s.shownDay);
    }

    QPointer<CalendarDialog> dialog_;
    Part part_;
    int number_;  // the month or the day of the month; 0 for the year row
};

// The dialog's own interface, parent of the elements. Slots are fixed places in ids_, while child
// indices run without gaps over what is shown now; SlotOf translates between them, and DayIndex
// must number the days the same way.
class CalendarAccessible : public QAccessibleWidget {
  public:
    explicit CalendarAccessible(CalendarDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {
        ids_[0] = Register(Part::PrevYear, 0);
        ids_[1] = Register(Part::Year, 0);
        ids_[2] = Register(Part::NextYear, 0);
        // Months are numbered from 1, so month m lands in slot m + 2 and day d in slot d + 15:
        // slots 3 to 15 and 16 to 45.
        for (int m = 1; m <= kMonthSlots; ++m) ids_[kYearSlots + m - 1] = Register(Part::Month, m);
        for (int d = 1; d <= kDaySlots; ++d) {
            ids_[kYearSlots + kMonthSlots + d - 1] = Register(Part::Day, d);
        }
    }
    ~CalendarAccessible() override {
        // Registering handed the elements to Qt, so they are deleted through their ids and not
        // directly.
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        const CalendarState& s = Dialog()->State();
        // A common year with a 29-day month shows 3 + 12 + 29 = 44 children; a leap year with a
        // 30-day month shows 46.
        return kYearSlots + Months(s) + s.monthLength;
    }
    QAccessibleInterface* child(int index) const override {
        const int slot = SlotOf(index);
        return slot < 0 ? nullptr : QAccessible::accessibleInterface(ids_[slot]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Comparing pointers works because an id leads to the same registered object each
            // time.
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const CalendarState& s = Dialog()->State();
        if (!s.study) return nullptr;
        return child(DayIndex(s, s.shownDay));
    }

    static int DayIndex(const CalendarState& s, int day) {
        // In a common year day 8 has index 3 + 12 + 8 - 1 = 22, in a leap year 23.
        return kYearSlots + Months(s) + day - 1;
    }

  private:
    // The flag is added as a number, so it must be 0 or 1; a larger value would push the day slots
    // out of line.
    static int Months(const CalendarState& s) { return 12 + s.leapFlag; }
    CalendarDialog* Dialog() const { return static_cast<CalendarDialog*>(widget()); }
    int SlotOf(int index) const {
        const CalendarState& s = Dialog()->State();
        if (index < 0 || index >= childCount()) return -1;
        if (index < kYearSlots + Months(s)) return index;
        // Skips the unused Adar II slot in a common year: index 15 is then day 1, slot 16, while
        // in a leap year index 15 is Adar II itself.
        return kYearSlots + kMonthSlots + (index - kYearSlots - Months(s));
    }
    QAccessible::Id Register(Part part, int number) {
        return QAccessible::registerAccessibleInterface(
            new CalendarElement(static_cast<CalendarDialog*>(widget()), part, number));
    }

    std::array<QAccessible::Id, kYearSlots + kMonthSlots + kDaySlots> ids_{};
};

QAccessibleInterface* CalendarFactory(const QString&, QObject* object) {
    // Qt offers factories other objects too; null declines those, leaving them to other factories.
    if (auto* dialog = dynamic_cast<CalendarDialog*>(object)) return new CalendarAccessible(dialog);
    return nullptr;
}

}  // namespace

void InstallCalendarAccessibility() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&CalendarFactory);
        return true;
    }();
    (void)installed;
}

CalendarNotifier SetCalendarNotifier(CalendarNotifier notifier) {
    // A null notifier restores Qt's own, so the seam is never null and can be called unchecked.
    return std::exchange(g_notifierSeam, notifier ? notifier : &QAccessible::updateAccessibility);
}

void NotifyCalendarFocus(CalendarDialog* dialog) {
    if (!dialog || !dialog->State().study) return;
    // With no assistive client active, Qt's notification is skipped; a replaced notifier is called
    // regardless, so tests need no screen reader.
    if (g_notifierSeam == &QAccessible::updateAccessibility && !QAccessible::isActive()) return;
    const CalendarState& s = dialog->State();
    QAccessibleEvent focus(dialog, QAccessible::Focus);
    // The event names the dialog plus a child index, which Qt resolves through child(). The index
    // comes from the current state, so call this after the shown day has changed.
    focus.setChild(CalendarAccessible::DayIndex(s, s.shownDay));
    // The event is a local, so a notifier must not keep the pointer after returning.
    g_notifierSeam(&focus);
}

}  // namespace kelvo
