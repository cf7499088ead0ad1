// The clipboard exchange over QClipboard, and the Copy and Append commands.
#include "output/clipboard_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "output/citation.h"
#include "platform/alloc_or_abort.h"
#include "output/lesson_text.h"

namespace kelvo {

void CopyLesson(const TextView* view, CopyMode mode) {
    // A view whose text has no data holds no lesson, and the clipboard is left as it was.
    if (!view || !view->text.data()) return;
    const LessonTextBuffer buffer = AllocLessonText(view->text);
    if (!buffer) {
        AbortForMemory();
        return;
    }
    // A lesson that cannot be written also leaves the clipboard's contents alone.
    if (WriteLessonText(view->text, buffer.units.get(), buffer.bytes) == 0)
        PutClipboardText(buffer.units.get(), mode);
}

void CopyLessonWithCitation(const TextView* view, AbsoluteDay day, std::string_view note,
                            CopyMode mode) {
    if (!view || !view->text.data()) return;
    const Citation citation = CitationOf(view->text, day, note);
    const std::u16string text = CitedLessonText(view->text, citation);
    // Tested before the clipboard is touched, so a failed export does not cost the user what it
    // holds.
    if (text.empty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    QString plain;
    QString html;
    if (mode == CopyMode::Append) {
        // The old data belongs to the clipboard and goes when setMimeData replaces it, so its text
        // and HTML are copied into strings first.
        if (const QMimeData* old = clipboard->mimeData()) {
            if (old->hasText()) {
                plain = old->text();
                const qsizetype end = plain.indexOf(QChar(0));
                if (end >= 0) plain.truncate(end);
            }
            // Text without HTML is escaped into a paragraph of its own, "a<b" as "<p>a&lt;b</p>",
            // so that both forms carry the earlier content.
            html = old->hasHtml() ? old->html()
                   : plain.isEmpty()
                       ? QString()
                       : QStringLiteral("<p>") + plain.toHtmlEscaped() + QStringLiteral("</p>\n");
        }
    }
    plain += QString::fromStdU16String(text);
    html += QString::fromStdString(CitedLessonHtml(view->text, citation));
    auto* data = new QMimeData;
    data->setText(plain);
    data->setHtml(html);
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
}

std::optional<std::u16string> ReadClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    const QString text = data->text();
    const qsizetype end = text.indexOf(QChar(0));
    // No 0 unit gives -1 and the whole text; a 0 at index 2 keeps the first two units.
    return (end < 0 ? text : text.left(end)).toStdU16String();
}

void PutClipboardText(const char16_t* text, CopyMode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !text) return;
    QString whole;
    if (mode == CopyMode::Append) {
        // With no text to append to, Append does the same as Replace.
        if (const std::optional<std::u16string> old = ReadClipboardText())
            whole = QString::fromStdU16String(*old);
    }
    whole += QString::fromUtf16(text);
    // Sets plain text only, so HTML that was on the clipboard is dropped, even with Append.
    clipboard->setText(whole);
}

}  // namespace kelvo
