// PalmDOC LZ77 encoder with an optimal parse.
//
// Three passes over the input:
//  1. A hash-chain match finder records, for every position, the longest match
//     (3..10 bytes) that starts at most 2047 bytes back. Any shorter length is
//     available at the same distance.
//  2. A backward dynamic programme gives every position the fewest output bytes
//     that encode the rest of the input, choosing among a literal, a space pair,
//     a back-reference of each available length and a raw run of 1..8 bytes.
//     Ties go to the longer step, which means fewer tokens to decode.
//  3. The chosen tokens are written from the front.
// Bytes 0x01-0x08 and 0x80-0xFF can only be carried by raw runs; every other
// byte may also stand as its own token.
#include "content/palmdoc_encoder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kelvo {
namespace {

constexpr size_t kWindow = 2047;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 10;
constexpr size_t kMaxRaw = 8;
constexpr int kMaxHashBits = 15;
constexpr int kChainDepth = 128;

// The token chosen at a position: its kind and the number of input bytes it covers.
enum class Step : uint8_t { Literal, SpacePair, Match, Raw };
struct Choice {
    Step step = Step::Literal;
    uint8_t length = 1;
};

bool IsLiteral(uint8_t b) {
    return b == 0 || (b >= 0x09 && b <= 0x7F);
}

uint32_t Hash3(const uint8_t* p, int bits) {
    const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - bits);
}

struct Match {
    uint8_t length = 0;     // 0, or 3..10
    uint16_t distance = 0;  // 1..2047 when length > 0
};

std::vector<Match> FindMatches(std::span<const uint8_t> in) {
    const size_t n = in.size();
    std::vector<Match> matches(n);
    if (n < kMinMatch) return matches;
    // A small input gets a small table, so that short entries are cheap to encode.
    int bits = 8;
    while (bits < kMaxHashBits && (size_t{1} << bits) < n) ++bits;
    std::vector<int64_t> head(size_t{1} << bits, -1);
    std::array<int64_t, 2048> previous;  // chain links, indexed by position mod 2048
    previous.fill(-1);
    const uint8_t* data = in.data();
    for (size_t i = 0; i + kMinMatch <= n; ++i) {
        const uint32_t h = Hash3(data + i, bits);
        const size_t limit = std::min(kMaxMatch, n - i);
        size_t best = 0;
        size_t bestDistance = 0;
        int depth = kChainDepth;
        for (int64_t candidate = head[h];
             candidate >= 0 && i - static_cast<size_t>(candidate) <= kWindow && depth-- > 0;
             candidate = previous[static_cast<size_t>(candidate) & 2047]) {
            const uint8_t* c = data + candidate;
            // The byte that would make this candidate better is tested first.
            if (best > 0 && (best >= limit || c[best] != data[i + best])) continue;
            size_t length = 0;
            while (length < limit && c[length] == data[i + length]) ++length;
            if (length > best) {
                best = length;
                bestDistance = i - static_cast<size_t>(candidate);
                if (best == limit) break;
            }
        }
        if (best >= kMinMatch) {
            matches[i] = {static_cast<uint8_t>(best), static_cast<uint16_t>(bestDistance)};
        }
        previous[i & 2047] = head[h];
        head[h] = static_cast<int64_t>(i);
    }
    return matches;
}

}  // namespace

std::vector<uint8_t> PalmDocEncode(std::span<const uint8_t> input) {
    const size_t n = input.size();
    if (n == 0) return {};
    const std::vector<Match> matches = FindMatches(input);

    // cost[i]: fewest output bytes for input[i, n).
    std::vector<uint64_t> cost(n + 1, 0);
    std::vector<Choice> choice(n);
    for (size_t i = n; i-- > 0;) {
        uint64_t best = std::numeric_limits<uint64_t>::max();
        Choice chosen;
        auto consider = [&](uint64_t c, Step step, size_t length) {
            if (c < best || (c == best && length > chosen.length)) {
                best = c;
                chosen = {step, static_cast<uint8_t>(length)};
            }
        };
        const uint8_t b = input[i];
        if (IsLiteral(b)) consider(1 + cost[i + 1], Step::Literal, 1);
        if (b == 0x20 && i + 1 < n && input[i + 1] >= 0x40 && input[i + 1] <= 0x7F) {
            consider(1 + cost[i + 2], Step::SpacePair, 2);
        }
        for (size_t length = kMinMatch; length <= matches[i].length; ++length) {
            consider(2 + cost[i + length], Step::Match, length);
        }
        const size_t rawLimit = std::min(kMaxRaw, n - i);
        for (size_t length = 1; length <= rawLimit; ++length) {
            consider(1 + length + cost[i + length], Step::Raw, length);
        }
        cost[i] = best;
        choice[i] = chosen;
    }

    std::vector<uint8_t> out;
    out.reserve(cost[0]);
    for (size_t i = 0; i < n;) {
        const Choice c = choice[i];
        switch (c.step) {
            case Step::Literal:
                out.push_back(input[i]);
                break;
            case Step::SpacePair:
                out.push_back(static_cast<uint8_t>(input[i + 1] ^ 0x80));
                break;
            case Step::Match: {
                const uint32_t w = (uint32_t{matches[i].distance} << 3) | (c.length - kMinMatch);
                out.push_back(static_cast<uint8_t>(0x80 | (w >> 8)));
                out.push_back(static_cast<uint8_t>(w));
                break;
            }
            case Step::Raw:
                out.push_back(c.length);
                out.insert(out.end(), input.begin() + i, input.begin() + i + c.length);
                break;
        }
        i += c.length;
    }
    return out;
}

}  // namespace kelvo
