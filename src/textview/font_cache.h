// A view's fonts, one per style key: made on the view's canvas when a key is
// first selected and kept until the view lets them go. The lesson view and the
// outline share it; each says which bits of a key tell its fonts apart and what
// font a key asks for.
#pragma once

#include <cstdint>
#include <forward_list>

#include "content/lesson_stream.h"
#include "platform/canvas/canvas.h"

namespace kelvo {

// Style keys: the low five bits are a StyleByte's bits 0-4.
inline constexpr uint16_t kKeySmall = kStyleSmall;
inline constexpr uint16_t kKeyLarge = kStyleLarge;
inline constexpr uint16_t kKeyBold = kStyleBold;
inline constexpr uint16_t kKeySetColor = 0x0100;  // selecting also sets the text colour

struct FontCacheEntry {
    FontHandle font = nullptr;  // null when the platform refused the font
    uint16_t key = 0;           // the cache key: the style key AND the view's key mask
};

using FontCache = std::forward_list<FontCacheEntry>;  // newest first

// The cache entry of a key, added at the front on first use (with no font yet);
// null when there was no memory for it.
FontCacheEntry* CacheEntryFor(FontCache& cache, uint16_t key);

// The text colour a key with kKeySetColor selects: the palette's title colour
// (blue in Light) for large bold, its text colour (black) for any other key.
inline ColorRef StyleKeyColor(uint16_t key, const ColorPalette& colors = LightPalette()) {
    return (key & (kKeyLarge | kKeyBold)) == (kKeyLarge | kKeyBold) ? colors.title : colors.text;
}

// Selects the font of key's cache key (key AND keyMask) into dc, making it on
// first use with dc.CreateFontIndirect(request(cache key)); an entry whose font
// the platform refused is tried again in place. With kKeySetColor the text
// colour is set too. Returns the previously selected font, or null when no font
// could be selected (no memory for the entry, or a refused font): the font then
// stays as it was.
template <typename Request>
FontHandle SelectCachedFont(Canvas& dc, FontCache& cache, uint16_t key, uint16_t keyMask,
                            Request&& request) {
    const auto cacheKey = static_cast<uint16_t>(key & keyMask);
    FontCacheEntry* entry = CacheEntryFor(cache, cacheKey);
    if (!entry) return nullptr;
    if (!entry->font) entry->font = dc.CreateFontIndirect(request(cacheKey));
    if (key & kKeySetColor) dc.SetTextColor(StyleKeyColor(key, dc.Colors()));
    return dc.SelectFont(entry->font);
}

// Deletes every font of the cache (when there is a canvas to delete them on);
// the entries stay, without a font.
void DeleteCachedFonts(Canvas* dc, FontCache& cache);

}  // namespace kelvo
