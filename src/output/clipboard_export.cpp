// The clipboard exchange over QClipboard, and the Copy and Append commands.
#include "output/clipboard_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "platform/alloc_or_abort.h"
#include "output/lesson_text.h"

namespace kelvo {

void CopyLesson(const TextView* view, CopyMode mode) {
    if (!view || !view->text.data()) return;
    const LessonTextBuffer buffer = AllocLessonText(view->text);
    if (!buffer) {
        AbortForMemory();
        return;
    }
    if (WriteLessonText(view->text, buffer.units.get(), buffer.bytes) == 0)
        PutClipboardText(buffer.units.get(), mode);
}

std::optional<std::u16string> ReadClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    const QString text = data->text();
    const qsizetype end = text.indexOf(QChar(0));
    return (end < 0 ? text : text.left(end)).toStdU16String();
}

void PutClipboardText(const char16_t* text, CopyMode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !text) return;
    QString whole;
    if (mode == CopyMode::Append) {
        if (const std::optional<std::u16string> old = ReadClipboardText())
            whole = QString::fromStdU16String(*old);
    }
    whole += QString::fromUtf16(text);
    clipboard->setText(whole);
}

}  // namespace kelvo
