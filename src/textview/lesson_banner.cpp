/*
 * Finds a lesson's title lines in its record stream and paints them centred in a framed box at the
 * bottom of the view. Both lines are fitted before the box is placed, because the wider one sets
 * its width. The frame calls then shrink that same rectangle, and the background and text use what
 * is left.
 */
#include "textview/lesson_banner.h"

#include <algorithm>

#include "content/lesson_stream.h"
#include "textview/text_helpers.h"

namespace kelvo {

namespace {

BannerLine LineOf(const ParagraphRecord& record) {
    return {static_cast<int32_t>(record.text.size()), 0,
            reinterpret_cast<const uint8_t*>(record.text.data())};
}

}  // namespace

void GetBannerLines(std::span<const uint8_t> stream, BannerLine& title, BannerLine& second) {
    title = {};
    second = {};
    if (!stream.data()) return;
    TitleRecords records = FindTitleRecords(stream);
    if (records.hasTitle) title = LineOf(records.title);
    if (records.hasSubtitle) second = LineOf(records.subtitle);
}

void DrawFrame(Canvas* dc, Rect& rect, ColorRef colour, int32_t n) {
    if (!dc) return;
    OwnedPen pen(*dc, dc->CreatePen(0, colour));
    PenSelection selected(*dc, pen.get());
    for (int32_t i = 0; i < n; ++i) {
        if (pen) dc->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
        ++rect.left;
        ++rect.top;
        --rect.right;
        --rect.bottom;
    }
}

void DrawLessonBanner(TextView* view) {
    if (!view || !view->dc) return;
    BannerLine lines[2];
    GetBannerLines(view->text, lines[0], lines[1]);
    if (lines[0].length == 0 && lines[1].length == 0) return;
    Canvas* dc = view->dc;
    CanvasStateSaver saved(*dc);
    // Selected before any measuring, since the row height and the fitted widths depend on the
    // current font.
    SelectStyleFont(view, kKeySetColor | kKeySmall);
    const int32_t n = (lines[0].length > 0 && lines[1].length > 0) ? 2 : 1;
    const int32_t h = dc->GetTextMetrics().tmHeight;
    const int32_t W = view->width;
    int32_t widest = 0;
    for (BannerLine& line : lines) {
        if (line.length == 0) continue;
        // Goes in as the room available and comes back as the pixels used, with length cut to
        // match.
        line.width = W;
        FitText(dc, line.text, line.width, line.length);
        widest = std::max(widest, line.width);
    }
    int32_t w = widest + 2 * h + 8;
    if (w >= W) w = W;
    Rect box;
    box.left = view->x + (W - w) / 2;
    box.right = box.left + w;
    // With n = 2 and h = 16 the box is 42 high; the five outlines take 5 pixels from each side,
    // leaving 32, exactly two rows.
    box.top = view->y + view->height - n * h - 12;
    box.bottom = view->y + view->height - 2;
    const ColorPalette& colors = dc->Colors();
    DrawFrame(dc, box, colors.bannerOuter, 2);
    DrawFrame(dc, box, colors.bannerMiddle, 1);
    DrawFrame(dc, box, colors.bannerInner, 2);
    if (OwnedBrush back(*dc, dc->CreateSolidBrush(colors.bannerBack)); back)
        dc->FillRect(box, back.get());
    int32_t y = box.top;
    for (const BannerLine& line : lines) {
        // A lone second line gets the top row, as y moves only past drawn lines.
        if (line.length == 0) continue;
        const int32_t x = box.left + (box.width() - line.width) / 2;
        DrawColoredRun(dc, line.text, line.length, x, y, line.width, h, colors.bannerText,
                       colors.bannerBack, view->wide);
        y += h;
    }
}

}  // namespace kelvo
