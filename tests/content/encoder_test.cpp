// The encoder: exact round trips, only defined tokens, every CL byte consumed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/fetch_content.h"
#include "content/palmdoc_encoder.h"
#include "lesson_generator.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Walks the token stream as the decoder would and checks that every token is
// one the format defines and that the last token ends exactly at the input's
// length. Returns an empty string when the stream is sound.
std::string CheckTokens(const Bytes& tokens, size_t size) {
    // Only lengths are tracked, since no rule checked here depends on the byte values produced.
    size_t produced = 0;
    size_t i = 0;
    while (i < tokens.size()) {
        // The decoder ignores input left over after the output is full, so a round trip alone
        // would not notice surplus tokens.
        if (produced >= size)
            return "tokens left after the output is complete at " + std::to_string(i);
        const int t = tokens[i++];
        if (t >= 1 && t <= 8) {
            // The index has already moved past the length byte, so the run takes the next t bytes
            // and i - 1 names the token itself.
            if (i + t > tokens.size()) return "raw run past the end at " + std::to_string(i - 1);
            i += t;
            produced += t;
        } else if (t >= 0x80 && t < 0xC0) {
            if (i == tokens.size()) return "back-reference without its second byte";
            const int w = (t << 8) | tokens[i++];
            const size_t distance = (w >> 3) & 0x7FF;
            if (distance == 0 || distance > produced) return "back-reference outside the output";
            produced += (w & 7) + 3;
        } else {
            // From 0xC0 up a token makes a space and a second byte; zero and 0x09 to 0x7F make one
            // byte.
            produced += t >= 0xC0 ? 2 : 1;
        }
    }
    // A last token that makes too much is an error here although the decoder would cut it, for
    // example a space pair where one byte was left.
    if (produced != size) {
        return "tokens make " + std::to_string(produced) + " bytes, not " + std::to_string(size);
    }
    return {};
}

void ExpectRoundTrip(const Bytes& input, const std::string& what) {
    const Bytes tokens = PalmDocEncode(input);
    // Empty input stops here: an entry with uncompressed length 0 is refused by the decoder as a
    // bad record, so there is nothing to read back.
    if (input.empty()) {
        EXPECT_TRUE(tokens.empty()) << what;
        return;
    }
    // Token faults are reported before decoding, where they can be named with their position
    // instead of as a plain mismatch.
    ASSERT_EQ(CheckTokens(tokens, input.size()), "") << what;
    const ContentEntry entry{tokens.data(), static_cast<uint32_t>(tokens.size()),
                             static_cast<uint32_t>(input.size())};
    int32_t error = 0;
    const ContentBuffer out = DecompressContentEntry(&entry, &error);
    ASSERT_TRUE(out) << what << ": error " << error;
    ASSERT_TRUE(std::equal(input.begin(), input.end(), out.span().begin(), out.span().end()))
        << what;
}

TEST(PalmDocEncode, GeneratedLessonsRoundTripAndCompress) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const Bytes lesson = GenerateLesson(seed, 800 + seed * 3700);
        ExpectRoundTrip(lesson, "lesson " + std::to_string(seed));
        // English text with repeated words: well under two thirds of its size.
        EXPECT_LT(PalmDocEncode(lesson).size() * 3, lesson.size() * 2) << seed;
    }
}

Bytes Repeat(const Bytes& unit, size_t times) {
    Bytes out;
    for (size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

TEST(PalmDocEncode, AdversarialInputsRoundTrip) {
    std::vector<std::pair<std::string, Bytes>> cases;
    Bytes all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<uint8_t>(b));
    cases.push_back({"all byte values", all});
    // With a period of 256 all repeats lie within reach of a back-reference, while the first pass
    // has none to use.
    cases.push_back({"all byte values repeated", Repeat(all, 40)});
    Bytes descending(all.rbegin(), all.rend());
    cases.push_back({"descending", descending});
    // These values sit at the edges of the token ranges: 0x01 and 0x08 are raw run lengths, 0x80
    // starts the references and 0xC0 the space pairs. Runs, singles and pairs test each both with
    // and without a repeat to refer to.
    for (int b : {0x00, 0x01, 0x08, 0x09, 0x20, 0x40, 0x7F, 0x80, 0xC0, 0xFF}) {
        cases.push_back({"run of " + std::to_string(b), Bytes(5000, static_cast<uint8_t>(b))});
        cases.push_back({"single " + std::to_string(b), Bytes(1, static_cast<uint8_t>(b))});
        cases.push_back({"pair " + std::to_string(b), Bytes(2, static_cast<uint8_t>(b))});
        cases.push_back({"space then " + std::to_string(b), {0x20, static_cast<uint8_t>(b)}});
    }
    // A space pair can carry 0x40 to 0x7F. '@' and 0x7F are the two ends of that range, and 0x3F
    // lies just below it, so its space has to be coded separately.
    cases.push_back({"spaces and letters", Repeat({' ', '@', ' ', 0x7F, ' ', 0x3F, ' '}, 300)});
    std::mt19937 random(99);
    // 65535 is the longest input whose length fits an entry's 16-bit field.
    Bytes noise(65535);
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    cases.push_back({"noise", noise});
    // References reach back at most 2047 bytes, so the first two periods can be matched at their
    // full distance and the last two are just out of reach.
    for (size_t period : {2046, 2047, 2048, 2049}) {
        Bytes unit(period);
        for (auto& b : unit) b = static_cast<uint8_t>(random());
        cases.push_back({"noise of period " + std::to_string(period), Repeat(unit, 4)});
    }
    Bytes highBytes(3000);
    for (auto& b : highBytes) b = static_cast<uint8_t>(0x80 | random());
    cases.push_back({"high bytes", highBytes});
    Bytes mixed = GenerateLesson(7, 9000);
    // Every 37th byte becomes 0 to 8. All but zero need a raw run, so the encoder has to move
    // between runs and text tokens again and again.
    for (size_t i = 0; i < mixed.size(); i += 37) mixed[i] = static_cast<uint8_t>(random() % 9);
    cases.push_back({"text with control bytes", mixed});
    cases.push_back({"empty", {}});
    for (const auto& [what, input] : cases) ExpectRoundTrip(input, what);
}

TEST(PalmDocEncode, RawRunsCarryBytesWithoutTokens) {
    // 0x81 and 0x05 cannot stand alone: the shortest form is one raw run.
    EXPECT_EQ(PalmDocEncode(Bytes{0x81, 0x05}), (Bytes{0x02, 0x81, 0x05}));
    // 'a' is 0x61, and 0x61 ^ 0x80 = 0xE1 holds the space as well.
    EXPECT_EQ(PalmDocEncode(Bytes{' ', 'a'}), (Bytes{0xE1}));
    // One literal, then distance 1 and count 4: (1 << 3) | 1 = 0x09, so three bytes stand for
    // five.
    EXPECT_EQ(PalmDocEncode(Bytes{'a', 'a', 'a', 'a', 'a'}), (Bytes{'a', 0x80, 0x09}));
}

}  // namespace
}  // namespace kelvo
