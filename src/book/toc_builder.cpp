/*
 * Walks the books in reading order beside the verse list and writes one contents record per book
 * that has verses, with section records ahead of it where the section changes. A single verse
 * cursor moves forward through the whole walk, which relies on the verses being in reading order.
 * Section ids are handed out as records are written, so the order of the calls fixes them.
 */
#include "book/toc_builder.h"

#include <string_view>

namespace kelvo {
namespace {

void AppendTocRecord(std::vector<uint8_t>& out, uint16_t id, uint8_t style, uint8_t level,
                     std::string_view title) {
    // The id is stored low byte first: 0xBFFE becomes FE BF.
    out.push_back(static_cast<uint8_t>(id & 0xFF));
    out.push_back(static_cast<uint8_t>(id >> 8));
    out.push_back(style);
    out.push_back(level);
    out.insert(out.end(), title.begin(), title.end());
    out.push_back(0);
}

bool IsProphets(BookSection section) {
    return section == BookSection::kFormerProphets || section == BookSection::kLatterProphets ||
           section == BookSection::kTheTwelve;
}

}  // namespace

std::vector<uint8_t> BuildToc(const BookText& book, const ScheduleArrangement& common) {
    std::vector<uint8_t> out;
    uint16_t nextSectionId = kTocFirstSectionId;
    const auto section = [&](uint8_t style, uint8_t level, std::string_view title) {
        // The decrement follows the use, so the first section gets 0xBFFE and the second 0xBFFD.
        AppendTocRecord(out, nextSectionId--, style, level, title);
    };

    bool started = false;
    // This starting value does not count until started is set; the first book found opens its
    // section whatever it is.
    BookSection current = BookSection::kTorah;
    uint32_t verse = 0;
    for (uint16_t b = 0; b < ReadingBookOrder().size(); ++b) {
        while (verse < book.verses.size() && book.verses[verse].book < b) ++verse;
        // A book without verses is skipped before the section check, so it cannot open a section
        // either. The end test must come first to keep the index in range.
        if (verse == book.verses.size() || book.verses[verse].book != b) continue;
        const BookInfo& info = ReadingBookOrder()[b];
        if (!started || info.section != current) {
            if (!IsProphets(info.section)) {
                section(kTocTopSectionStyle, 1, SectionName(info.section));
            } else {
                // Moving from one group of prophets to another adds only the level 2 record; the
                // shared "Prophets" record is written on entry.
                if (!started || !IsProphets(current)) {
                    section(kTocTopSectionStyle, 1, "Prophets");
                }
                section(kTocEntryStyle, 2, SectionName(info.section));
            }
            started = true;
            current = info.section;
        }
        // The cursor now rests on the book's first verse, so the entry leads to the lesson
        // containing it.
        const auto id = static_cast<uint16_t>(kTocLessonBit | LessonOfVerse(common, verse));
        AppendTocRecord(out, id, kTocEntryStyle, IsProphets(info.section) ? 3 : 2, info.name);
    }
    // Five zeros have the shape of a record with id, style and level 0 and an empty title.
    out.insert(out.end(), 5, 0);
    return out;
}

}  // namespace kelvo
