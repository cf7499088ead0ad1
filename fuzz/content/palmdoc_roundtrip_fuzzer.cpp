// Encode, decode, compare; the last token byte is always needed, so the encoded
// form is consumed exactly.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "content/fetch_content.h"
#include "content/palmdoc_encoder.h"
#include "silent_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvo::SilenceMessages();
    // At size 0 there would be no token byte to cut off below.
    if (size == 0 || size > 65535) return 0;
    const std::vector<uint8_t> tokens = kelvo::PalmDocEncode(std::span(data, size));
    const auto ul = static_cast<uint32_t>(size);
    const kelvo::ContentEntry whole{tokens.data(), static_cast<uint32_t>(tokens.size()), ul};
    // A failed decode gives an empty buffer, which is tested first so that memcmp never reads from
    // it.
    const kelvo::ContentBuffer out = kelvo::DecompressContentEntry(&whole, nullptr);
    if (!out || std::memcmp(out.bytes.get(), data, size) != 0) __builtin_trap();
    // Same ul, one token byte fewer: the decoder must report failure rather than return short
    // output.
    const kelvo::ContentEntry shorter{tokens.data(), static_cast<uint32_t>(tokens.size() - 1), ul};
    if (kelvo::DecompressContentEntry(&shorter, nullptr)) __builtin_trap();
    return 0;
}
