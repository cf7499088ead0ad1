// The client area's accessible interface and the change notices it sends.
//
// The plain text is made once per lesson (the view's stream is compared by
// address and size) and kept with a table of record starts, so that a visual
// line's stream offset maps to a position in the text by one binary search.
#include "app/lesson_accessibility.h"
#include "app/study_commands.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QToolBar>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/reader_state.h"
#include "app/reader_window.h"
#include "calendar/day_state.h"
#include "content/lesson_stream.h"
#include "output/lesson_text.h"
#include "textview/line_walk.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

const ReaderState& StateOf(const ClientArea* client) {
    return client->Window()->State();
}

// The caption as shown, with the study marks' words after it.
QString CaptionText(const ReaderState& state) {
    // A negative length would make fromLatin1 read on to a terminating zero, so it is raised to 0.
    return QString::fromLatin1(state.day.caption, std::max(0, int(state.day.captionLength))) +
           QString::fromStdU16String(CaptionStudyWords(state));
}

QRect ScreenRect(const QWidget* widget, const QRect& local) {
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// The plain text of the lesson the main view shows, made again when it changes.
class PlainTextCache {
  public:
    // The reference holds until a call with another stream replaces the text. A fresh cache
    // already matches an empty span with a null address, so nothing is built for it.
    const LessonPlainText& For(std::span<const uint8_t> stream) {
        if (stream.data() != data_ || stream.size() != size_) {
            plain_ = PlainTextOf(stream);
            data_ = stream.data();
            size_ = stream.size();
        }
        return plain_;
    }

  private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    LessonPlainText plain_;
};

// Without a view this is an empty span, which gives an empty text and lets the queries below do
// without a null check of their own.
std::span<const uint8_t> ShownStream(const ReaderState& state) {
    return state.mainView ? state.mainView->text : std::span<const uint8_t>();
}

class CaptionAccessible;

// The client area as a read-only document. Its queries read the reader state through the widget
// when asked, so answers follow the view; what it keeps itself is the cached plain text and the id
// of the caption, which it adds as one more child after the widget's own.
class LessonAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit LessonAccessible(ClientArea* client);
    ~LessonAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast picks the text interface's base. The result travels as void*, and the two bases
        // lie at different addresses, so a bare this would hand out the wrong one.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return LessonTitle(ShownStream(StateOf(Client())));
        // The day's Hebrew date: a screen reader speaks it with the title, and
        // again when a day step changes it.
        if (t == QAccessible::Description) return CaptionText(StateOf(Client()));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    // Must agree with child and indexOfChild: with two child widgets the count is 3 and the
    // caption has index 2.
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The text interface: no selection, the caret at the first visible line.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Visible().start; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString& all = Plain().text;
        // start is clamped first because it is the lower bound for end. In a text of 100, a
        // request for 50 to 20 becomes 50 to 50 and gives an empty string.
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(Plain().text.size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        // An offset of -2 stands for the cursor; -1 is left to RunAt, which takes it as the end.
        // No attributes are reported, but the bounds still go back to the caller.
        const TextRange run = Plain().RunAt(offset == -2 ? cursorPosition() : offset);
        *start = run.start;
        *end = run.end;
        return {};
    }

  private:
    const LessonPlainText& Plain() const { return cache_.For(ShownStream(StateOf(Client()))); }
    const TextView* View() const { return StateOf(Client()).mainView.get(); }
    TextRange Visible() const { return View() ? VisibleRange(*View(), Plain()) : TextRange{}; }
    ClientArea* Client() const { return static_cast<ClientArea*>(widget()); }

    // Mutable because the const queries fill it on first use.
    mutable PlainTextCache cache_;
    // An id and not a pointer: Qt's accessibility cache owns the caption's interface, and the id
    // is looked up there at each use.
    QAccessible::Id captionId_ = 0;
};

// The date caption, drawn in the date bar: a status label.
class CaptionAccessible : public QAccessibleInterface {
  public:
    explicit CaptionAccessible(ClientArea* client) : client_(client) {}
    bool isValid() const override { return client_ != nullptr; }
    // The caption is drawn, not a widget, so there is no object to find it by; it is reached
    // through the id its parent holds.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return client_ ? client_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(client_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !client_) return QString();
        return CaptionText(StateOf(client_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!client_) return {};
        const DateBarRect& bar = StateOf(client_).dateBar;
        return ScreenRect(client_, QRect(bar.left, bar.top, bar.width, bar.height));
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

  private:
    // Becomes null by itself when the client area is destroyed. isValid then turns false, and text
    // and rect answer with empty values if the interface is still asked.
    QPointer<ClientArea> client_;
};

LessonAccessible::LessonAccessible(ClientArea* client)
    : QAccessibleWidget(client, QAccessible::Document) {
    // Registering hands the new interface to Qt's cache, which owns it from here on.
    captionId_ = QAccessible::registerAccessibleInterface(new CaptionAccessible(client));
}

LessonAccessible::~LessonAccessible() {
    // Removes the caption from the cache and deletes it, so it does not outlive its parent.
    QAccessible::deleteAccessibleInterface(captionId_);
}

QAccessibleInterface* LessonAccessible::child(int index) const {
    if (index == QAccessibleWidget::childCount())
        return QAccessible::accessibleInterface(captionId_);
    return QAccessibleWidget::child(index);
}

int LessonAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The null test matters: a failed lookup is null too, and a null child would otherwise match
    // it.
    if (child && child == QAccessible::accessibleInterface(captionId_))
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

// Calls visit(table index, top y) for each line the view shows, stopping when
// visit returns true. A blank line on top belongs to the line before it.
template <typename Visit>
void ForShownLines(const TextView& view, Visit&& visit) {
    if (!view.lines) return;
    // Entries of the line table and visual lines differ, because a blank line takes a row but no
    // entry. With entries at rows 0, 1 and 3 and firstLine 2, first is entry 2 and row is 3. The
    // top row is then the blank one after entry 1, so the walk starts lower by entry 1's height
    // and has that much less room.
    const int32_t first = EntryOfVisualLine(view, view.firstLine);
    const int32_t row = VisualLineOfEntry(view, first);
    const int32_t used = (row > view.firstLine && first > 0) ? view.lines[first - 1].height : 0;
    bool done = false;
    WalkVisibleLines(view, first, view.y + used, view.height - used,
                     [&](const TextLine& line, int32_t y) {
                         // The walk itself runs on to the last shown line, so done keeps later
                         // lines from reaching visit. The index comes from the line's address,
                         // which relies on line being an element of the view's own table.
                         if (!done) done = visit(int32_t(&line - view.lines.get()), y);
                     });
}

QRect LessonAccessible::characterRect(int offset) const {
    if (!View()) return {};
    const LessonPlainText& plain = Plain();
    const TextView& view = *View();
    QRect found;
    // An offset outside the shown lines matches none of them and leaves the rectangle empty.
    ForShownLines(view, [&](int32_t j, int32_t y) {
        const TextLine& line = view.lines[j];
        const TextRange range = EntriesRange(view, plain, j, j + 1);
        if (offset < range.start || offset >= range.end) return false;
        // A character's own width would need the line measured again; the
        // line's share per character is close enough to point at it.
        const int32_t count = std::max(1, range.end - range.start);
        const int32_t each = std::max(1, int(line.width) / count);
        const int32_t x = view.x + line.x + each * (offset - range.start);
        found = ScreenRect(Client(), QRect(x, y, each, line.height));
        return true;
    });
    return found;
}

// The reverse of characterRect, using the same share per character so that the two agree. A point
// above, below or between the shown lines gives -1.
int LessonAccessible::offsetAtPoint(const QPoint& point) const {
    if (!View()) return -1;
    const QPoint local = Client()->mapFromGlobal(point);
    const TextView& view = *View();
    int found = -1;
    ForShownLines(view, [&](int32_t j, int32_t y) {
        const TextLine& line = view.lines[j];
        if (local.y() < y || local.y() >= y + line.height) return false;
        const TextRange range = EntriesRange(view, Plain(), j, j + 1);
        const int32_t count = std::max(1, range.end - range.start);
        const int32_t each = std::max(1, int(line.width) / count);
        // With 6 per character, a point 65 into the line falls in column 10; a point left of the
        // line counts as column 0.
        const int32_t column = std::max(0, (local.x() - view.x - line.x) / each);
        // A point right of the line gives the line's last position. The inner max keeps an empty
        // range at its start, not one before it.
        found = std::min(range.start + column, std::max(range.start, range.end - 1));
        return true;
    });
    return found;
}

// Null for other objects tells Qt to look for an interface elsewhere.
QAccessibleInterface* LessonFactory(const QString&, QObject* object) {
    if (auto* client = qobject_cast<ClientArea*>(object)) return new LessonAccessible(client);
    return nullptr;
}

// The one way out for notices. It can be replaced, and NotifyLessonAccessibility also compares it
// with Qt's own function to decide whether anyone listens.
AccessibilityNotifier g_notifier = &QAccessible::updateAccessibility;

void Tell(QAccessibleEvent* event) {
    g_notifier(event);
}

}  // namespace

// Finds the last record that starts at or before the offset. For a record at 100 with its text at
// 110, length 20 and start 50: offset 105 gives 50, 115 gives 55, and 140 is held at the text's
// end, 70. An offset before the first record gives 0.
int32_t LessonPlainText::PositionOf(uint32_t streamOffset) const {
    auto it = std::upper_bound(records.begin(), records.end(), streamOffset,
                               [](uint32_t off, const Record& r) { return off < r.offset; });
    if (it == records.begin()) return 0;
    const Record& record = *--it;
    if (streamOffset < record.textOffset) return record.start;
    return record.start + int32_t(std::min(streamOffset - record.textOffset, record.length));
}

TextRange LessonPlainText::RunAt(int32_t position) const {
    const int32_t count = int32_t(text.size());
    // Asked at the end (or with -1, the end's stand-in), the run is the last one.
    if (position == -1 || position == count) position = count - 1;
    // An empty text ends here as well: its count is 0, so the line above has made the position -1.
    if (position < 0 || position > count) return {-1, -1};
    auto it = std::upper_bound(records.begin(), records.end(), position,
                               [](int32_t at, const Record& r) { return at < r.start; });
    const int32_t start = it == records.begin() ? 0 : std::prev(it)->start;
    const int32_t end = it == records.end() ? count : it->start;
    // A run reaches to the next record's start, so it includes the breaks after its text, and it
    // is at least one position long.
    return {start, std::max(start + 1, end)};
}

LessonPlainText PlainTextOf(std::span<const uint8_t> stream) {
    LessonPlainText plain;
    if (stream.empty()) return plain;
    LessonTextBuffer buffer = AllocLessonText(stream);
    // On failure both the text and the table stay empty, and PositionOf then answers 0 for any
    // offset.
    if (!buffer || WriteLessonText(stream, buffer.units.get(), buffer.bytes) != 0) return plain;
    // No length is passed, so the writer's buffer must end with a zero unit.
    plain.text = QString::fromUtf16(buffer.units.get());
    // The same walk as the writer's: each record's line, then one or two breaks.
    LessonWalker walker(stream);
    ParagraphRecord record;
    int32_t at = 0;
    while (walker.Next(record)) {
        const uint32_t body =
            record.isRule() ? uint32_t(RuleHyphens(record.second)) : uint32_t(record.text.size());
        // A rule is stored with length 0, although its hyphens count in the text, so each offset
        // within a rule maps to the first hyphen.
        plain.records.push_back({record.offset, record.textOffset,
                                 record.isRule() ? 0u : uint32_t(record.text.size()), at});
        // A break is two units. A record of 10 starting at 30 puts the next at 42, or at 44 with a
        // blank line after. This must match what the writer wrote, or the start of each later
        // record is shifted.
        at += int32_t(body) + ((record.style & kStyleBlankAfter) ? 4 : 2);
    }
    return plain;
}

int32_t EntryOfVisualLine(const TextView& view, int32_t visual) {
    return WalkLines(view, [&](int32_t, const TextLine&, int32_t row) { return row < visual; })
        .index;
}

int32_t VisualLineOfEntry(const TextView& view, int32_t entry) {
    return WalkLines(view, [&](int32_t index, const TextLine&, int32_t) { return index < entry; })
        .row;
}

// The text of entries first up to, but not including, end. Both are clamped to the table, so
// callers may pass bounds beyond it; an empty range comes back as the default one.
TextRange EntriesRange(const TextView& view, const LessonPlainText& plain, int32_t first,
                       int32_t end) {
    const int32_t lines = view.lines ? int32_t(view.lineCount) : 0;
    first = std::clamp(first, 0, lines);
    end = std::clamp(end, first, lines);
    if (first == end) return {};
    const int32_t start = plain.PositionOf(view.lines[first].offset);
    // A line ends where the next begins; the last has no next, so it runs to the end of the text.
    const int32_t stop =
        end < lines ? plain.PositionOf(view.lines[end].offset) : int32_t(plain.text.size());
    return {start, std::max(start, stop)};
}

TextRange LinesRange(const TextView& view, const LessonPlainText& plain, int32_t first,
                     int32_t count) {
    if (count <= 0) return {};
    return EntriesRange(view, plain, EntryOfVisualLine(view, first),
                        EntryOfVisualLine(view, first + count));
}

// linesDrawn belongs to the last drawing, so the range is up to date once the view has been drawn
// at its present firstLine.
TextRange VisibleRange(const TextView& view, const LessonPlainText& plain) {
    return LinesRange(view, plain, view.firstLine, view.linesDrawn);
}

QString LessonTitle(std::span<const uint8_t> stream) {
    const TitleRecords titles = FindTitleRecords(stream);
    if (!titles.hasTitle) return {};
    return QString::fromLatin1(titles.title.text.data(), qsizetype(titles.title.text.size()));
}

void InstallLessonAccessibility() {
    // The static initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&LessonFactory);
        return true;
    }();
    (void)installed;
}

// Returns the notifier that was in place, so a caller can put it back; null restores Qt's own.
AccessibilityNotifier SetAccessibilityNotifier(AccessibilityNotifier notifier) {
    return std::exchange(g_notifier, notifier ? notifier : &QAccessible::updateAccessibility);
}

// Compares the state with what the client was last told and sends notices for the differences, so
// a call with nothing changed sends nothing. The lesson goes first, then the caption, then the
// position.
void NotifyLessonAccessibility(ClientArea* client) {
    if (!client) return;
    // Returns before told is touched, so changes made while no assistive tool is active remain
    // differences and are sent by the first call after one starts. A replaced notifier skips this
    // test.
    if (g_notifier == &QAccessible::updateAccessibility && !QAccessible::isActive()) return;
    const ReaderState& state = StateOf(client);
    AccessibilityTold& told = client->Told();
    const std::span<const uint8_t> stream = ShownStream(state);
    const int32_t firstLine = state.mainView ? state.mainView->firstLine : 0;
    const bool sameClient = told.client == client;
    if (!sameClient || stream.data() != told.stream || stream.size() != told.size) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(client);
        QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
        const QString now = text ? text->text(0, text->characterCount()) : QString();
        QAccessibleEvent named(client, QAccessible::NameChanged);
        Tell(&named);
        // The old text is given only if this same client was told it; otherwise the notice says
        // the text replaces nothing.
        QAccessibleTextUpdateEvent replaced(client, 0, sameClient ? told.text : QString(), now);
        Tell(&replaced);
        told.client = client;
        told.stream = stream.data();
        told.size = stream.size();
        told.text = now;
        // No real first line is -1, so the position is sent below even when the new lesson opens
        // at the same line as the old one.
        told.firstLine = -1;
    }
    if (const QString caption = CaptionText(state); caption != told.caption) {
        told.caption = caption;
        // The view has the keyboard, and a screen reader speaks a change of the
        // focused object's description: this is how a new day is heard.
        QAccessibleEvent described(client, QAccessible::DescriptionChanged);
        Tell(&described);
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(client)) {
            // The caption is the last child, and its notice is built from the interface because it
            // has no object.
            QAccessibleEvent renamed(iface->child(iface->childCount() - 1),
                                     QAccessible::NameChanged);
            Tell(&renamed);
        }
    }
    if (firstLine != told.firstLine) {
        told.firstLine = firstLine;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(client);
        QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
        QAccessibleTextCursorEvent moved(client, text ? text->cursorPosition() : 0);
        Tell(&moved);
        QAccessibleEvent shown(client, QAccessible::VisibleDataChanged);
        Tell(&shown);
    }
}

}  // namespace kelvo
