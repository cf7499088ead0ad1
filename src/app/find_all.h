// Find All: every hit of the search text in one list beside the reader.
//
// The list is the search library's FindAllHits from the place Search Again
// would start, shown in a window of its own that stays open while the reader
// is used: a tree view over a model of the hits (one row a hit, sorted by
// date), the count above it, the hit in bold in its line. Enter or a double
// click shows the hit as Search Again shows it: the day that reads it, the
// lesson scrolled to it, the highlight and the banner. Back (Alt+Left)
// returns to the day and position before the first jump from the list.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <vector>

#include "search/hit_list.h"

class QLabel;
class QTreeView;

namespace kelvo {

class ReaderWindow;

// The hits as rows in date order; columns: date, Hebrew date, lesson, text.
class HitListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { DateColumn, HebrewDateColumn, LessonColumn, TextColumn, ColumnCount };
    // The excerpt's hit, as offsets into the text column's display text.
    static constexpr int kHitBeginRole = Qt::UserRole + 1;
    static constexpr int kHitEndRole = Qt::UserRole + 2;

    explicit HitListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetList(HitList list);
    const HitList& List() const { return list_; }
    // The hit of a row.
    const ListedHit& HitAt(int row) const { return list_.hits[byDate_[static_cast<size_t>(row)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    HitList list_;
    std::vector<uint32_t> byDate_;
};

// Draws the text column with the hit in bold.
class HitTextDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class FindAllWindow final : public QWidget {
    Q_OBJECT
  public:
    explicit FindAllWindow(ReaderWindow* reader);

    void SetList(HitList list, const QString& text);
    QTreeView* View() const { return view_; }
    QLabel* Count() const { return count_; }
    HitListModel* Model() const { return model_; }

  private:
    void GoToRow(int row);

    ReaderWindow* reader_;
    QLabel* count_ = nullptr;
    QTreeView* view_ = nullptr;
    HitListModel* model_ = nullptr;
};

// Go > Find All and the dialog's button: the list of the reader's search text
// with its Match Case, in its window (made once, then raised). An empty search
// text opens the search dialog instead.
void OpenFindAll(ReaderWindow* window);
// The list's window, or null when none was opened.
FindAllWindow* FindAllWindowOf(const ReaderWindow* window);

// Shows a hit of the list as Search Again does; the first jump keeps the day
// and position to return to.
void GoToListedHit(ReaderWindow* window, const HitList& list, const ListedHit& hit);
// Back: the day and position before the first jump; nothing when none is kept.
void GoBack(ReaderWindow* window);

}  // namespace kelvo
