// The lesson view for assistive technology. The client area is drawn by us, so
// it gets an accessible interface of its own: a read-only document named after
// the lesson's title, whose text is the lesson's plain-text form (as the
// clipboard receives it), with the caret at the first visible line and character
// rectangles for the lines on screen. Its children are the toolbar and the date
// caption as a status label.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QAccessibleEvent;
class QObject;

namespace kelvo {

struct TextView;

// The range [start, end) of text that the view's visual lines first ..
// first + count - 1 show; (0, 0) without lines.
struct TextRange {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const TextRange&) const = default;
};

// The plain-text form of a lesson and where each record begins in it.
struct LessonPlainText {
    struct Record {
        uint32_t offset = 0;      // stream offset of the StyleByte
        uint32_t textOffset = 0;  // stream offset of the first text byte
        uint32_t length = 0;      // text bytes, 0 for a rule
        int32_t start = 0;        // where the record's line begins in text
    };
    QString text;
    std::vector<Record> records;

    // The position in text of the character at a stream offset.
    int32_t PositionOf(uint32_t streamOffset) const;
    // The attribute run holding a position: the record's line with the breaks
    // after it, all of one style. The end (and -1) stand for the last
    // character; any other position outside the text gives (-1, -1).
    TextRange RunAt(int32_t position) const;
};

LessonPlainText PlainTextOf(std::span<const uint8_t> stream);

TextRange LinesRange(const TextView& view, const LessonPlainText& plain, int32_t first,
                     int32_t count);
// The view's line table holds one entry per drawn line, and an entry whose line
// has a blank line after it stands for two visual lines. The first entry that
// begins at or after a visual line, and the visual line an entry begins at.
int32_t EntryOfVisualLine(const TextView& view, int32_t visual);
int32_t VisualLineOfEntry(const TextView& view, int32_t entry);
// The text of the table entries [first, end).
TextRange EntriesRange(const TextView& view, const LessonPlainText& plain, int32_t first,
                       int32_t end);
// The lines the last drawing showed.
TextRange VisibleRange(const TextView& view, const LessonPlainText& plain);

// The lesson's title record as text, empty when the lesson has none.
QString LessonTitle(std::span<const uint8_t> stream);

// Makes the client area's accessible interface available; harmless to repeat.
void InstallLessonAccessibility();

// Tells assistive technology what changed since the last call: a new lesson
// (name, text, caption) or a new first visible line.
class ClientArea;
void NotifyLessonAccessibility(ClientArea* client);

// What the last notice for a client area told, to send only what changed; each
// client area keeps its own.
struct AccessibilityTold {
    const QObject* client = nullptr;  // null until the first notice
    const uint8_t* stream = nullptr;
    size_t size = 0;
    QString caption;
    int32_t firstLine = -1;
    QString text;
};

// Where the notices go: by default QAccessible::updateAccessibility, which
// passes them on only while a platform bridge is active (and the notices are
// then not even made). Returns the previous receiver; tests record the notices.
using AccessibilityNotifier = void (*)(QAccessibleEvent* event);
AccessibilityNotifier SetAccessibilityNotifier(AccessibilityNotifier notifier);

}  // namespace kelvo
