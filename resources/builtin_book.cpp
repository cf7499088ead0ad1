// The built-in book's content blocks, compiled in and read in place.
//
// The packer writes the blocks one after another into one blob, each at an even
// offset, and an index of {number, offset, size} in order of number. The blob
// goes into read-only data as it is; a lookup is a binary search of the index.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "content/block_source.h"

#ifdef _WIN32
// PE/COFF has no section stack and no symbol types or sizes; the read-only data
// section is .rdata, and the compiler finds its own section again after this.
asm(".section .rdata,\"dr\"\n"
    ".balign 16\n"
    ".globl kelvo_book_blob\n"
    "kelvo_book_blob:\n"
    ".incbin \"" KELVO_BOOK_BLOB
    "\"\n"
    ".text\n");
#else
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl kelvo_book_blob\n"
    ".type kelvo_book_blob, @object\n"
    "kelvo_book_blob:\n"
    ".incbin \"" KELVO_BOOK_BLOB
    "\"\n"
    ".size kelvo_book_blob, . - kelvo_book_blob\n"
    ".popsection\n");
#endif

extern "C" const uint8_t kelvo_book_blob[];

namespace kelvo {
namespace {

struct BlockPlace {
    uint16_t number;
    uint32_t offset;
    uint32_t size;
};

constexpr BlockPlace kPlaces[] = {
#include "book_index.inc"
};

class BuiltInBlockSource final : public BlockSource {
  public:
    std::optional<BlockBytes> FindBlock(uint16_t number) const override {
        const auto place =
            std::lower_bound(std::begin(kPlaces), std::end(kPlaces), number,
                             [](const BlockPlace& p, uint16_t n) { return p.number < n; });
        if (place == std::end(kPlaces) || place->number != number) return std::nullopt;
        return BlockBytes(kelvo_book_blob + place->offset, place->size);
    }
};

}  // namespace

const BlockSource& BuiltInBlocks() {
    static const BuiltInBlockSource source;
    return source;
}

}  // namespace kelvo
