// The Hebrew calendar dialog as a modal Qt dialog: a fixed 160 x 160 dialog
// units, with no child widgets; everything in it is drawn on a canvas over its
// backing image (calendar_drawing.h), and its keys and presses are handed to
// the navigation (calendar_navigation.h).
//
// The backing image is at the screen's pixel ratio and is drawn into at once by
// every step; a paint request only copies it to the screen, after drawing it
// whole when it was made afresh (first shown, or moved to a screen of another
// ratio). The dialog's default font is the application's default font at 8
// points, its background the palette's button colour.
//
// Given a study (calendar_study.h), the dialog is the study calendar: a line
// at its foot below the same 160 x 160 units, the marks and civil days in the
// cells, the keyboard focus on the days, and the day under the pointer named at
// the foot. Its days, month buttons and year row are accessible children either
// way (calendar_accessibility.h).
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/calendar_state.h"
#include "calendar_dialog/calendar_study.h"
#include "platform/canvas/backing_canvas.h"
#include "platform/canvas/canvas.h"

namespace kelvo {

class CalendarDialog final : public QDialog {
  public:
    // What exec() gives when a day was picked; Enter, Escape and the close box
    // give QDialog::Rejected.
    static constexpr int kDayPicked = 2;

    // Opens on start (0 = today) with state, which is first set to zero and then
    // holds the calendar while the dialog lives; the dialog's result is its
    // shownAbsoluteDay once exec() has given kDayPicked.
    CalendarDialog(QWidget* parent, CalendarState& state, AbsoluteDay start,
                   const CalendarStudy* study = nullptr);
    ~CalendarDialog() override;

    CalendarState& State() const { return state_; }
    // The backing image as last drawn, at the screen's pixel ratio.
    const QImage& Image() { return backing_.Image(); }

    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // After a step: the screen copy and the accessible focus follow.
    void Stepped();

    CalendarState& state_;
    BackingCanvas backing_;
    std::unique_ptr<OwnedBrush> faceBrush_;  // the palette's button colour
    bool stale_ = true;                      // the image must be drawn whole before it is shown
};

// Runs the calendar modally over parent on start (0 = today) and returns the
// AbsoluteDay of the day clicked, or 0 when it was closed without one.
AbsoluteDay OpenCalendar(QWidget* parent, AbsoluteDay start);
// The same as the study calendar.
AbsoluteDay OpenStudyCalendar(QWidget* parent, AbsoluteDay start, const CalendarStudy& study);

}  // namespace kelvo
