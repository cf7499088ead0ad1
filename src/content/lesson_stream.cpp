// The record walker every reader of a lesson uses, title lookup and rule sizes.
#include "content/lesson_stream.h"

#include <algorithm>
#include <cstring>

namespace kelvo {

// The text is a view into the stream, so a record is good only as long as the stream's bytes are.
// When false is returned the record keeps its former contents, and a further call returns false
// again because the offset no longer moves.
bool LessonWalker::Next(ParagraphRecord& record) {
    const size_t size = stream_.size();
    if (offset_ >= size) {
        offset_ = static_cast<uint32_t>(size);
        return false;
    }
    const uint8_t style = stream_[offset_];
    if (style == 0) {
        sawEnd_ = true;
        return false;
    }
    record = {};
    record.offset = offset_;
    record.style = style;
    record.textOffset = offset_ + 2;
    // With the style in the last byte of a 5-byte stream, offset is 4 and textOffset becomes 6,
    // past the end; callers need truncated to know that.
    if (size_t{offset_} + 1 >= size) {
        // The record ends inside its own header: no second byte, no text.
        record.truncated = true;
        offset_ = static_cast<uint32_t>(size);
        return true;
    }
    record.second = stream_[offset_ + 1];
    const size_t textStart = std::min(size_t{record.textOffset}, size);
    const uint8_t* text = stream_.data() + textStart;
    const size_t room = size - textStart;
    // A record whose second byte is the stream's last leaves room 0; the search is skipped and the
    // record comes back truncated with empty text.
    const void* zero = room ? std::memchr(text, 0, room) : nullptr;
    if (!zero) {
        record.text = {reinterpret_cast<const char*>(text), room};
        record.truncated = true;
        offset_ = static_cast<uint32_t>(size);
        return true;
    }
    const size_t length = static_cast<const uint8_t*>(zero) - text;
    record.text = {reinterpret_cast<const char*>(text), length};
    offset_ = record.nextOffset();
    return true;
}

TitleRecords FindTitleRecords(std::span<const uint8_t> stream) {
    TitleRecords titles;
    LessonWalker walker(stream);
    ParagraphRecord record;
    if (!walker.Next(record)) return titles;
    // Only the first record can be the title, but a subtitle is accepted in second place or,
    // without a title, in first.
    if (record.style == kTitleStyle) {
        titles.title = record;
        titles.hasTitle = true;
        if (!walker.Next(record)) return titles;
    }
    if (record.style == kSubtitleStyle) {
        titles.subtitle = record;
        titles.hasSubtitle = true;
    }
    return titles;
}

// Widths up to 160 are pixels; above that each step is 2 percent of the view, so 200 in a 600
// pixel view gives 40 * 600 * 2 / 100 = 480. From 210 on the rule fills the view and is cut to it.
int32_t RuleLength(uint8_t ruleWidth, int32_t width) {
    if (ruleWidth == 0 || width <= 0) return 0;
    int64_t length = ruleWidth;
    if (ruleWidth > 160) length = (int64_t{ruleWidth - 160} * width * 2) / 100;
    return static_cast<int32_t>(std::min<int64_t>(length, width));
}

int32_t RuleHyphens(uint8_t ruleWidth) {
    return ruleWidth <= 160 ? ruleWidth : (ruleWidth - 160) * 2;
}

void AppendLessonRecord(std::vector<uint8_t>& stream, uint8_t style, uint8_t second,
                        std::string_view text) {
    stream.push_back(style);
    stream.push_back(second);
    stream.insert(stream.end(), text.begin(), text.end());
    stream.push_back(0);
}

}  // namespace kelvo

namespace kelvo {

std::vector<std::string> LessonStreamFaults(std::span<const uint8_t> stream) {
    std::vector<std::string> faults;
    LessonWalker walker(stream);
    ParagraphRecord record;
    bool first = true;
    while (walker.Next(record)) {
        if (record.truncated) {
            faults.push_back(": the record at offset " + std::to_string(record.offset) +
                             " has no end");
            return faults;
        }
        if (first && (record.isRule() || record.text.empty())) {
            faults.push_back(": its first record is not a line of text");
        }
        first = false;
    }
    // An empty stream gets both of these faults, a lone 0 only the second.
    if (!walker.sawEnd()) faults.push_back(" has no end record");
    if (first) faults.push_back(" holds no records");
    return faults;
}

}  // namespace kelvo
