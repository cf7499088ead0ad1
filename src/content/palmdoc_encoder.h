// PalmDOC LZ77 encoding, the inverse of DecompressContentEntry.
//
// The output decodes back to the input byte for byte and is consumed exactly:
// a decoder stops after the last token with no bytes left over. Bytes 0x01-0x08
// and 0x80-0xFF appear only inside raw runs. The parse looks for the cheapest
// sequence of tokens (not only the longest match at each position).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

std::vector<uint8_t> PalmDocEncode(std::span<const uint8_t> input);

}  // namespace kelvo
