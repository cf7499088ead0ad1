// English-like lesson streams for tests and benchmarks, deterministic from a seed.
//
// A generated lesson has the record make-up of the shipped ones: a title (0xCC),
// usually a second title line (0xC1), body paragraphs (0x81) of which some carry
// a hanging label (second byte 0x40) or continue the item before them, rules
// (0xC7 with 0xAC or 0xC5), headings, bold and small paragraphs, a small
// right-aligned closing line (0xA2) and the closing record of three zero bytes.
// The same seed and size always give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

// One lesson of about targetBytes bytes (at least a few hundred; the target is capped at 48000, and
// no lesson exceeds 65535).
std::vector<uint8_t> GenerateLesson(uint64_t seed, size_t targetBytes);

// `count` lessons with sizes spread between minBytes and maxBytes, most of them
// towards the short end as in the shipped book.
std::vector<std::vector<uint8_t>> GenerateLessonSet(uint64_t seed, size_t count, size_t minBytes,
                                                    size_t maxBytes);

}  // namespace kelvo
