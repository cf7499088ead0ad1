#include "calendar_dialog/calendar_dialog.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

#include "calendar_dialog/calendar_accessibility.h"
#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"
#include "content/block_source.h"
#include "platform/dialog/dialog_units.h"
#include "platform/qt_keys.h"
#include "platform/shell/dialog_frame.h"

namespace kelvo {
namespace {

constexpr int kDialogUnitsWide = 160;
constexpr int kDialogUnitsHigh = 160;

ColorRef ColorRefOf(const QColor& c) {
    // Red goes in the low byte: red 1, green 2 and blue 3 give 0x030201.
    return static_cast<ColorRef>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace

CalendarDialog::CalendarDialog(QWidget* parent, CalendarState& state, AbsoluteDay start,
                               const CalendarStudy* study)
    : QDialog(parent, SmallDialogFlags()), state_(state) {
    setWindowTitle(QStringLiteral("Hebrew Calendar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    const QFont dialogFont = DialogFont();
    state_ = CalendarState{};
    QtCanvas& canvas = backing_.Canvas();
    // The canvas starts in the dialog font, which the month names and a single
    // redrawn day cell use.
    LogFont systemFont;
    systemFont.height = -QFontInfo(dialogFont).pixelSize();
    canvas.SelectFont(canvas.CreateFontIndirect(systemFont));
    CreateCalendarFont(state_, canvas);
    QSize calendarSize = DialogUnitsToPixels(QSize(kDialogUnitsWide, kDialogUnitsHigh), dialogFont);
    // Wider where the month names in the calendar font need it (a narrow dialog
    // font beside a wide face): no name runs over its button's outline.
    calendarSize.setWidth(std::max(calendarSize.width(), WidthForMonthNames(state_, canvas)));
    // The foot line: the dialog font's line with a little room above and below.
    const int footHeight = study ? QFontMetrics(dialogFont).height() + 8 : 0;
    setFixedSize(calendarSize + QSize(0, footHeight));
    InstallCalendarAccessibility();

    // Days whose lessons differ between the schedules are marked, from the book shown.
    state_.scheduleBook = ContentSource();
    state_.study = study;
    backing_.FollowRatio(size(), devicePixelRatioF());
    SetShownDay(state_, start, ShownDayChange::Opening);
    faceBrush_ = std::make_unique<OwnedBrush>(
        canvas, canvas.CreateSolidBrush(ColorRefOf(palette().color(QPalette::Button))));
    InitCalendar(state_, &canvas, Rect{0, 0, calendarSize.width(), calendarSize.height()},
                 faceBrush_->get());
    if (study) {
        state_.footRect = Rect{0, calendarSize.height(), width(), height()};
        CreateStudyFont(state_, canvas);
        setMouseTracking(true);
    }
}

CalendarDialog::~CalendarDialog() {
    DeleteCalendarFont(state_, backing_.Canvas());
    DeleteStudyFont(state_, backing_.Canvas());
    faceBrush_.reset();
    // The canvas, and the dialog font made on it, go with the dialog.
    state_.dc = nullptr;
    state_.faceBrush = nullptr;
}

void CalendarDialog::paintEvent(QPaintEvent*) {
    // Moved to a screen of another ratio: the image is made again and drawn whole.
    if (backing_.FollowRatio(size(), devicePixelRatioF())) stale_ = true;
    if (stale_) {
        stale_ = false;
        EraseCalendar(state_, backing_.Canvas());
        RedrawCalendar(state_);
    }
    backing_.PaintOn(this);
}

void CalendarDialog::Stepped() {
    update();
    NotifyCalendarFocus(this);
}

void CalendarDialog::keyPressEvent(QKeyEvent* event) {
    if (state_.study && event->key() != Qt::Key_Escape) {
        const int key = event->key() == Qt::Key_Space ? kVkSpace : KeyCodeOf(event->key());
        const bool control = event->modifiers() & Qt::ControlModifier;
        switch (StudyCalendarKey(state_, key, control)) {
            case StudyKey::Pick:
                PickShownDay(state_);
                update();
                done(kDayPicked);
                return;
            case StudyKey::Handled:
                Stepped();
                return;
            case StudyKey::Ignored:
                QDialog::keyPressEvent(event);
                return;
        }
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
    }
    const int key = KeyCodeOf(event->key());
    if (key == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    CalendarKey(state_, key);
    Stepped();
}

void CalendarDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const int32_t day = CalendarClick(state_, p.x(), p.y());
    Stepped();
    if (day != 0) done(kDayPicked);
}

void CalendarDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!state_.study) return;
    const QPoint p = event->position().toPoint();
    HoverCalendarDay(state_, DayAtPoint(state_, p.x(), p.y()));
    update();
}

void CalendarDialog::leaveEvent(QEvent*) {
    if (!state_.study) return;
    HoverCalendarDay(state_, 0);
    update();
}

// The close box ends here too, because QDialog's close handling calls reject().
void CalendarDialog::reject() {
    DismissCalendar(state_);
    QDialog::reject();
}

AbsoluteDay OpenCalendar(QWidget* parent, AbsoluteDay start) {
    // The dialog starts its state afresh at every opening.
    CalendarState state;
    CalendarDialog dialog(parent, state, start);
    // The result counts only when a day ended the dialog, not when something
    // else ended its loop (the program quitting while it was open).
    return dialog.exec() == CalendarDialog::kDayPicked ? state.shownAbsoluteDay : 0;
}

AbsoluteDay OpenStudyCalendar(QWidget* parent, AbsoluteDay start, const CalendarStudy& study) {
    CalendarState state;
    CalendarDialog dialog(parent, state, start, &study);
    return dialog.exec() == CalendarDialog::kDayPicked ? state.shownAbsoluteDay : 0;
}

}  // namespace kelvo
