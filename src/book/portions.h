// Dividing the book's verses into daily portions of even length.
//
// A portion boundary falls between verses only. Each boundary aims at its share
// of the whole (by the portions' weights) and snaps to the nearest chapter end
// within a tenth of an average portion of that aim; without one it takes the
// nearest verse boundary. Aims are cumulative, so rounding never drifts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

struct VerseCost {
    uint32_t bytes = 0;        // the verse's share of a lesson
    bool endsChapter = false;  // a chapter (or book) ends after this verse
};

// First verse of each portion, plus verses.size() at the end (portions + 1
// entries), each portion holding at least one verse. weights has one positive
// entry per portion (equal weights for even portions). Needs
// weights.size() <= verses.size().
std::vector<uint32_t> DividePortions(std::span<const VerseCost> verses,
                                     std::span<const uint32_t> weights);

}  // namespace kelvo
