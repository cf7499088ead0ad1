// Walking the paragraph records of a decompressed lesson.
//
// A lesson is a flat run of records {StyleByte, second byte, text bytes, 0},
// closed by a StyleByte of 0. The walker knows the buffer's length and stops at
// its end, so a stream without its closing record never makes a reader run past
// the buffer: a record whose text runs to the buffer's end is returned with
// `truncated` set and ends the walk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

inline constexpr uint8_t kStyleSmall = 0x02;
inline constexpr uint8_t kStyleLarge = 0x04;
inline constexpr uint8_t kStyleBold = 0x08;
inline constexpr uint8_t kStyleAlignMask = 0x60;
inline constexpr uint8_t kStyleAlignRight = 0x20;
inline constexpr uint8_t kStyleAlignCenter = 0x40;
inline constexpr uint8_t kStyleBlankAfter = 0x80;
inline constexpr uint8_t kStyleKeyMask = 0x1F;
inline constexpr uint8_t kTitleStyle = 0xCC;
inline constexpr uint8_t kSubtitleStyle = 0xC1;
inline constexpr uint8_t kIndentMask = 0x3F;
inline constexpr uint8_t kHangMask = 0xC0;  // bits 6-7 of the second byte: the hang code
inline constexpr int kHangShift = 6;

inline constexpr bool IsRuleStyle(uint8_t style) {
    return (style & 7) == 7;
}
inline constexpr int HangCodeOf(uint8_t second) {
    return second >> kHangShift;
}
inline constexpr int IndentOf(uint8_t second) {
    return second & kIndentMask;
}

struct ParagraphRecord {
    uint32_t offset = 0;      // stream offset of the StyleByte
    uint8_t style = 0;        // StyleByte, never 0
    uint8_t second = 0;       // IndentByte, or RuleWidth of a rule
    uint32_t textOffset = 0;  // stream offset of the first text byte (offset + 2)
    std::string_view text;    // the text bytes, without the terminating 0
    bool truncated = false;   // the text had no terminator before the buffer's end

    bool isRule() const { return IsRuleStyle(style); }
    // Stream offset of the next record (one past the text's terminating 0).
    uint32_t nextOffset() const { return textOffset + static_cast<uint32_t>(text.size()) + 1; }
};

class LessonWalker {
  public:
    explicit LessonWalker(std::span<const uint8_t> stream, uint32_t startOffset = 0)
        : stream_(stream), offset_(startOffset) {}

    // Reads the next record; false at the closing record or the buffer's end.
    bool Next(ParagraphRecord& record);

    // Stream offset where the walk stands: the next record's StyleByte, or the
    // closing 0 once Next has returned false (the buffer's end if none was met).
    uint32_t offset() const { return offset_; }
    // True once Next has returned false because a closing StyleByte 0 was met.
    bool sawEnd() const { return sawEnd_; }

  private:
    std::span<const uint8_t> stream_;
    uint32_t offset_;
    bool sawEnd_ = false;
};

struct TitleRecords {
    ParagraphRecord title;
    ParagraphRecord subtitle;
    bool hasTitle = false;
    bool hasSubtitle = false;
};
TitleRecords FindTitleRecords(std::span<const uint8_t> stream);

// What makes a decompressed lesson malformed, each fault worded to follow the
// lesson's name ("lesson 0x0701" + " has no end record"): a record without its
// terminating 0 (which ends the walk), a first record that is not a line of
// text, no end record, no records.
// Empty for a well-formed lesson.
std::vector<std::string> LessonStreamFaults(std::span<const uint8_t> stream);

// Length of a rule in pixels for a view `width` pixels wide (0 = no rule).
int32_t RuleLength(uint8_t ruleWidth, int32_t width);

// Appends one record {style, second, text bytes, 0} to a stream being built (by
// the book's lesson builder, tests and benchmarks); the closing record is left
// to the caller.
void AppendLessonRecord(std::vector<uint8_t>& stream, uint8_t style, uint8_t second,
                        std::string_view text);
// Number of hyphens the plain-text form gives a rule.
int32_t RuleHyphens(uint8_t ruleWidth);

}  // namespace kelvo
