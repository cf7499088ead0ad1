// The PalmDOC decoder: each token kind, output clamping at UL, and malformed data.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/fetch_content.h"
#include "test_blocks.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks DecompressContentEntry in two ways. A table of small hand-made token streams states the
// exact output or failure for each token kind, and thousands of random streams are compared with
// ReferenceDecode, a simple decoder kept here as the model. The byte helpers build the streams.
// Failures while decoding must set an error code and show one message, while a record that cannot
// be used at all gets its code silently.
Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

Bytes S(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A back-reference token pair for distance 1..2047 and count 3..10.
Bytes Ref(int distance, int count) {
    // The distance sits above three bits that hold the count less 3. Ref(3, 3) gives w = 0x18 and
    // the bytes 0x80 0x18; Ref(2047, 3) gives 0x3FF8 and 0xBF 0xF8, the largest distance that
    // fits.
    const int w = (distance << 3) | (count - 3);
    return B({0x80 | (w >> 8), w & 0xFF});
}

struct DecodeCase {
    const char* name;
    Bytes compressed;
    uint32_t uncompressedLength;
    Bytes expected;  // empty: the fetch fails with code 5
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, DecodesOrFails) {
    const DecodeCase& c = GetParam();
    // The recorder has to exist before the decoder runs, or the failure message would not be
    // captured.
    MessageRecorder recorder;
    const ContentEntry entry{c.compressed.data(), static_cast<uint32_t>(c.compressed.size()),
                             c.uncompressedLength};
    // The start value -1 shows that a successful decode leaves the error variable alone.
    int32_t error = -1;
    ContentBuffer out = DecompressContentEntry(&entry, &error);
    if (c.expected.empty()) {
        EXPECT_FALSE(out);
        EXPECT_EQ(error, kContentTruncated);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, u"UnCompress() buffer error!");
        EXPECT_EQ(recorder.messages[0].caption, u"");
        EXPECT_EQ(recorder.messages[0].buttons, MessageButtons::Ok);
        return;
    }
    ASSERT_TRUE(out);
    EXPECT_EQ(error, -1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(Bytes(out.span().begin(), out.span().end()), c.expected);
    // One byte past the reported size must be readable and zero, so the text can be used as a
    // terminated string.
    EXPECT_EQ(out.bytes[out.size], 0);
}

// Some cases traced: 0xE2 is a space followed by 0xE2 ^ 0x80 = 'b'. A reference with distance 1
// and count 10 after one 'a' reads bytes it has just written, giving eleven. FarReference has
// 3+2044 = 2047 bytes behind it, so distance 2047 reaches the very first byte. A token that makes
// more than is needed is cut at the length, but a token with missing operands fails if output is
// still wanted.
const DecodeCase kDecodeCases[] = {
    {"Literals", S("Ab~\t"), 4, S("Ab~\t")},
    {"ZeroIsALiteral", B({0x00, 0x41}), 2, B({0x00, 0x41})},
    {"RawRunCopiesAnyBytes", B({0x04, 0x81, 0x00, 0xFF, 0x05}), 4, B({0x81, 0x00, 0xFF, 0x05})},
    {"RawRunOfEight", B({0x08, 1, 2, 3, 4, 5, 6, 7, 8, 'x'}), 9, B({1, 2, 3, 4, 5, 6, 7, 8, 'x'})},
    {"BackReference", Cat(S("abc"), Ref(3, 3)), 6, S("abcabc")},
    {"OverlappingReferenceRepeats", Cat(S("a"), Ref(1, 10)), 11, S("aaaaaaaaaaa")},
    {"FarReference", Cat(Cat(S("xyz"), Bytes(2044, 'q')), Ref(2047, 3)), 2050,
     Cat(Cat(S("xyz"), Bytes(2044, 'q')), S("xyz"))},
    {"SpacePair", B({'a', 0xE2, 0xFF}), 5, B({'a', ' ', 'b', ' ', 0x7F})},
    {"RawRunStopsAtEnd", B({0x05, 'a', 'b', 'c', 'd', 'e'}), 3, S("abc")},
    {"RawRunNeedsOnlyWhatFits", B({0x05, 'a', 'b'}), 2, S("ab")},
    {"ReferenceStopsAtEnd", Cat(S("ab"), Ref(2, 10)), 5, S("ababa")},
    {"SpacePairWithOneByteLeft", B({'a', 0xE1}), 2, S("a ")},
    {"RestOfInputIgnored", S("abc\x01"), 2, S("ab")},
    {"EndsInNonZeroByte", S("zz"), 2, S("zz")},
    {"InputEndsEarly", S("a"), 2, {}},
    {"RawRunOperandPastEnd", B({0x04, 'a'}), 4, {}},
    {"ReferenceWithoutSecondByte", B({'a', 0x80}), 4, {}},
    {"ReferenceDistanceZero", B({'a', 0x80, 0x00}), 4, {}},
    {"ReferenceBeforeStart", Cat(S("a"), Ref(2, 3)), 4, {}},
    {"ReferenceAtStart", Ref(1, 3), 3, {}},
    // The same faults far from both buffer ends, where whole tokens are copied wide.
    {"FarReferenceBeforeStart",
     Cat(Cat(S("abcdefghijklmnopqrst"), Ref(21, 3)), Bytes(40, 'x')),
     80,
     {}},
    {"FarReferenceDistanceZero",
     Cat(Cat(S("abcdefghijklmnopqrst"), B({0x80, 0x07})), Bytes(40, 'x')),
     80,
     {}},
};

// The case name becomes part of the test name, so it has to be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Tokens, DecodeTable, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecompressContentEntry, UnusableRecordIsCodeFourWithoutMessage) {
    MessageRecorder recorder;
    const uint8_t data[] = {'a'};
    const ContentEntry noLength{data, 1, 0};
    const ContentEntry noData{nullptr, 1, 1};
    // The null needs its cast because a braced list must have one element type, and a bare nullptr
    // would not match the other pointers.
    for (const ContentEntry* entry :
         {&noLength, &noData, static_cast<const ContentEntry*>(nullptr)}) {
        int32_t error = 0;
        EXPECT_FALSE(DecompressContentEntry(entry, &error));
        EXPECT_EQ(error, kContentBadRecord);
    }
    // A caller that does not want the code may pass a null error pointer.
    EXPECT_FALSE(DecompressContentEntry(&noLength, nullptr));
    EXPECT_TRUE(recorder.messages.empty());

    // Data present but no compressed bytes: the input ends before any output.
    const ContentEntry noInput{data, 0, 1};
    int32_t error = 0;
    EXPECT_FALSE(DecompressContentEntry(&noInput, &error));
    EXPECT_EQ(error, kContentTruncated);
    EXPECT_EQ(recorder.messages.size(), 1u);
}

// The decoder as plainly written: one byte at a time, every write tested.
// Returns nullopt where the fast decoder must fail.
std::optional<Bytes> ReferenceDecode(const Bytes& in, size_t size) {
    Bytes out;
    size_t i = 0;
    while (out.size() < size && i < in.size()) {
        const int t = in[i++];
        if (t >= 0xC0) {
            out.push_back(0x20);
            // When only one byte of room is left the space is kept and the letter dropped.
            if (out.size() < size) out.push_back(static_cast<uint8_t>(t ^ 0x80));
        } else if (t >= 0x80) {
            if (i == in.size()) return std::nullopt;
            const int w = (t << 8) | in[i++];
            // The mask removes the token's two top bits, which only mark it as a reference. For
            // 0x80 0x09 the word is 0x8009, so the distance is 1 and the count 1+3 = 4.
            const size_t distance = (w >> 3) & 0x7FF;
            const int count = (w & 7) + 3;
            if (distance == 0 || distance > out.size()) return std::nullopt;
            for (int k = 0; k < count && out.size() < size; ++k) {
                // Copying one byte at a time lets a reference longer than its distance repeat its
                // own output: "ab" with distance 2 goes on as "ababa".
                out.push_back(out[out.size() - distance]);
            }
        } else if (t >= 1 && t <= 8) {
            for (int k = 0; k < t && out.size() < size; ++k) {
                // Input is tested only when a byte is wanted, so a run whose tail is missing is
                // still good if the output fills first.
                if (i == in.size()) return std::nullopt;
                out.push_back(in[i++]);
            }
        } else {
            out.push_back(static_cast<uint8_t>(t));
        }
    }
    // The loop also ends when the input runs out, and output that is short by then is a failure.
    if (out.size() != size) return std::nullopt;
    return out;
}

// Random token streams, mostly well formed, exercise the wide copies near both
// buffer ends against the plain decoder.
TEST(DecompressContentEntry, MatchesPlainDecoderOnRandomTokens) {
    // Cut or short streams raise a message in many rounds; this handler answers each with Ok. It
    // is cleared at the end so that later tests do not inherit it.
    SetMessageHandler([](const MessageRequest&) { return MessageResult::Ok; });
    // A fixed seed gives the same streams on every run, so a failing round number can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        Bytes in;
        size_t produced = 0;
        const int tokens = 1 + static_cast<int>(random() % 80);
        for (int k = 0; k < tokens; ++k) {
            const int kind = static_cast<int>(random() % 4);
            if (kind == 0) {
                // The values run from 0x09 to 0x7F, the bytes that stand for themselves, leaving
                // out zero.
                in.push_back(static_cast<uint8_t>(0x09 + random() % 0x77));
                produced += 1;
            } else if (kind == 1) {
                const int n = 1 + static_cast<int>(random() % 8);
                in.push_back(static_cast<uint8_t>(n));
                for (int j = 0; j < n; ++j) in.push_back(static_cast<uint8_t>(random()));
                produced += n;
            } else if (kind == 2 && produced > 0) {
                // The distance never exceeds what has been produced, so a whole stream has no bad
                // references. The limit of 40 favours short, overlapping copies.
                const int distance =
                    1 + static_cast<int>(random() % std::min<size_t>(produced, 40));
                const int count = 3 + static_cast<int>(random() % 8);
                const Bytes ref = Ref(distance, count);
                in.insert(in.end(), ref.begin(), ref.end());
                produced += count;
            } else {
                // This branch also takes kind 2 at the start of a stream, when there is nothing to
                // refer back to.
                in.push_back(static_cast<uint8_t>(0xC0 + random() % 0x40));
                produced += 2;
            }
        }
        if (random() % 8 == 0) in.resize(random() % (in.size() + 1));  // cut short
        // The size lies between 1 and produced+4. Smaller values stop the decoder in the middle of
        // a token; the top four ask for more than the tokens make and must fail.
        const size_t size = 1 + random() % (produced + 4);
        const ContentEntry entry{in.data(), static_cast<uint32_t>(in.size()),
                                 static_cast<uint32_t>(size)};
        ContentBuffer out = DecompressContentEntry(&entry, nullptr);
        const std::optional<Bytes> expected = ReferenceDecode(in, size);
        ASSERT_EQ(static_cast<bool>(out), expected.has_value()) << "round " << round;
        if (expected) {
            EXPECT_EQ(Bytes(out.span().begin(), out.span().end()), *expected) << "round " << round;
        }
    }
    SetMessageHandler({});
}

}  // namespace
}  // namespace kelvo
