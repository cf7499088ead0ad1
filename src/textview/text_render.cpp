// Drawing, highlight and scrolling over the line table.
#include "textview/text_render.h"

#include <algorithm>
#include <string_view>

#include "textview/line_walk.h"
#include "textview/text_helpers.h"

namespace kelvo {

namespace {

// Draws the visible part of a view's line table and moves its scroll position. A pass finds its
// first table line, walks down while height is left and, line by line, follows the font and draws.
// When a hit is set, DrawView ends with DrawHighlight, a second pass that lays the coloured run
// over text already drawn. ScrollView only changes firstLine, a visual row; FindFirstVisible turns
// that row into a table index. Both passes need text, a line table and a canvas, and refuse to run
// without them.
bool CanDraw(const TextView* view) {
    return view && view->text.data() && view->lines && view->dc;
}

// The characters of the stream from offset up to its next 0 byte or its end.
std::string_view TextAt(const TextView& view, uint32_t offset) {
    // An offset at or past the end gives an empty run, so the length computed below cannot wrap
    // around.
    if (offset >= view.text.size()) return {};
    auto begin = reinterpret_cast<const char*>(view.text.data()) + offset;
    std::string_view rest(begin, view.text.size() - offset);
    return rest.substr(0, rest.find('\0'));
}

const uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The run from a line's offset: the label (up to the first space) and the
// position of the text after the label and its spaces.
struct LabelRun {
    std::string_view label;
    uint32_t textOffset = 0;
};
LabelRun SplitLabel(const TextView& view, const TextLine& line) {
    std::string_view rest = TextAt(view, line.offset);
    // A search that finds nothing returns npos, which min turns into the end of the text. For "1.
    // Read" at offset 10, end is 2 and after is 4: the label is "1." and the text begins at 14.
    size_t end = std::min(rest.find(' '), rest.size());
    size_t after = std::min(rest.find_first_not_of(' ', end), rest.size());
    return {rest.substr(0, end), line.offset + static_cast<uint32_t>(after)};
}

// Count characters from offset, cut to what the stream holds there.
std::string_view RunAt(const TextView& view, uint32_t offset, int32_t count) {
    // A negative count becomes 0 first; cast directly to size_t it would be a huge length and
    // return the whole rest.
    return TextAt(view, offset).substr(0, static_cast<size_t>(std::max(count, 0)));
}

// Where drawing starts for firstLine: the line index and the height used above it.
struct Start {
    int32_t line = 0;
    int32_t used = 0;
};
// The start for firstLine, where a firstLine past the end stands for the last
// page.
Start FirstVisible(const TextView& view) {
    const int32_t wanted = view.firstLine > view.visualLines ? view.maxFirstLine : view.firstLine;
    const LinePosition at =
        WalkLines(view, [wanted](int32_t, const TextLine&, int32_t row) { return row < wanted; });
    Start start{at.index, 0};
    // firstLine falls on the blank row after the line before: that row shows.
    if (at.row > wanted) start.used = view.lines[at.index - 1].height;
    return start;
}

// FirstVisible, with firstLine brought back onto the last page first.
Start FindFirstVisible(TextView& view) {
    if (view.firstLine > view.visualLines) view.firstLine = view.maxFirstLine;
    return FirstVisible(view);
}

// Draws one line at y: a rule across the line's width, or the line's text
// after its label drawn in the label box.
void DrawLine(TextView& view, const TextLine& line, int32_t y, StyleFontFollower& fonts) {
    Canvas* dc = view.dc;
    if (IsRuleLine(line)) {
        const int32_t mid = y + line.height / 2;
        if (dc->Colors().dark) {
            FillColorRect(dc, line.x, mid, line.width, 1, dc->Colors().text);
            return;
        }
        BrushSelection brush(*dc, dc->GetStockBrush(kBlackBrush));
        dc->Rectangle(line.x, mid, line.x + line.width, mid + 1);
        return;
    }
    fonts.Follow(line);
    uint32_t textOffset = line.offset;
    if (line.hang > 0) {
        LabelRun run = SplitLabel(view, line);
        int32_t width = line.hang;
        int32_t count = static_cast<int32_t>(run.label.size());
        FitText(dc, Bytes(run.label), width, count);
        DrawTextRun(dc, Bytes(run.label), count, line.x - line.hang, y, width, line.height,
                    view.wide);
        textOffset = run.textOffset;
    }
    std::string_view body = RunAt(view, textOffset, line.count);
    DrawTextRun(dc, Bytes(body), static_cast<int32_t>(body.size()), line.x, y, line.width,
                line.height, view.wide);
}

}  // namespace

int32_t DrawView(TextView* view, Clear clear) {
    if (!CanDraw(view)) return -1;
    Canvas* dc = view->dc;
    int32_t left = view->height;
    int32_t y = view->y;
    view->linesDrawn = 0;
    int32_t index = 0;
    if (view->startLine != kNoLine) {
        index = std::clamp<int32_t>(view->startLine, 0, view->lineCount);
    } else {
        Start start = FindFirstVisible(*view);
        index = start.line;
        y += start.used;
        left -= start.used;
    }
    {
        CanvasStateSaver saved(*dc);
        // The text stands on the page's colour (white in Light, as a fresh canvas has).
        if (dc->Colors().dark) dc->SetBkColor(dc->Colors().page);
        StyleFontFollower fonts(*view, view->lines[index], kKeySetColor);
        if (clear == Clear::Yes)
            FillColorRect(dc, view->x, view->y, view->width, view->height, dc->Colors().page);
        index = WalkVisibleLines(*view, index, y, left, [&](const TextLine& line, int32_t lineY) {
            DrawLine(*view, line, lineY, fonts);
            view->linesDrawn += VisualRows(line);
        });
    }
    if (view->hitStart != 0 || view->hitEnd != 0) return DrawHighlight(view);
    view->nextLine = index;
    return 0;
}

int32_t RowsOnScreen(const TextView& view) {
    if (!view.text.data() || !view.lines) return 0;
    const Start start = FirstVisible(view);
    int32_t rows = 0;
    WalkVisibleLines(view, start.line, view.y + start.used, view.height - start.used,
                     [&](const TextLine& line, int32_t) { rows += VisualRows(line); });
    return rows;
}

int32_t DrawHighlight(TextView* view) {
    if (!CanDraw(view)) return -1;
    Start start = FindFirstVisible(*view);
    CanvasStateSaver saved(*view->dc);
    // The key leaves out kKeySetColor, since DrawHitRun passes its own colours with the run.
    StyleFontFollower fonts(*view, view->lines[start.line], 0);
    WalkVisibleLines(*view, start.line, view->y + start.used, view->height - start.used,
                     [&](const TextLine& line, int32_t y) {
                         if (IsRuleLine(line) || line.offset > view->hitEnd ||
                             view->hitStart > uint32_t{line.offset} + line.count)
                             return;
                         fonts.Follow(line);
                         // Label and body are coloured separately because each has its own x and
                         // stream offset. The spaces between them belong to neither run, so a hit
                         // that covers only those spaces colours nothing.
                         if (line.hang > 0) {
                             LabelRun run = SplitLabel(*view, line);
                             DrawHitRun(view, line.offset, static_cast<int32_t>(run.label.size()),
                                        line.x - line.hang, y);
                             DrawHitRun(view, run.textOffset, line.count, line.x, y);
                         } else {
                             DrawHitRun(view, line.offset, line.count, line.x, y);
                         }
                     });
    return 0;
}

void DrawHitRun(TextView* view, uint32_t start, int32_t n, int32_t x, int32_t y) {
    if (!CanDraw(view)) return;
    // Never look past the characters the stream holds at start.
    n = std::min<int32_t>(n, static_cast<int32_t>(TextAt(*view, start).size()));
    const int32_t f = int32_t{view->hitStart} - static_cast<int32_t>(start);
    int32_t dx = 0;
    if (f >= 0) {
        n -= f;
        if (n < 0) {
            n = 0;
        } else {
            std::u16string_view wide = ToWide(view->text.data() + start, f, view->wide);
            dx = view->dc->GetTextExtentPoint32(wide.data(), static_cast<int32_t>(wide.size())).cx;
            start += static_cast<uint32_t>(f);
        }
    }
    n = std::min(n, int32_t{view->hitEnd} - static_cast<int32_t>(start));
    if (n <= 0) return;
    std::u16string_view wide = ToWide(view->text.data() + start, n, view->wide);
    Size size = view->dc->GetTextExtentPoint32(wide.data(), static_cast<int32_t>(wide.size()));
    DrawColoredRun(view->dc, view->text.data() + start, n, x + dx, y, size.cx, size.cy,
                   view->dc->Colors().hitText, view->dc->Colors().hitBack, view->wide);
}

int32_t ScrollView(TextView* view, int32_t delta, ScrollRedraw redraw, ScrollClamp clampChoice) {
    const bool clamp = clampChoice == ScrollClamp::Yes;
    if (!view) return -1;
    // The sum is 64-bit so that a very large delta in either direction cannot overflow before the
    // range checks.
    int64_t target = int64_t{view->firstLine} + delta;
    if (target < 0) {
        target = 0;
    } else if (clamp || target > view->visualLines) {
        // Only moves that do not go up are refused here, so a view standing at or past
        // maxFirstLine can still scroll back.
        if (target >= view->firstLine && view->firstLine >= view->maxFirstLine) return 1;
        if (target > view->visualLines) target = view->maxFirstLine;
    }
    const bool moved = target != view->firstLine;
    // The cast loses nothing: target is now 0, at most visualLines, or maxFirstLine, which all fit
    // 16 bits.
    if (moved) view->firstLine = static_cast<uint16_t>(target);
    if (redraw != ScrollRedraw::No && (moved || redraw == ScrollRedraw::Always))
        return DrawView(view, Clear::Yes);
    return moved ? 3 : 1;
}

}  // namespace kelvo
