// Paragraph layout: a lesson stream into the view's line table, in one pass.
//
// Each text record becomes one or more lines broken at spaces and hyphens
// (a word longer than the line is cut where the width ends), each rule record
// one line; a paragraph with a blank line after it adds one visual line. Text
// is measured only through FitText. The layout reads the stream only through
// the lesson walker, so a stream without its closing record or longer than the
// 16-bit offsets reach never makes it read outside the stream: records past
// offset 65535 are not laid out. Every line takes at least one character, and
// the pass stops before the 16-bit line count would overflow.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "textview/text_view.h"

namespace kelvo {

// Result codes of SetViewText and ResizeView (the high ones are 16-bit values,
// zero-extended). The functions return them as int32_t.
enum LayoutResult : int32_t {
    kLayoutDone = 0,
    kLayoutNullView = -1,
    kLayoutNoText = 2,
    kLayoutRefused = 0xFFFC,
    kLayoutNoMemory = 0xFFFE,
    kResizeBadSize = -5,
};

inline constexpr uint16_t kLineTableStep = 128;
inline constexpr uint32_t kMaxStreamOffset = 0xFFFF;  // offsets are 16-bit

enum class Release { No, Yes };

// Lays out text and makes it the view's text. With Release::Yes the view's
// previous lesson is released first (unless text lies inside it). A null
// text (data() null) leaves the view without text.
int32_t SetViewText(TextView* view, std::span<const uint8_t> text, Release release);
// The same for a lesson handed over to the view (release set): the view owns
// it once it is laid out; a refused or failed lesson is released at once.
int32_t SetViewText(TextView* view, ContentBuffer text);

// Sets the view's size and lays its text out again: SetViewText's result, or
// kLayoutNullView for a null view and kResizeBadSize (nothing changed) when the
// width or the height is not positive.
int32_t ResizeView(TextView* view, int32_t width, int32_t height);
// Sets maxFirstLine, the highest first visible line that still fills the view,
// and returns it; -1 (maxFirstLine unchanged) for a null view or one without
// lines.
int32_t UpdateMaxFirstLine(TextView* view);
// Makes the line that holds stream offset `offset` the first visible one (at
// most maxFirstLine): 1 when such a line exists, 0 (nothing moved) otherwise.
int32_t ScrollToOffset(TextView* view, uint32_t offset);
// The stream offset of the first visible line (the line before it when
// firstLine names the blank row after it), or nothing for a view without lines
// or scrolled past them.
std::optional<uint32_t> FirstVisibleOffset(const TextView& view);
// Grows the line table by kLineTableStep lines (up to 65535): 0 on success, -2
// for a null view or when no larger table can be had; then entry `index` of the
// old table, when it has one, is cleared so that the layout ends there.
int32_t GrowLineTable(TextView* view, uint16_t index);

// Line tables are allocated here, so that tests can make an allocation fail.
std::unique_ptr<TextLine[]> AllocateLines(uint32_t count);
// Test hook: the next `successes` table allocations succeed, every later one
// fails; -1 (the default) lets every allocation through.
void SetLineAllocationBudget(int32_t successes);

}  // namespace kelvo
