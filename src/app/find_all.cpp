// The model keeps the whole HitList and a date-ordered index into it; the
// view asks only for the rows it shows, so a list of 80,000 hits costs the
// walk, one sort and nothing per row until a row is drawn.
#include "app/find_all.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>
#include <string_view>

#include "app/guarded.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/other_schedule_command.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/search_commands.h"
#include "app/search_dialog.h"
#include "calendar/day_state.h"
#include "content/fetch_content.h"
#include "platform/message_box.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Entry 0 is a filler, so that a month number from 1 to 12 is the index itself.
constexpr const char* kCivilMonths[13] = {"",        "January",  "February", "March",  "April",
                                          "May",     "June",     "July",     "August", "September",
                                          "October", "November", "December"};

// A month outside 1 to 12 gives an empty text instead of reading past the table.
QString CivilText(const DateTriple& date) {
    if (date.month < 1 || date.month > 12) return {};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day)
        .arg(QString::fromLatin1(kCivilMonths[date.month]))
        .arg(date.year);
}

// "8 Tevet 5787": the caption's form without its comma.
QString HebrewText(const DateTriple& date) {
    char caption[kCaptionCapacity];
    const int32_t length = FormatHebrewDate(date, caption);
    QString text = QString::fromLatin1(caption, length);
    text.remove(QLatin1Char(','));
    return text;
}

// Latin-1 turns each byte into exactly one QChar, so offsets counted in the book's bytes, such as
// hitBegin, also hold in the resulting string.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The reset makes the view drop its old indexes before the rows change. The date order is worked
// out from list_, so it has to be rebuilt after the move and before endResetModel lets the view
// ask for rows again.
void HitListModel::SetList(HitList list) {
    beginResetModel();
    list_ = std::move(list);
    byDate_ = HitsByDate(list_);
    endResetModel();
}

// The list is flat: only the invisible root has rows, and a valid parent, which the tree view may
// ask about, has none.
int HitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(byDate_.size());
}

int HitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// A row is a place in the date order; HitAt leads from there to the hit, and the hit to its
// lesson. Texts are put together on each request and not stored.
QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ListedHit& hit = HitAt(index.row());
    const HitLesson& lesson = list_.LessonOf(hit);
    const auto excerpt = [&] {
        QString text = hit.cutBefore ? QStringLiteral("\u2026") : QString();
        text += Latin1(list_.Excerpt(hit));
        if (hit.cutAfter) text += QStringLiteral("\u2026");
        return text;
    };
    // The ellipsis in front is one more character of the displayed text, so both ends of the hit
    // move by one. A hit at 10 to 15 in a cut excerpt is reported as 11 to 16.
    const int lead = hit.cutBefore ? 1 : 0;
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case DateColumn:
                    return CivilText(lesson.civilDate);
                case HebrewDateColumn:
                    return HebrewText(lesson.hebrewDate);
                case LessonColumn:
                    return Latin1(lesson.title);
                case TextColumn:
                    return excerpt();
                default:
                    return {};
            }
        case Qt::AccessibleTextRole:
            // Each row read out whole from its first cell: where, then the line.
            if (index.column() == DateColumn) {
                // The excerpt is taken without its ellipses here, as they would add nothing when
                // read out.
                return CivilText(lesson.civilDate) + QStringLiteral(", ") +
                       HebrewText(lesson.hebrewDate) + QStringLiteral(", ") + Latin1(lesson.title) +
                       QStringLiteral(": ") + Latin1(list_.Excerpt(hit));
            }
            return data(index, Qt::DisplayRole);
        case kHitBeginRole:
            return lead + hit.hitBegin;
        case kHitEndRole:
            return lead + hit.hitEnd;
        default:
            return {};
    }
}

QVariant HitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case DateColumn:
            return QStringLiteral("Date");
        case HebrewDateColumn:
            return QStringLiteral("Hebrew date");
        case LessonColumn:
            return QStringLiteral("Lesson");
        case TextColumn:
            return QStringLiteral("Text");
        default:
            return {};
    }
}

// Paints in two steps: the style draws the cell without its text, which gives background,
// selection and focus as in the other columns, and then the text is drawn in three runs with the
// hit in bold.
void HitTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text has to be copied before it is cleared; left in opt, the style would draw it as
    // well, under the runs.
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // A missing role reads as 0, which makes the bold run empty and shows the text plain. Since
    // end is clamped from begin upwards, the length of the middle run cannot be negative.
    const int begin = std::clamp(index.data(HitListModel::kHitBeginRole).toInt(), 0,
                                 static_cast<int>(text.size()));
    const int end = std::clamp(index.data(HitListModel::kHitEndRole).toInt(), begin,
                               static_cast<int>(text.size()));
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(opt.palette.color(
        group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    QFont bold = opt.font;
    bold.setBold(true);
    int x = rect.left() + 2;
    const auto run = [&](const QString& part, const QFont& font) {
        if (part.isEmpty()) return;
        painter->setFont(font);
        // QRect::right() is the last pixel inside, hence the + 1. With left 100 and width 200,
        // right() is 299, and the first run at x = 102 gets 299 - 102 + 1 = 198 pixels.
        const QRect box(x, rect.top(), rect.right() - x + 1, rect.height());
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part);
        // The advance is measured in the font just used; bold is usually wider, and measuring it
        // as plain text would let the next run overlap it.
        x += QFontMetrics(font).horizontalAdvance(part);
    };
    // For "and the light" with the hit at 8 to 13 the runs are "and the ", "light" and an empty
    // one, which is skipped.
    run(text.left(begin), opt.font);
    run(text.mid(begin, end - begin), bold);
    run(text.mid(end), opt.font);
    painter->restore();
}

// Qt::Window makes this a window of its own although the reader is its parent, so it is destroyed
// with the reader and FindAllWindowOf can find it among the children. Closing only hides it, and
// OpenFindAll shows the same one again.
FindAllWindow::FindAllWindow(ReaderWindow* reader) : QWidget(reader, Qt::Window), reader_(reader) {
    setObjectName(QStringLiteral("FindAll"));
    setWindowTitle(QStringLiteral("Find All - Kelvo"));
    auto* layout = new QVBoxLayout(this);
    count_ = new QLabel(this);
    // The label quotes the user's search text; plain text keeps Qt from taking anything in it for
    // markup.
    count_->setTextFormat(Qt::PlainText);
    layout->addWidget(count_);
    model_ = new HitListModel(this);
    view_ = new QTreeView(this);
    view_->setModel(model_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);  // a long list lays out in constant time
    view_->setAllColumnsShowFocus(true);
    view_->setAlternatingRowColors(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate, so the delegate gets the view as its parent.
    view_->setItemDelegateForColumn(HitListModel::TextColumn, new HitTextDelegate(view_));
    view_->setAccessibleName(QStringLiteral("Hits"));
    // The column widths come from long sample texts in the view's own font, with 16 pixels to
    // spare, so no row has to be measured. The text column takes the rest.
    const QFontMetrics metrics(view_->font());
    view_->setColumnWidth(HitListModel::DateColumn,
                          metrics.horizontalAdvance(QStringLiteral("28 September 2026")) + 16);
    view_->setColumnWidth(HitListModel::HebrewDateColumn,
                          metrics.horizontalAdvance(QStringLiteral("28 Cheshvan 5787")) + 16);
    view_->setColumnWidth(
        HitListModel::LessonColumn,
        metrics.horizontalAdvance(QStringLiteral("1 Chronicles 23:1 - 27:24")) + 16);
    view_->header()->setStretchLastSection(true);
    layout->addWidget(view_, 1);
    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { Guarded([&] { GoToRow(index.row()); }); });
    // A QShortcut by default answers only while its own window is active, so Back is given a
    // shortcut here too.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, [this] {
        Guarded([&] { GoBack(reader_); });
        reader_->Client()->Present();
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(metrics.horizontalAdvance(QLatin1Char('x')) * 130, metrics.height() * 28);
}

void FindAllWindow::SetList(HitList list, const QString& text) {
    // Counted first, because the list is moved into the model on the next line.
    const size_t n = list.hits.size();
    model_->SetList(std::move(list));
    const QString quoted = QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
    // The arg() with two texts fills both places in one pass, so a search text that itself
    // contains %1 or %2 is shown as typed.
    count_->setText(n == 0   ? QStringLiteral("No hits of %1").arg(quoted)
                    : n == 1 ? QStringLiteral("1 hit of %1").arg(quoted)
                             : QStringLiteral("%1 hits of %2")
                                   .arg(QLocale::c().toString(static_cast<qulonglong>(n)), quoted));
    count_->setAccessibleName(count_->text());
    view_->setAccessibleDescription(count_->text());
    // The first row, the earliest in date order, becomes current so that the keyboard has a place
    // to start; the reader does not move until a row is activated.
    if (n > 0) view_->setCurrentIndex(model_->index(0, 0));
}

void FindAllWindow::GoToRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    GoToListedHit(reader_, model_->List(), model_->HitAt(row));
}

FindAllWindow* FindAllWindowOf(const ReaderWindow* window) {
    return window ? window->findChild<FindAllWindow*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Without a pattern there is nothing to list, and the search dialog is opened instead. Otherwise
// the whole list is collected before the window is found or made, so an existing window keeps its
// old list until the new one is ready.
void OpenFindAll(ReaderWindow* window) {
    ReaderState& state = window->State();
    const SearchPattern pattern = ReaderSearchPattern(state);
    if (pattern.empty()) {
        RunSearchDialog(window);
        return;
    }
    // The list starts where Search Again would, in the day's own lesson.
    ReturnFromOtherSchedule(window, OtherScheduleRedraw::Yes);
    HitList list = FindAllHits(SearchBook(), pattern, ReaderSearchPosition(state));
    // Lessons that could not be read are reported, but the hits found in the others are still
    // listed.
    if (!list.unreadable.empty()) TellUnreadable(list.unreadable);
    // A new list starts with no way back; its first jump records one.
    state.backPoint.reset();
    FindAllWindow* found = FindAllWindowOf(window);
    if (!found) found = new FindAllWindow(window);
    found->SetList(std::move(list), Latin1(pattern.text()));
    found->show();
    found->raise();
    found->activateWindow();
    found->View()->setFocus();
}

void GoToListedHit(ReaderWindow* window, const HitList& list, const ListedHit& hit) {
    ReaderState& state = window->State();
    const HitLesson& lesson = list.LessonOf(hit);
    TextView* view = state.mainView.get();
    // Only the first jump records the place. Going from day 500 to a hit on day 510 and then to
    // one on day 520 leaves the point at 500, so Back returns to where the reading was left.
    if (!state.backPoint) {
        state.backPoint = ReturnPoint{state.day.currentDay, view ? view->firstLine : uint16_t{0},
                                      (state.flags & kFlagChosenDay) != 0};
    }
    // Has to be read before ForgetOtherSchedule, since a text of the other schedule in the view
    // must be replaced even when the day stays the same.
    const bool otherShown = state.otherScheduleLesson != 0;
    ForgetOtherSchedule(state);
    if (otherShown || lesson.day != state.day.currentDay || !view || !view->text.data()) {
        // Fetched before the day is selected, so that a failure leaves the current day and the
        // view's text unchanged. A hit in the lesson already shown skips all this and only
        // scrolls.
        ContentBuffer text = FetchContent(lesson.lessonId);
        if (!text) {
            ShowMessage({.text = u"Could not access the\r\nThe lesson for the selected day",
                         .caption = u"Error",
                         .icon = MessageIcon::Warning});
            return;
        }
        SelectDay(state, lesson.day, ForceDay::Yes);
        if (view) SetViewText(view, std::move(text));
    }
    ShowSearchHit(window, hit.offset, list.patternLength);
}

void GoBack(ReaderWindow* window) {
    ReaderState& state = window->State();
    if (!state.backPoint) return;
    // Copied before the reset, which destroys the stored value. Each point serves once, and a
    // second Back does nothing until another jump has recorded a new one.
    const ReturnPoint point = *state.backPoint;
    state.backPoint.reset();
    GoToDay(window, point.day);
    if (state.day.currentDay != point.day) return;  // the lesson could not be fetched
    // Puts the chosen-day bit back as it was before the jump and leaves the other flags alone; the
    // DayClock depends on it to tell a chosen day from following today.
    state.flags = (state.flags & ~kFlagChosenDay) | (point.chosenDay ? kFlagChosenDay : 0);
    if (state.mainView) {
        // Set only after GoToDay has brought the lesson back, because a line number has meaning
        // only for that text; the redraw then shows it from there.
        state.mainView->firstLine = point.firstLine;
        RedrawMain(window, kRedrawAll);
    }
}

}  // namespace kelvo
