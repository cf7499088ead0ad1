// Copy and Append: the lesson's plain-text form on the system clipboard.
//
// Copy replaces what the clipboard holds; Append puts the clipboard's current
// Unicode text first and the lesson right after it, with no separator, so that
// several lessons can be collected. The whole lesson is exported whatever part
// of it is on screen. The clipboard is Qt's (QClipboard), read and written in
// one step each, never held across steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"

#include "textview/text_view.h"

namespace kelvo {

enum class CopyMode { Replace, Append };

// The Copy and Append commands for the lesson view (null, or no lesson: nothing).
void CopyLesson(const TextView* view, CopyMode mode);

// Copy with Citation and Append with Citation: the lesson with a first line
// naming it (title, Hebrew and civil date of day, and note when not empty), as
// plain text and, beside it, as HTML with the title in bold. Append puts the
// clipboard's text (and its HTML, or the text made HTML) first.
void CopyLessonWithCitation(const TextView* view, AbsoluteDay day, std::string_view note,
                            CopyMode mode);

// The clipboard's Unicode text up to its first 0 unit, or none when it holds no text.
std::optional<std::u16string> ReadClipboardText();

// Puts text (up to its first 0 unit) on the clipboard; with Append after the
// text it holds.
void PutClipboardText(const char16_t* text, CopyMode mode);

}  // namespace kelvo
