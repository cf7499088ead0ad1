/*
 * Exports the lesson schedule of a range of days to a calendar file. ExportCalendar loads the
 * writer, proposes a year in the dialog and passes the accepted range and path to
 * WriteCalendarFile. There WriteLessonCalendar produces the text and calls back twice over: a sink
 * collects and writes the pieces, and a progress function moves the bar. The output goes through
 * an AtomicFile, which is committed only after the last piece has been written.
 */
#include "app/export_calendar_command.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>

#include "app/day_start_command.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/local_date_source.h"
#include "content/block_source.h"
#include "day_start_dialog/day_start_choice.h"
#include "output/lesson_calendar.h"
#include "platform/files/atomic_file.h"
#include "platform/files/open_file.h"
#include "platform/ics/ics_loader.h"
#include "platform/message_box.h"
#include "platform/utf8.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

// A range this long shows its progress; shorter ones are done in a blink.
constexpr int kDaysWithProgress = 60;

QDate QDateOf(AbsoluteDay day) {
    const DateTriple g = GregorianFromAbsolute(day);
    return QDate(g.year, g.month, g.day);
}

// The calendar function takes month, day, year, while QDate is built from year, month, day; keep
// the two orders apart.
AbsoluteDay DayOf(const QDate& date) {
    return AbsoluteFromGregorian(date.month(), date.day(), date.year());
}

// The range limits the edit to the days the calendar covers, so a date typed or picked in it can
// always be turned back into a valid AbsoluteDay. The parent owns the edit.
QDateEdit* DateEdit(QWidget* parent, AbsoluteDay day, const char* name) {
    auto* edit = new QDateEdit(QDateOf(day), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setDateRange(QDateOf(CalendarDays().first), QDateOf(CalendarDays().last));
    return edit;
}

}  // namespace

ExportCalendarDialog::ExportCalendarDialog(QWidget* parent, AbsoluteDay first, AbsoluteDay last)
    : QDialog(parent) {
    setWindowTitle(tr("Export Calendar"));
    from_ = DateEdit(this, first, "from");
    to_ = DateEdit(this, last, "to");
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("file"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(tr("&From:"), from_);
    form->addRow(tr("&To:"), to_);
    // A row of a layout gets no buddy from the form: without one the label would
    // show its '&' rather than underline the key.
    auto* fileLabel = new QLabel(tr("F&ile:"), this);
    fileLabel->setBuddy(file_);
    form->addRow(fileLabel, fileRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("&Export"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &ExportCalendarDialog::Browse);
    connect(from_, &QDateEdit::dateChanged, this, &ExportCalendarDialog::Check);
    connect(to_, &QDateEdit::dateChanged, this, &ExportCalendarDialog::Check);
    connect(file_, &QLineEdit::textChanged, this, &ExportCalendarDialog::Check);
    // The signals report changes only, so the first state is set by hand: the file name starts
    // empty and the Export button starts disabled.
    Check();
}

AbsoluteDay ExportCalendarDialog::First() const {
    return DayOf(from_->date());
}
AbsoluteDay ExportCalendarDialog::Last() const {
    return DayOf(to_->date());
}
// toStdString gives UTF-8, the form that PathFromUtf8 expects in WriteCalendarFile.
std::string ExportCalendarDialog::File() const {
    return file_->text().toStdString();
}

// Runs after each change of a date or the file name. Equal dates are allowed and export a single
// day.
void ExportCalendarDialog::Check() {
    ok_->setEnabled(!file_->text().isEmpty() && from_->date() <= to_->date());
}

void ExportCalendarDialog::Browse() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Export Calendar"),
        file_->text().isEmpty() ? QStringLiteral("lessons.ics") : file_->text(),
        tr("iCalendar files (*.ics);;All files (*)"));
    // A dismissed file dialog returns an empty string, and the name already entered is kept.
    // Setting a new name runs Check through textChanged.
    if (!chosen.isEmpty()) file_->setText(chosen);
}

std::string WriteCalendarFile(const IcsWriter& writer, QWidget* parent, AbsoluteDay first,
                              AbsoluteDay last, const DayStartSetting& dayStart,
                              const std::string& path) {
    // An empty zone name means the system's zone. The options below only point at this object, so
    // it has to outlive the call of WriteLessonCalendar.
    const std::unique_ptr<UtcOffsets> zone =
        dayStart.zone.empty() ? SystemZone() : LoadZone(dayStart.zone);
    LessonCalendarOptions options;
    options.start = dayStart.start;
    options.location = dayStart.location;
    options.zone = zone ? zone.get() : nullptr;
    if (!zone) options.start = DayStart{};  // no zone to tell the evening's time in
    options.stamp = CurrentMoment();

    AtomicFile file;
    if (!file.Open(PathFromUtf8(path))) return file.problem();
    // Both ends count: days 100 to 159 make 159 - 100 + 1 = 60, just enough for the progress
    // dialog.
    const int days = last - first + 1;
    std::unique_ptr<QProgressDialog> progress;
    if (days >= kDaysWithProgress) {
        progress = std::make_unique<QProgressDialog>(QObject::tr("Writing the calendar..."),
                                                     QObject::tr("Cancel"), 0, days, parent);
        progress->setWindowTitle(QObject::tr("Export Calendar"));
        progress->setWindowModality(Qt::WindowModal);
        // Without this Qt would hold the dialog back until it expects the work to take some
        // seconds.
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }
    // Called with the day reached; returning false asks the writer to stop. A short range has no
    // dialog and so no way to stop.
    const CalendarProgress tell = [&](AbsoluteDay day) {
        if (!progress) return true;
        // Every few days is enough for the bar and keeps the window answering.
        if ((day - first) % 8 == 0) progress->setValue(day - first);
        return !progress->wasCanceled();
    };
    // Text is gathered here and written in pieces of at least 65,536 bytes, which saves a file
    // write for each small part. What remains below that size after the last call is still in
    // pending and must be written before the commit.
    std::string pending;
    const CalendarSink sink = [&](std::string_view text) {
        pending.append(text);
        if (pending.size() < (1u << 16)) return true;
        const bool ok = file.Write(pending);
        pending.clear();
        return ok;
    };
    // The book opened by the reader is preferred; the built-in blocks serve when there is none.
    const BlockSource& book = ContentSource() ? *ContentSource() : BuiltInBlocks();
    const LessonCalendarResult result =
        WriteLessonCalendar(writer, book, first, last, options, sink, tell);
    if (progress) progress->setValue(days);
    if (!result.error.empty()) return result.error;
    if (progress && progress->wasCanceled()) return "cancelled";
    // The order matters: the chain stops at the first failure, so neither an incomplete result nor
    // a failed write of the remaining text ever reaches Commit.
    if (!result.complete || !file.Write(pending) || !file.Commit()) return file.problem();
    return {};
}

void ExportCalendar(ReaderWindow* window) {
    std::string problem;
    const std::unique_ptr<IcsWriter> writer = LoadIcsWriter(problem);
    if (!writer) {
        ShowMessage({.text = u"Exporting a calendar is not available: " + Utf16FromUtf8(problem),
                     .caption = u"Error",
                     .icon = MessageIcon::Error});
        return;
    }
    ReaderState& state = window->State();
    TellIfSunTimesMissing(state, state.dayStart.start);
    const AbsoluteDay first = state.day.currentDay;
    const DateTriple g = GregorianFromAbsolute(first);
    // One year less a day, counted from the first of the month so that no missing date is asked
    // for. From 29 February 2028: 1 February 2029 + 29 - 2 is 28 February 2029. From 10 March 2026
    // it is 9 March 2027. The clamp keeps the end within the calendar's days.
    const AbsoluteDay last = std::clamp(AbsoluteFromGregorian(g.month, 1, g.year + 1) + g.day - 2,
                                        CalendarDays().first, CalendarDays().last);
    ExportCalendarDialog dialog(window, first, last);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog is a local object, so its fields can still be read after exec() has returned.
    const std::string why = WriteCalendarFile(*writer, window, dialog.First(), dialog.Last(),
                                              state.dayStart, dialog.File());
    if (why.empty() || why == "cancelled") return;
    ShowMessage({.text = u"The calendar could not be written.\n\n" + Utf16FromUtf8(why),
                 .caption = u"Error",
                 .icon = MessageIcon::Warning});
}

}  // namespace kelvo
