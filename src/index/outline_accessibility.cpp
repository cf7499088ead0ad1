// Tree items are made on demand, one per record place, and kept by the tree's
// interface until it goes; an item finds its record again through the dialog,
// so that it follows the outline through every relayout.
#include "index/outline_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <map>

#include "index/outline_focus.h"
#include "index/outline_view.h"
#include "index/section_index_dialog.h"
#include "index/toc_stream.h"

namespace kelvo {
namespace {

// Null when the area is null or its top-level window is not a section index dialog, so callers
// have to check.
SectionIndexDialog* DialogOf(OutlineArea* area) {
    return area ? qobject_cast<SectionIndexDialog*>(area->window()) : nullptr;
}

// The view is looked up afresh on each call and not kept, so no accessible object here holds a
// pointer to it between queries.
const OutlineView* ViewOf(OutlineArea* area) {
    SectionIndexDialog* dialog = DialogOf(area);
    return dialog ? dialog->View() : nullptr;
}

// The record place (among all records) of the record starting at line.
int32_t OrdinalOf(const OutlineView& view, int32_t line) {
    int32_t ordinal = -1;
    for (int32_t i = 0; i <= line && i < view.lineCount; ++i)
        if (view.lines[i].recordStart) ++ordinal;
    return ordinal;
}

// The inverse of OrdinalOf, giving the record's first line. Hidden records are counted too, so
// opening or closing a section does not change the ordinal of another record.
int32_t LineOfOrdinal(const OutlineView& view, int32_t ordinal) {
    int32_t seen = -1;
    for (int32_t i = 0; i < view.lineCount; ++i)
        if (view.lines[i].recordStart && ++seen == ordinal) return i;
    return -1;
}

class OutlineTreeAccessible;

// One record of the outline, known only by its ordinal among all records, hidden ones included.
// Title, state and rectangle are worked out from the current view at each query, so nothing has to
// be updated here when the outline changes.
class OutlineItemAccessible : public QAccessibleInterface {
  public:
    OutlineItemAccessible(OutlineArea* area, int32_t ordinal) : area_(area), ordinal_(ordinal) {}

    // An item turns invalid while its record is hidden in a closed section and valid again once
    // the record is shown; the object itself stays.
    bool isValid() const override { return Info(nullptr); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(area_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        OutlineRecordInfo info;
        if (!Info(&info)) return {};
        if (t == QAccessible::Name)
            return QString::fromLatin1(info.title.data(), qsizetype(info.title.size()));
        // A tree item's level has no place of its own in this Qt's bridge.
        if (t == QAccessible::Description) return QStringLiteral("Level %1").arg(info.level);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        OutlineRecordInfo info;
        if (!Info(&info)) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.readOnly = true;
        if (info.section) {
            s.expandable = true;
            s.expanded = info.open;
            s.collapsed = !info.open;
        }
        const OutlineView* view = ViewOf(area_);
        // Both sides are the first line of a record, so comparing them compares records. The
        // outline has no selection apart from the focus, hence the two flags go together.
        if (view && FocusedLine(*view) == info.line) {
            s.focused = true;
            s.selected = true;
        }
        // A record scrolled above the view or below its height has an empty rectangle although it
        // still counts as visible in the outline.
        if (rect().isEmpty()) s.offscreen = true;
        return s;
    }
    int32_t Ordinal() const { return ordinal_; }

  private:
    // Goes from ordinal to line, from line to place among the visible records, and from there to
    // the details. A missing view, an unknown ordinal and a hidden record all end in false; a null
    // out only asks whether the record can be found.
    bool Info(OutlineRecordInfo* out) const {
        const OutlineView* view = ViewOf(area_);
        if (!view) return false;
        const int32_t line = LineOfOrdinal(*view, ordinal_);
        const int32_t n = line < 0 ? -1 : VisibleRecordIndexOf(*view, line);
        OutlineRecordInfo info;
        if (n < 0 || !VisibleRecord(*view, n, &info)) return false;
        if (out) *out = info;
        return true;
    }

    // Becomes null by itself when the area is destroyed, after which ViewOf gives null and the
    // item reports itself invalid.
    QPointer<OutlineArea> area_;
    int32_t ordinal_;
};

QRect OutlineItemAccessible::rect() const {
    const OutlineView* view = ViewOf(area_);
    OutlineRecordInfo info;
    if (!view || !Info(&info)) return {};
    // Rows from the first line shown, as the drawing adds them up.
    const int32_t end = RecordEndOf(*view, info.line);
    int32_t y = view->y;
    int64_t h = view->height;
    QRect found;
    for (int32_t i = 0, row = 0; i < view->lineCount; ++i) {
        const OutlineLine& line = view->lines[i];
        // Hidden lines take up no row and no height, so they must be passed over before row is
        // counted.
        if (!(line.style & kStyleVisible)) continue;
        if (row++ < view->first) continue;
        if (line.height > h) break;
        if (i >= info.line && i < end)
            found |=
                QRect(line.x - kOutlineIndentStep, y, line.width + kOutlineIndentStep, line.height);
        y += line.height;
        h -= line.height;
    }
    if (found.isEmpty()) return {};
    return QRect(area_->mapToGlobal(found.topLeft()), found.size());
}

// The outline as a tree. Two numberings meet here: a child index counts visible records only,
// while items are kept by their ordinal among all records, so that an item keeps its identity when
// sections open and close.
class OutlineTreeAccessible : public QAccessibleWidget {
  public:
    explicit OutlineTreeAccessible(OutlineArea* area)
        : QAccessibleWidget(area, QAccessible::Tree) {}
    ~OutlineTreeAccessible() override {
        // The items were registered with QAccessible, so they are removed through it by id, which
        // also deletes them.
        for (const auto& [ordinal, id] : items_) QAccessible::deleteAccessibleInterface(id);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Sections");
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        // The tree counts as focused when the dialog itself has the keyboard focus, not the area
        // widget.
        if (DialogOf(Area()) && DialogOf(Area())->hasFocus()) s.focused = true;
        return s;
    }
    int childCount() const override {
        const OutlineView* view = ViewOf(Area());
        return view ? VisibleRecordCount(*view) : 0;
    }
    // If the second and third of four records are hidden, index 1 is the fourth record, whose item
    // has ordinal 3.
    QAccessibleInterface* child(int index) const override {
        const OutlineView* view = ViewOf(Area());
        OutlineRecordInfo info;
        if (!view || !VisibleRecord(*view, index, &info)) return nullptr;
        return Item(OrdinalOf(*view, info.line));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const OutlineView* view = ViewOf(Area());
        // The role check guards the cast below: in this tree only OutlineItemAccessible has the
        // TreeItem role.
        if (!view || !child || child->role() != QAccessible::TreeItem) return -1;
        const auto* item = static_cast<const OutlineItemAccessible*>(child);
        const int32_t line = LineOfOrdinal(*view, item->Ordinal());
        return line < 0 ? -1 : VisibleRecordIndexOf(*view, line);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Items out of view have an empty rectangle, which contains no point, so they are never
        // hit.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    // The item of the focused record, or null.
    QAccessibleInterface* FocusedItem() const {
        const OutlineView* view = ViewOf(Area());
        const int32_t line = view ? FocusedLine(*view) : -1;
        return line < 0 ? nullptr : Item(OrdinalOf(*view, line));
    }
    QAccessibleInterface* focusChild() const override { return FocusedItem(); }

  private:
    OutlineArea* Area() const { return static_cast<OutlineArea*>(widget()); }
    // Creates and registers the item on first request; later requests for the same ordinal get the
    // same interface back through its id.
    QAccessibleInterface* Item(int32_t ordinal) const {
        auto it = items_.find(ordinal);
        if (it == items_.end()) {
            auto* item = new OutlineItemAccessible(Area(), ordinal);
            it = items_.emplace(ordinal, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    // Mutable because const queries such as child() and focusChild() fill it on demand.
    mutable std::map<int32_t, QAccessible::Id> items_;
};

// Null for other objects leaves them to whatever other factories are installed.
QAccessibleInterface* OutlineFactory(const QString&, QObject* object) {
    if (auto* area = qobject_cast<OutlineArea*>(object)) return new OutlineTreeAccessible(area);
    return nullptr;
}

}  // namespace

void InstallOutlineAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&OutlineFactory);
        return true;
    }();
    (void)installed;
}

void TellOutlineChange(OutlineArea* area) {
    if (!area || !QAccessible::isActive()) return;
    // The cast counts on OutlineFactory having made this interface, so InstallOutlineAccessibility
    // must run before the area's interface is first asked for.
    auto* tree = static_cast<OutlineTreeAccessible*>(QAccessible::queryAccessibleInterface(area));
    if (!tree) return;
    QAccessibleEvent reordered(tree, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
    if (QAccessibleInterface* item = tree->FocusedItem()) {
        QAccessibleEvent focused(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

}  // namespace kelvo
