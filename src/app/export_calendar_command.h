// File > Export Calendar...: the lesson schedule of a range of days as an
// iCalendar file, through the same writer as `kelvo-cli ics`, with a progress
// bar and a Cancel button while a long range is written.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "day_start_dialog/day_start_choice.h"
#include "platform/ics/ics_writer.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kelvo {

class ReaderWindow;

// The range and the file: two date edits ("from", "to"), the file's name
// ("file") with a "Browse..." button. OK needs a file and a range that does not
// run backwards.
class ExportCalendarDialog final : public QDialog {
    Q_OBJECT

  public:
    ExportCalendarDialog(QWidget* parent, AbsoluteDay first, AbsoluteDay last);

    AbsoluteDay First() const;
    AbsoluteDay Last() const;
    std::string File() const;

  private:
    void Check();
    void Browse();

    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* file_;
    QPushButton* ok_;
};

// Runs the dialog (on the current day and the year after it) and writes the
// file; a file that cannot be written is told in a message box, and a
// cancelled export leaves any earlier file as it was. The iCalendar writer is
// loaded from its module first; when it cannot be, a message says why and no
// dialog is shown.
void ExportCalendar(ReaderWindow* window);

// Writes the days first..last into path through writer under the reader's day start, showing
// progress owned by parent. Returns an empty text when the file was written,
// otherwise why not ("cancelled" when the user stopped it).
std::string WriteCalendarFile(const IcsWriter& writer, QWidget* parent, AbsoluteDay first,
                              AbsoluteDay last, const DayStartSetting& dayStart,
                              const std::string& path);

}  // namespace kelvo
