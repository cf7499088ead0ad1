// The "Year" dialog: the heat map of a Hebrew year (year_view.h) on a canvas,
// with buttons to copy it as a picture or save it as PNG. A click on a day, or
// Enter, ends the dialog with that day; Page Up and Page Down show the year
// before and after.
#pragma once

#include <QDialog>
#include <QImage>

#include "calendar/hebrew_calendar.h"
#include "calendar_dialog/year_view.h"
#include "progress/study_progress.h"

namespace kelvo {

class YearCanvas;

class YearViewDialog final : public QDialog {
  public:
    YearViewDialog(QWidget* parent, int32_t year, AbsoluteDay today, MarksLookup lookup);

    const YearView& View() const { return view_; }
    // The picture as drawn, at the screen's ratio.
    QImage Picture() const;
    void ShowYear(int32_t year);
    void CopyAsPicture();
    void SaveAsPng();
    // The day clicked, once exec() has accepted.
    AbsoluteDay PickedDay() const { return picked_; }
    void Pick(AbsoluteDay day);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MarksLookup lookup_;
    AbsoluteDay today_;
    YearViewText text_;
    YearView view_;
    YearCanvas* canvas_ = nullptr;
    AbsoluteDay picked_ = 0;
};

// Runs the dialog on year; the day clicked, or 0.
AbsoluteDay OpenYearView(QWidget* parent, int32_t year, AbsoluteDay today, MarksLookup lookup);

}  // namespace kelvo
