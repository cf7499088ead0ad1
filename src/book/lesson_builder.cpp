/*
 * Turns a run of verses into the bytes of one lesson: title and subtitle, then the verses with
 * headings wherever a book or chapter opens, then the closing text and end bytes. One helper
 * formats the verse line for both the size estimate and the lesson, so the two agree on its
 * length.
 */
#include "book/lesson_builder.h"

#include "content/lesson_stream.h"

namespace kelvo {
namespace {

std::string VerseLine(const Verse& verse) {
    return std::to_string(verse.number) + ' ' + verse.text;
}

}  // namespace

uint32_t VerseRecordBytes(const Verse& verse) {
    return static_cast<uint32_t>(VerseLine(verse).size() + 3);
}

std::string PassageTitle(const Verse& first, const Verse& last) {
    std::string title = VerseReference(first) + " - ";
    // The second book name appears only when the passage crosses books: "Obadiah 1:1 - Jonah
    // 2:10", but "Genesis 1:1 - 3:24".
    if (last.book != first.book) title += std::string(ReadingBookOrder()[last.book].name) + ' ';
    return title + std::to_string(last.chapter) + ':' + std::to_string(last.number);
}

std::vector<uint8_t> BuildLesson(const BookText& book, uint32_t first, uint32_t last,
                                 const std::string& subtitle) {
    const std::vector<Verse>& verses = book.verses;
    std::vector<uint8_t> out;
    // The range must hold at least one verse, because verses[last - 1] is read here.
    AppendLessonRecord(out, kHeadingStyle, 0, PassageTitle(verses[first], verses[last - 1]));
    AppendLessonRecord(out, kChapterStyle, 0, subtitle);
    for (uint32_t i = first; i < last; ++i) {
        const Verse& verse = verses[i];
        const BookInfo& info = ReadingBookOrder()[verse.book];
        if (verse.number == 1 && verse.chapter == 1) {
            // A book that opens the lesson follows the title directly, so it gets no rule.
            if (i != first) AppendLessonRecord(out, kBookRuleStyle, kBookRuleWidth, "");
            AppendLessonRecord(out, kHeadingStyle, 0, std::string(info.name));
        }
        // A lesson starting in mid-chapter gets no chapter heading until the next chapter begins.
        if (verse.number == 1) {
            AppendLessonRecord(out, kChapterStyle, 0,
                               std::string(info.chapterWord) + ' ' + std::to_string(verse.chapter));
        }
        AppendLessonRecord(out, kVerseStyle, kVerseSecond, VerseLine(verse));
    }
    AppendLessonRecord(out, kClosingStyle, 0, kClosingText);
    out.insert(out.end(), {0, 0, 0});
    return out;
}

}  // namespace kelvo
