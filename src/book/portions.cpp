/*
 * Cuts the verse list into consecutive portions by weight. Running byte totals give the size up to
 * any boundary, and each boundary is picked in turn from those after the previous one. Both lists
 * must fit the header's conditions: the portion count and the weight sum are divisors.
 */
#include "book/portions.h"

#include <cstdlib>

namespace kelvo {

std::vector<uint32_t> DividePortions(std::span<const VerseCost> verses,
                                     std::span<const uint32_t> weights) {
    const size_t count = weights.size();
    const size_t verseCount = verses.size();
    // prefix[i]: bytes of verses [0, i).
    std::vector<int64_t> prefix(verseCount + 1, 0);
    for (size_t i = 0; i < verseCount; ++i) prefix[i + 1] = prefix[i] + verses[i].bytes;
    int64_t totalWeight = 0;
    for (const uint32_t w : weights) totalWeight += w;
    const int64_t total = prefix[verseCount];
    // A total of 35500 bytes in 355 portions averages 100, which gives a tolerance of 10.
    const int64_t tolerance = total / static_cast<int64_t>(count) / 10;

    std::vector<uint32_t> starts{0};
    int64_t weightSoFar = 0;
    for (size_t k = 1; k < count; ++k) {
        weightSoFar += weights[k - 1];
        const int64_t aim = total * weightSoFar / totalWeight;
        // Boundary b lies before verse b; keep one verse for each portion left.
        const size_t low = starts.back() + 1;
        // With 10 verses and 4 portions, the first boundary may be at most 7, leaving verses 7, 8
        // and 9 for the other three.
        const size_t high = verseCount - (count - k);
        size_t nearest = low;
        // Zero can mark "none" because b starts at 1 or higher.
        size_t chapterEnd = 0;  // 0: none within the tolerance
        for (size_t b = low; b <= high; ++b) {
            const int64_t distance = std::llabs(prefix[b] - aim);
            if (distance < std::llabs(prefix[nearest] - aim)) nearest = b;
            if (verses[b - 1].endsChapter && distance <= tolerance &&
                (chapterEnd == 0 || distance < std::llabs(prefix[chapterEnd] - aim))) {
                chapterEnd = b;
            }
            // Totals never shrink, so later boundaries lie no nearer the aim. The test comes last
            // so that this boundary still competes.
            if (prefix[b] > aim + tolerance) break;
        }
        starts.push_back(static_cast<uint32_t>(chapterEnd != 0 ? chapterEnd : nearest));
    }
    starts.push_back(static_cast<uint32_t>(verseCount));
    return starts;
}

}  // namespace kelvo
