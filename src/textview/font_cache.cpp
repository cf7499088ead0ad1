/*
 * Finds or adds a key's entry by linear search, and empties entries of their fonts so that the
 * next selection makes them again.
 */
#include "textview/font_cache.h"

#include <algorithm>
#include <new>

namespace kelvo {

FontCacheEntry* CacheEntryFor(FontCache& cache, uint16_t key) {
    auto it = std::find_if(cache.begin(), cache.end(),
                           [key](const FontCacheEntry& e) { return e.key == key; });
    if (it != cache.end()) return &*it;
    try {
        cache.push_front(FontCacheEntry{nullptr, key});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &cache.front();
}

void DeleteCachedFonts(Canvas* dc, FontCache& cache) {
    for (FontCacheEntry& entry : cache) {
        if (entry.font && dc) dc->DeleteFont(entry.font);
        // Cleared even without a canvas, so no old handle is selected later.
        entry.font = nullptr;
    }
}

}  // namespace kelvo
