#include "book/lesson_builder.h"

namespace kelvo {
namespace {

void AppendRecord(std::vector<uint8_t>& out, uint8_t style, uint8_t second,
                  const std::string& text) {
    out.push_back(style);
    out.push_back(second);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

std::string VerseLine(const Verse& verse) {
    return std::to_string(verse.number) + ' ' + verse.text;
}

}  // namespace

uint32_t VerseRecordBytes(const Verse& verse) {
    return static_cast<uint32_t>(VerseLine(verse).size() + 3);
}

std::string PassageTitle(const Verse& first, const Verse& last) {
    std::string title = VerseReference(first) + " - ";
    if (last.book != first.book) title += std::string(ReadingBookOrder()[last.book].name) + ' ';
    return title + std::to_string(last.chapter) + ':' + std::to_string(last.number);
}

std::vector<uint8_t> BuildLesson(const BookText& book, uint32_t first, uint32_t last,
                                 const std::string& subtitle) {
    const std::vector<Verse>& verses = book.verses;
    std::vector<uint8_t> out;
    AppendRecord(out, kHeadingStyle, 0, PassageTitle(verses[first], verses[last - 1]));
    AppendRecord(out, kChapterStyle, 0, subtitle);
    for (uint32_t i = first; i < last; ++i) {
        const Verse& verse = verses[i];
        const BookInfo& info = ReadingBookOrder()[verse.book];
        if (verse.number == 1 && verse.chapter == 1) {
            if (i != first) AppendRecord(out, kBookRuleStyle, kBookRuleWidth, "");
            AppendRecord(out, kHeadingStyle, 0, std::string(info.name));
        }
        if (verse.number == 1) {
            AppendRecord(out, kChapterStyle, 0,
                         std::string(info.chapterWord) + ' ' + std::to_string(verse.chapter));
        }
        AppendRecord(out, kVerseStyle, kVerseSecond, VerseLine(verse));
    }
    AppendRecord(out, kClosingStyle, 0, kClosingText);
    out.insert(out.end(), {0, 0, 0});
    return out;
}

}  // namespace kelvo
