// View lifetime and the lesson view's fonts.
#include "textview/text_view.h"

#include <algorithm>
#include <new>

#include "textview/text_layout.h"
#include "textview/text_render.h"

namespace kelvo {

TextView::~TextView() {
    DestroyView(this);
}

// Returns null without a canvas or when memory runs out. A failed line table is no failure here:
// the view keeps capacity 0 and the first layout allocates the table.
std::unique_ptr<TextView> CreateView(Canvas* dc, const Rect* rect, const FontSpec& spec,
                                     int32_t n) {
    if (!dc) return nullptr;
    std::unique_ptr<TextView> view(new (std::nothrow) TextView);
    if (!view) return nullptr;
    view->dc = dc;
    view->font = spec;
    if (rect) {
        view->x = rect->left;
        view->y = rect->top;
        view->width = rect->right - rect->left;
        view->height = rect->bottom - rect->top;
    }
    if (n > 0) {
        n = std::min<int32_t>(n, UINT16_MAX);
        // One entry beyond the capacity, because the layout ends the table with a cleared line at
        // index lineCount.
        view->lines = AllocateLines(static_cast<uint32_t>(n) + 1);
        if (view->lines) {
            view->lines[0] = TextLine{};
            view->lineCapacity = static_cast<uint16_t>(n);
        }
    }
    return view;
}

// Empties the view but does not free it; the destructor runs this again after an explicit call, on
// members already cleared.
void DestroyView(TextView* view) {
    if (!view) return;
    // The span may point into ownedText, so it goes first.
    view->text = {};
    view->ownedText = ContentBuffer{};
    view->lines.reset();
    view->lineCapacity = 0;
    view->lineCount = 0;
    DeleteCachedFonts(view->dc, view->fontCache);
    view->fontCache.clear();
}

int32_t SetViewFont(TextView* view, const FontSpec* spec) {
    if (!view) return -1;
    if (!spec) {
        DeleteCachedFonts(view->dc, view->fontCache);
        return 0;
    }
    view->font = *spec;
    for (FontCacheEntry& entry : view->fontCache) {
        if (entry.font && view->dc) view->dc->DeleteFont(entry.font);
        // Cleared because CreateStyleFont leaves the entry untouched without a canvas, and the
        // deleted handle would stay.
        entry.font = nullptr;
        CreateStyleFont(view, entry, entry.key);
    }
    // Line breaks and heights depend on the font, so the text is laid out again before drawing;
    // Release::No keeps the lesson it reads. A view without text returns 1, with the new font
    // already set.
    if (SetViewText(view, view->text, Release::No) != 0) return 1;
    return DrawView(view, Clear::Yes);
}

LogFont StyleLogFont(const TextView& view, uint16_t key) {
    LogFont lf;
    std::copy(std::begin(view.font.faceName), std::end(view.font.faceName), lf.faceName);
    lf.faceName[kLogFontFaceSize - 1] = 0;
    const int32_t points = view.font.pointSize;
    int32_t s = points;
    // The first matching size bit wins: 12 points give 15 when large, 9 when small.
    if (key & kKeyLarge) {
        s = points == 0 ? 20 : static_cast<int32_t>(int64_t{points} * 5 / 4);
    } else if (key & kKeySmall) {
        s = points == 0 ? 14 : static_cast<int32_t>(int64_t{points} * 6 / 8);
    } else if (key & kKeyEightPoint) {
        s = 8;
    }
    lf.weight = (key & kKeyBold) ? 700 : 400;
    const int32_t dpi = view.dc ? view.dc->GetDeviceCaps(DeviceCap::LogPixelsY) : 96;
    // Negative asks for character height, not cell height: 15 points at 96 dpi give -20.
    lf.height = -MulDiv(s, dpi, 72);
    return lf;
}

void CreateStyleFont(TextView* view, FontCacheEntry& entry, uint16_t key) {
    if (!view || !view->dc) return;
    entry.font = view->dc->CreateFontIndirect(StyleLogFont(*view, key));
}

FontHandle SelectStyleFont(TextView* view, uint16_t key) {
    if (!view || !view->dc) return nullptr;
    return SelectCachedFont(*view->dc, view->fontCache, key, kCacheKeyMask,
                            [view](uint16_t cacheKey) { return StyleLogFont(*view, cacheKey); });
}

}  // namespace kelvo
