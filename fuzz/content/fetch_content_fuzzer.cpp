// Arbitrary bytes as a container block: every fetch either fails with a code or
// returns exactly UL bytes followed by a 0.
#include <cstdint>
#include <vector>

#include "content/fetch_content.h"
#include "silent_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvo::SilenceMessages();
    kelvo::MemoryBlockSource blocks;
    blocks.SetBlock(1001, std::vector<uint8_t>(data, data + size));
    blocks.SetBlock(32767, std::vector<uint8_t>(data, data + size));
    for (uint32_t id : {31767u, 0x101u, 0x102u, 0x103u, 0x105u, 0x10Bu}) {
        int32_t error = 0;
        const kelvo::ContentBuffer out = kelvo::FetchContent(blocks, id, &error);
        if (out ? (error != 0 || out.bytes[out.size] != 0) : (error < 1 || error > 5)) {
            __builtin_trap();
        }
    }
    return 0;
}
