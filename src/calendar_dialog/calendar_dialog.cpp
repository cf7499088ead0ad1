#include "calendar_dialog/calendar_dialog.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <algorithm>

#include "calendar_dialog/calendar_drawing.h"
#include "calendar_dialog/calendar_navigation.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/dialog/dialog_units.h"
#include "platform/shell/dialog_frame.h"

namespace kelvo {
namespace {

constexpr int kDialogUnitsWide = 160;
constexpr int kDialogUnitsHigh = 160;
constexpr int kDialogFontPoints = 8;

ColorRef ColorRefOf(const QColor& c) {
    return static_cast<ColorRef>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The navigation keys by the window system's key codes; 0 for any other key.
int NavigationKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_PageUp:
            return kCalendarKeyPageUp;
        case Qt::Key_PageDown:
            return kCalendarKeyPageDown;
        case Qt::Key_End:
            return kCalendarKeyEnd;
        case Qt::Key_Home:
            return kCalendarKeyHome;
        case Qt::Key_Left:
            return kCalendarKeyLeft;
        case Qt::Key_Up:
            return kCalendarKeyUp;
        case Qt::Key_Right:
            return kCalendarKeyRight;
        case Qt::Key_Down:
            return kCalendarKeyDown;
        default:
            break;
    }
    return 0;
}

}  // namespace

CalendarDialog::CalendarDialog(QWidget* parent, CalendarState& state, AbsoluteDay start)
    : QDialog(parent, SmallDialogFlags()), state_(state) {
    setWindowTitle(QStringLiteral("Hebrew Calendar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    const QFont dialogFont = DialogFont(kDialogFontPoints);
    setFixedSize(DialogUnitsToPixels(QSize(kDialogUnitsWide, kDialogUnitsHigh), dialogFont));

    state_ = CalendarState{};
    image_ = MakeBackingImage(1, 1);
    canvas_ = std::make_unique<QtCanvas>(&image_);
    FollowPixelRatio();
    // The canvas starts in the dialog font, which the month names and a single
    // redrawn day cell use.
    LogFont systemFont;
    systemFont.height = -QFontInfo(dialogFont).pixelSize();
    canvas_->SelectFont(canvas_->CreateFontIndirect(systemFont));
    CreateCalendarFont(state_, *canvas_);
    SetShownDay(state_, start, ShownDayChange::Opening);
    faceBrush_ = std::make_unique<OwnedBrush>(
        *canvas_, canvas_->CreateSolidBrush(ColorRefOf(palette().color(QPalette::Button))));
    InitCalendar(state_, canvas_.get(), Rect{0, 0, width(), height()}, faceBrush_->get());
}

CalendarDialog::~CalendarDialog() {
    DeleteCalendarFont(state_, *canvas_);
    faceBrush_.reset();
    // The canvas, and the dialog font made on it, go with the dialog.
    state_.dc = nullptr;
    state_.faceBrush = nullptr;
}

const QImage& CalendarDialog::Image() {
    canvas_->EndPainting();
    return image_;
}

void CalendarDialog::FollowPixelRatio() {
    const qreal ratio = devicePixelRatioF();
    if (image_.devicePixelRatio() == ratio && image_.width() > 1) return;
    canvas_->EndPainting();
    image_ = MakeBackingImage(qCeil(width() * ratio), qCeil(height() * ratio));
    image_.setDevicePixelRatio(ratio);
    canvas_->SetDevice(&image_);
    stale_ = true;
}

void CalendarDialog::paintEvent(QPaintEvent*) {
    FollowPixelRatio();
    if (stale_) {
        stale_ = false;
        EraseCalendar(state_, *canvas_);
        RedrawCalendar(state_);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, Image());
}

void CalendarDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
    }
    const int key = NavigationKeyOf(event->key());
    if (key == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    CalendarKey(state_, key);
    update();
}

void CalendarDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const int32_t day = CalendarClick(state_, p.x(), p.y());
    update();
    if (day != 0) done(kDayPicked);
}

void CalendarDialog::reject() {
    DismissCalendar(state_);
    QDialog::reject();
}

AbsoluteDay OpenCalendar(QWidget* parent, AbsoluteDay start) {
    // One calendar at a time: the dialog is modal.
    static CalendarState state;
    CalendarDialog dialog(parent, state, start);
    // The result counts only when a day ended the dialog, not when something
    // else ended its loop (the program quitting while it was open).
    return dialog.exec() == CalendarDialog::kDayPicked ? state.shownAbsoluteDay : 0;
}

}  // namespace kelvo
