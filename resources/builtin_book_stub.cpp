/*
 * Supplies a built-in book with no blocks, sharing one source.
 */
#include "content/block_source.h"

namespace kelvo {

const BlockSource& BuiltInBlocks() {
    static const MemoryBlockSource empty;
    return empty;
}

}  // namespace kelvo
