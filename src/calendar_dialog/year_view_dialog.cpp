/*
 * Shows a year's heat map in a dialog sized to fit it and hands back the day clicked. The dialog
 * holds the YearView, and its canvas widget reads that record through View() both to draw and to
 * find the day under the pointer. A new year therefore replaces the record first, then resizes and
 * redraws the canvas. A left click on a day stores it and accepts the dialog, while the Close
 * button rejects it and OpenYearView returns 0.
 */
#include "calendar_dialog/year_view_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/dialog/dialog_units.h"
#include "platform/message_box.h"
#include "platform/shell/canvas_widget.h"
#include "platform/shell/dialog_frame.h"
#include "platform/shell/picture_export.h"

namespace kelvo {

// The heat map's own widget: drawn whole on every size change and new year.
class YearCanvas final : public CanvasWidget {
  public:
    YearCanvas(YearViewDialog* dialog) : CanvasWidget(dialog), dialog_(dialog) {
        // Without tracking, Qt sends move events only while a button is held, and the hand cursor
        // would not follow the pointer.
        setMouseTracking(true);
    }
    void Draw() {
        DrawYearView(Canvas(), dialog_->View());
        update();
    }

  protected:
    void CanvasResized() override { DrawYearView(Canvas(), dialog_->View()); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const QPoint p = event->position().toPoint();
        const AbsoluteDay day = YearViewDayAt(dialog_->View(), p.x(), p.y());
        if (day != 0) dialog_->Pick(day);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        const AbsoluteDay day = YearViewDayAt(dialog_->View(), p.x(), p.y());
        setCursor(day != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

  private:
    YearViewDialog* dialog_;
};

YearViewDialog::YearViewDialog(QWidget* parent, int32_t year, AbsoluteDay today, MarksLookup lookup)
    : QDialog(parent, SmallDialogFlags()), lookup_(std::move(lookup)), today_(today) {
    setWindowTitle(QStringLiteral("Year"));
    setFont(DialogFont());
    // The dialog is the parent of the canvas and the buttons, so Qt deletes them with it.
    canvas_ = new YearCanvas(this);
    // The heat map is laid out for the text it is drawn in: the canvas's font,
    // the desktop's at its size.
    text_ = YearViewTextOf(canvas_->Canvas());
    view_ = MakeYearView(year, today_, lookup_, text_);
    canvas_->setFixedSize(view_.width, view_.height);
    canvas_->setAccessibleName(QStringLiteral("Hebrew year %1").arg(year));
    canvas_->setAccessibleDescription(QString::fromStdString(YearViewSummary(view_)));
    auto* copy = new QPushButton(QStringLiteral("&Copy Picture"), this);
    auto* save = new QPushButton(QStringLiteral("&Save as PNG..."), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(copy, &QPushButton::clicked, this, &YearViewDialog::CopyAsPicture);
    connect(save, &QPushButton::clicked, this, &YearViewDialog::SaveAsPng);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas_);
    layout->addLayout(buttons);
    // Keeps the dialog fitted to the canvas when another year needs a different number of week
    // columns.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QImage YearViewDialog::Picture() const {
    return canvas_->Image();
}

void YearViewDialog::ShowYear(int32_t year) {
    // Years from 1 to kLastHebrewYear - 1 are shown; for others the current year stays, so Page Up
    // at year 1 does nothing.
    if (year < 1 || year >= kLastHebrewYear) return;
    view_ = MakeYearView(year, today_, lookup_, text_);
    canvas_->setFixedSize(view_.width, view_.height);
    canvas_->setAccessibleName(QStringLiteral("Hebrew year %1").arg(year));
    canvas_->setAccessibleDescription(QString::fromStdString(YearViewSummary(view_)));
    // Two years with equally many weeks give the same canvas size and so no resize, which is why
    // the redraw is asked for here.
    canvas_->Draw();
}

void YearViewDialog::CopyAsPicture() {
    CopyPicture(Picture());
}

void YearViewDialog::SaveAsPng() {
    bool saved = false;
    const QString path =
        SavePictureAs(this, Picture(), QStringLiteral("year-%1.png").arg(view_.year), &saved);
    // An empty path ends without a message; the warning needs a path and a failed save.
    if (!path.isEmpty() && !saved) {
        ShowMessage({u"The picture could not be saved.", u"Kelvo", MessageIcon::Warning,
                     MessageButtons::Ok});
    }
}

void YearViewDialog::Pick(AbsoluteDay day) {
    // Stored before accept(), so the day is in place once the dialog reports acceptance.
    picked_ = day;
    accept();
}

void YearViewDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
            ShowYear(view_.year - 1);
            return;
        case Qt::Key_PageDown:
            ShowYear(view_.year + 1);
            return;
        default:
            // Passing other keys on keeps QDialog's own handling, such as Escape to close.
            QDialog::keyPressEvent(event);
    }
}

AbsoluteDay OpenYearView(QWidget* parent, int32_t year, AbsoluteDay today, MarksLookup lookup) {
    YearViewDialog dialog(parent, year, today, std::move(lookup));
    return dialog.exec() == QDialog::Accepted ? dialog.PickedDay() : 0;
}

}  // namespace kelvo
