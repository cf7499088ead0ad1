/*
 * Checks a whole packed book and gathers what is wrong into a report, with totals and a one-line
 * summary. CheckBook runs a Checker once over a block source: it reads each scheduled container's
 * raw layout, decodes each entry found there and checks its record stream. Decoded lessons are
 * kept in a map, which the table of contents check and the comparison of the two schedules then
 * read, so both must come after the lessons are loaded. A failure is recorded and the run goes on,
 * so one report can show many faults. One damaged lesson may therefore appear again in the later
 * checks.
 */
#include "book/book_check.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "book/book_packer.h"
#include "book/lesson_builder.h"
#include "book/schedule.h"
#include "book/toc_builder.h"
#include "content/container_layout.h"
#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/hex.h"

namespace kelvo {
namespace {

std::string LessonName(LessonId id) {
    return "lesson " + Hex16(id);
}

// An entry as its record states it: both lengths and the bytes still compressed.
struct RawEntry {
    uint32_t compressed = 0;
    uint32_t uncompressed = 0;
    BlockBytes data;
};

// Serves one run, because Run moves the report out at its end. The text views collected by
// CheckSchedules point into the buffers held by lessons_, so those buffers must not be replaced
// while the views are in use.
class Checker {
  public:
    explicit Checker(const BlockSource& source) : source_(source) {}

    BookCheckReport Run();

  private:
    void Fail(std::string what) { report_.failures.push_back(std::move(what)); }
    // Reads a container and checks its layout; the entries found, in order.
    std::vector<RawEntry> ReadContainer(uint16_t number, uint32_t firstDay, uint32_t lastDay,
                                        size_t expectedEntries);
    // Fetches an entry and checks its decoding; empty on failure.
    ContentBuffer FetchEntry(uint32_t id, const RawEntry& raw, const std::string& name);
    void CheckLessonStream(LessonId id, const ContentBuffer& lesson);
    void CheckToc(const ContentBuffer& toc);
    void CheckSchedules();

    const BlockSource& source_;
    BookCheckReport report_;
    std::map<LessonId, ContentBuffer> lessons_;
};

// Returns nothing when the layout cannot be followed. Wrong days, a bad terminator, wrong padding
// or a wrong entry count are reported too, but the entries read are still returned so that their
// contents get checked.
std::vector<RawEntry> Checker::ReadContainer(uint16_t number, uint32_t firstDay, uint32_t lastDay,
                                             size_t expectedEntries) {
    const std::string name = "container " + std::to_string(number);
    const std::optional<BlockBytes> block = source_.FindBlock(number);
    if (!block) {
        Fail(name + " is missing");
        return {};
    }
    const BlockBytes bytes = *block;
    if (bytes.size() < kContainerHeaderSize + kTerminatorSize) {
        Fail(name + " is " + std::to_string(bytes.size()) + " bytes, too short for a container");
        return {};
    }
    ByteReader reader(bytes);
    const ContainerHeader header = ReadContainerHeader(reader);
    const uint32_t length = header.entryAreaLength;
    // The entry area has to fit in what follows the header and hold at least the terminator. The
    // second test also keeps the subtraction of kTerminatorSize below from wrapping round to a
    // huge length.
    if (length > reader.remaining() || length < kTerminatorSize) {
        Fail(name + ": entry area of " + std::to_string(length) +
             " bytes does not fit the block of " + std::to_string(bytes.size()));
        return {};
    }
    if (header.firstDay != firstDay || header.lastDay != lastDay) {
        Fail(name + ": days " + std::to_string(header.firstDay) + "-" +
             std::to_string(header.lastDay) + " in its header, " + std::to_string(firstDay) + "-" +
             std::to_string(lastDay) + " expected");
    }
    // The records before the terminator, then the terminator and the padding.
    ByteReader area(reader.Take(length - kTerminatorSize));
    std::vector<RawEntry> entries;
    while (area.remaining() > 0) {
        if (area.remaining() < kRecordHeaderSize) {
            Fail(name + ": an entry record runs into the terminator");
            return {};
        }
        const RecordHeader record = ReadRecordHeader(area);
        RawEntry entry{record.compressedLength, record.uncompressedLength, {}};
        // A record with both lengths zero is the terminator's form and may not appear earlier. A
        // single zero length is refused as well.
        if (entry.compressed == 0 || entry.uncompressed == 0) {
            Fail(name + ": entry " + std::to_string(entries.size()) + " has CL " +
                 std::to_string(entry.compressed) + " and UL " +
                 std::to_string(entry.uncompressed));
            return {};
        }
        entry.data = area.Take(entry.compressed);
        // Take reports an overrun through ok(), so this has to be asked before the entry is kept.
        if (!area.ok()) {
            Fail(name + ": entry " + std::to_string(entries.size()) + " runs past the entry area");
            return {};
        }
        entries.push_back(entry);
    }
    // Taking the area moved the outer reader past it, so it now stands on the terminator.
    const RecordHeader terminator = ReadRecordHeader(reader);
    if (terminator.compressedLength != 0 || terminator.uncompressedLength != 0) {
        Fail(name + ": no terminator record at the end of its entry area");
    }
    // Only one zero byte of padding may follow the terminator.
    const std::span<const uint8_t> padding = reader.Take(reader.remaining());
    if (padding.size() > 1 || (padding.size() == 1 && padding[0] != 0)) {
        Fail(name + ": " + std::to_string(padding.size()) + " bytes after its terminator");
    }
    // Run matches entries to lessons by position, so a wrong count means that some lesson after
    // the gap may be compared with another one's record.
    if (entries.size() != expectedEntries) {
        Fail(name + " holds " + std::to_string(entries.size()) + " entries, " +
             std::to_string(expectedEntries) + " expected");
    }
    return entries;
}

// Tests an entry in two ways: first by adding up the lengths its compressed tokens stand for, then
// by decoding it through FetchContent by id. Only an entry that passes both is added to the
// totals, which is why the summary can set report_.entries against the expected number.
ContentBuffer Checker::FetchEntry(uint32_t id, const RawEntry& raw, const std::string& name) {
    if (!CompressedLengthsMatch(raw.data, raw.uncompressed)) {
        Fail(name + ": its " + std::to_string(raw.compressed) +
             " compressed bytes do not decode to exactly " + std::to_string(raw.uncompressed) +
             " bytes");
        return {};
    }
    int32_t error = 0;
    ContentBuffer buffer = FetchContent(source_, id, &error);
    if (!buffer) {
        Fail(name + " cannot be fetched: " + ContentErrorText(error));
        return {};
    }
    if (buffer.size != raw.uncompressed) {
        Fail(name + " decodes to " + std::to_string(buffer.size) + " bytes, not " +
             std::to_string(raw.uncompressed));
        return {};
    }
    ++report_.entries;
    report_.uncompressedBytes += raw.uncompressed;
    report_.compressedBytes += raw.compressed;
    return buffer;
}

void Checker::CheckLessonStream(LessonId id, const ContentBuffer& lesson) {
    const std::string name = LessonName(id);
    const std::vector<std::string> faults = LessonStreamFaults(lesson.span());
    // The faults are joined straight to the name, so each has to bring its own separator.
    for (const std::string& fault : faults) Fail(name + fault);
    // The packer closes every lesson with three zero bytes at its very end.
    const std::span<const uint8_t> bytes = lesson.span();
    LessonWalker walker(bytes);
    ParagraphRecord record;
    while (walker.Next(record)) {
    }
    // The end record must start three bytes before the end: in a lesson of 1000 bytes, at offset
    // 997. The offset is compared before the last two bytes are read, so size() - 2 cannot wrap on
    // a very short stream.
    if (walker.sawEnd() && (walker.offset() + 3 != bytes.size() || bytes[bytes.size() - 2] != 0 ||
                            bytes[bytes.size() - 1] != 0)) {
        Fail(name + ": its end record is at offset " + std::to_string(walker.offset()) + " of " +
             std::to_string(bytes.size()) + " bytes, not three zero bytes at the end");
    }
}

// What a lesson gives its reader, title lines left aside: book headings (0xCC),
// chapter headings (0xC1) and verses (body paragraphs 0x81, or text records with
// a hanging label as earlier books set them).
struct ReadItem {
    enum Kind { kBook, kChapter, kVerse } kind;
    std::string_view text;
    // Compares kind and text, so whole readings can be compared as vectors.
    bool operator==(const ReadItem&) const = default;
};

// Lists a lesson's headings and verses in order, or nothing for a lesson that was not loaded. The
// items' text points into the lesson's buffer and lives only as long as it does.
std::vector<ReadItem> ReadingOf(const ContentBuffer& lesson) {
    std::vector<ReadItem> items;
    if (!lesson) return items;
    const TitleRecords titles = FindTitleRecords(lesson.span());
    LessonWalker walker(lesson.span());
    ParagraphRecord record;
    while (walker.Next(record)) {
        // Title lines are recognised by offset, because a book heading has the same style as the
        // title and a chapter heading the same as the subtitle.
        if ((titles.hasTitle && record.offset == titles.title.offset) ||
            (titles.hasSubtitle && record.offset == titles.subtitle.offset)) {
            continue;
        }
        if (record.isRule()) continue;
        // Tested before the heading styles, so a record with a hanging label counts as a verse
        // whatever its style.
        if (record.style == kVerseStyle || HangCodeOf(record.second) > 0) {
            items.push_back({ReadItem::kVerse, record.text});
        } else if (record.style == kTitleStyle) {
            items.push_back({ReadItem::kBook, record.text});
        } else if (record.style == kSubtitleStyle) {
            items.push_back({ReadItem::kChapter, record.text});
        }
    }
    return items;
}

// The number a verse begins with or a chapter heading ends with; 0 when none.
unsigned NumberIn(std::string_view text, bool atEnd) {
    // The digits taken are [first, last). "Chapter 12" read from its end gives first 8 and last
    // 10, so 12; a text starting "12 " read from its start gives 0 and 2, also 12.
    size_t first = 0;
    size_t last = 0;
    if (atEnd) {
        first = last = text.size();
        while (first > 0 && text[first - 1] >= '0' && text[first - 1] <= '9') --first;
    } else {
        while (last < text.size() && text[last] >= '0' && text[last] <= '9') ++last;
    }
    // More than three digits also give 0. The callers expect numbers from 1 up, so 0 never passes
    // as the next in sequence.
    if (first == last || last - first > 3) return 0;
    unsigned number = 0;
    for (size_t i = first; i < last; ++i) number = number * 10 + unsigned(text[i] - '0');
    return number;
}

// Whether the lesson holds a heading (a 0xCC record after the title) with this text.
bool HasHeading(const ContentBuffer& lesson, std::string_view title) {
    // A lesson that failed to load has no headings, so a table entry leading to it is reported as
    // well.
    if (!lesson) return false;
    LessonWalker walker(lesson.span());
    ParagraphRecord record;
    bool first = true;
    while (walker.Next(record)) {
        // The first record is passed over: it is the lesson's own title, and matching it would
        // accept an entry whose heading is not in the text.
        if (!first && record.style == kTitleStyle && record.text == title) return true;
        first = false;
    }
    return false;
}

// Walks records made of a two-byte id with the low byte first, a style byte, a level byte and a
// title ended by a zero. It needs lessons_ filled, since each lesson entry is looked up there for
// its heading.
void Checker::CheckToc(const ContentBuffer& toc) {
    const std::span<const uint8_t> bytes = toc.span();
    const std::vector<LessonId> order = PortionDays(ScheduleKind::kCommon);
    size_t at = 0;
    uint32_t nextSectionId = kTocFirstSectionId;
    int previousLevel = 0;
    ptrdiff_t previousPosition = -1;
    int records = 0;
    while (true) {
        // Five bytes are the least a record can take: four of fixed fields and the title's closing
        // zero. The end record has the same size.
        if (at + 5 > bytes.size()) {
            Fail("table of contents: record " + std::to_string(records) + " runs past its end");
            return;
        }
        const uint32_t id = bytes[at] | (uint32_t{bytes[at + 1]} << 8);
        const uint8_t style = bytes[at + 2];
        const uint8_t level = bytes[at + 3];
        // A zero style marks the end record, so the level and title rules do not apply to it.
        if (style == 0) break;
        const auto titleEnd =
            std::find(bytes.begin() + static_cast<ptrdiff_t>(at) + 4, bytes.end(), 0);
        if (titleEnd == bytes.end()) {
            Fail("table of contents: record " + std::to_string(records) + " has no end");
            return;
        }
        const std::string_view title(reinterpret_cast<const char*>(bytes.data()) + at + 4,
                                     static_cast<size_t>(titleEnd - bytes.begin()) - at - 4);
        const std::string name = "table of contents: \"" + std::string(title) + "\"";
        if (title.empty())
            Fail("table of contents: record " + std::to_string(records) + " has no title");
        if ((style & 0x20) != 0) Fail(name + " sets the reserved style bit");
        // A level may go down by one step at a time but come up by any number: 1 then 3 fails, 3
        // then 1 passes. Starting from 0 makes level 1 the only valid first level.
        if (level < 1 || level > previousLevel + 1) {
            Fail(name + " is at level " + std::to_string(level) + " after level " +
                 std::to_string(previousLevel));
        }
        if (records == 0 && ((id & kTocSectionBit) == 0 || level != 1)) {
            Fail(name + ": the table does not begin with a top-level section");
        }
        if ((id & kTocSectionBit) != 0) {
            if (id != nextSectionId) {
                Fail(name + " has the section id " + Hex16(id) + ", " + Hex16(nextSectionId) +
                     " expected");
            }
            // Section ids count down by one. Continuing from the id found, not the one expected,
            // keeps one wrong id from making every later section fail.
            nextSectionId = id - 1;
        } else if ((id & kTocLessonBit) != 0) {
            const auto lesson = static_cast<LessonId>(id & 0x3FFF);
            // A slot-31 lesson is not among the portion days, so it takes the place of the 29th,
            // the first day whose verses it repeats.
            const auto day =
                std::find(order.begin(), order.end(),
                          DayOfLesson(lesson) == kSlot31
                              ? MakeLessonId(ScheduleKind::kCommon, MonthOfLesson(lesson), 29)
                              : lesson);
            if (IsLeapScheduleLesson(lesson) || day == order.end()) {
                Fail(name + " leads to " + LessonName(lesson) + ", not a common-schedule lesson");
            } else {
                const ptrdiff_t position = day - order.begin();
                // An equal position is allowed, because several headings can fall in one lesson.
                if (position < previousPosition) {
                    Fail(name + " leads to " + LessonName(lesson) +
                         ", before the entry above it in the schedule");
                }
                previousPosition = position;
                if (!HasHeading(lessons_[lesson], title)) {
                    Fail(name + " leads to " + LessonName(lesson) + ", which has no such heading");
                }
            }
        } else {
            Fail(name + " has the id " + Hex16(id) + ", neither a section nor a lesson");
        }
        previousLevel = level;
        at = static_cast<size_t>(titleEnd - bytes.begin()) + 1;
        ++records;
    }
    // Here at stands on the end record, which must fill exactly the last five bytes, all zero.
    if (at + 5 != bytes.size() ||
        std::any_of(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end(),
                    [](uint8_t byte) { return byte != 0; })) {
        Fail("table of contents: its end record is not five zero bytes at its end");
    }
    if (records == 0) Fail("table of contents has no records");
}

// Joins each schedule's lessons into one year's reading, then checks its order and compares the
// two. The views stay valid while lessons_[day] adds empty entries for absent lessons, because a
// std::map does not move its elements.
void Checker::CheckSchedules() {
    std::vector<ReadItem> reading[2];
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
        const char* kindName = kind == ScheduleKind::kLeap ? "leap" : "common";
        std::vector<ReadItem>& read = reading[kind == ScheduleKind::kLeap ? 1 : 0];
        std::vector<LessonId> readIn;  // the lesson each item comes from
        for (const LessonId day : PortionDays(kind)) {
            const std::vector<ReadItem> items = ReadingOf(lessons_[day]);
            // A lesson that was not loaded is left out here, since its failure is already
            // reported.
            if (lessons_[day] && std::none_of(items.begin(), items.end(), [](const ReadItem& i) {
                    return i.kind == ReadItem::kVerse;
                })) {
                Fail(LessonName(day) + " holds no verses");
            }
            read.insert(read.end(), items.begin(), items.end());
            readIn.insert(readIn.end(), items.size(), day);
        }
        // Months 8 and 9, Cheshvan and Kislev counted from Nisan, have 29 or 30 days depending on
        // the year. Their slot-31 lesson must read as the 29th followed by the 30th.
        for (const int month : {8, 9}) {
            std::vector<ReadItem> both = ReadingOf(lessons_[MakeLessonId(kind, month, 29)]);
            const std::vector<ReadItem> day30 = ReadingOf(lessons_[MakeLessonId(kind, month, 30)]);
            both.insert(both.end(), day30.begin(), day30.end());
            const LessonId slot = MakeLessonId(kind, month, kSlot31);
            if (ReadingOf(lessons_[slot]) != both) {
                Fail(LessonName(slot) +
                     " does not hold the verses of the 29th and the 30th of month " +
                     std::to_string(month) + " of the " + kindName + " schedule");
            }
        }
        // Every verse once and in order: each book heading names a new book, its
        // chapter headings count up from 1, and each chapter's verses from 1.
        std::vector<std::string_view> books;
        // Both counters run on across lessons, so a chapter divided between two days must continue
        // with the next verse number. After verse 3, for example, only verse 4 or a new heading is
        // in sequence.
        unsigned chapter = 0;
        unsigned verse = 0;
        for (size_t i = 0; i < read.size(); ++i) {
            const ReadItem& item = read[i];
            bool inSequence = false;
            if (item.kind == ReadItem::kBook) {
                // A heading seen before means that a book is read twice or was split by another
                // one.
                inSequence = std::find(books.begin(), books.end(), item.text) == books.end();
                books.push_back(item.text);
                chapter = verse = 0;
            } else if (item.kind == ReadItem::kChapter) {
                // A chapter needs a book before it, and its number must be one more than the last.
                // The count restarts at each book.
                inSequence = !books.empty() && NumberIn(item.text, true) == chapter + 1;
                ++chapter, verse = 0;
            } else {
                inSequence = chapter > 0 && NumberIn(item.text, false) == verse + 1;
                ++verse;
            }
            if (!inSequence) {
                Fail(std::string("the ") + kindName + " schedule reads \"" +
                     std::string(item.text.substr(0, 30)) + "\" (" + LessonName(readIn[i]) +
                     ") out of sequence");
                // One break in the sequence tends to put what follows out of step, so only the
                // first is reported for each schedule.
                break;
            }
        }
    }
    // This compares texts as well as numbers, so a verse worded differently in one schedule fails
    // even when both are in sequence.
    if (reading[0] != reading[1]) {
        Fail("the common and the leap schedule do not read the same verses over a year (" +
             std::to_string(reading[0].size()) + " and " + std::to_string(reading[1].size()) +
             " headings and verses)");
    }
    report_.verses = static_cast<uint32_t>(
        std::count_if(reading[0].begin(), reading[0].end(),
                      [](const ReadItem& item) { return item.kind == ReadItem::kVerse; }));
}

BookCheckReport Checker::Run() {
    size_t expected = 1;  // the table of contents
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
        // Lessons are grouped by container but keep their schedule order, which must be the order
        // of the entries inside the container.
        std::map<uint16_t, std::vector<LessonId>> byContainer;
        for (const ScheduledLesson& lesson : ScheduledLessons(kind)) {
            byContainer[AddressOfLesson(lesson.id).container].push_back(lesson.id);
        }
        expected += ScheduledLessons(kind).size();
        for (const auto& [number, ids] : byContainer) {
            const uint32_t firstDay = static_cast<uint32_t>(DayOfLesson(ids.front()));
            uint32_t lastDay = 0;
            for (const LessonId id : ids) {
                // Slot 31 is not a real day and is left out of the header's range: ids for days 21
                // to 30 plus slot 31 would give 21-30.
                if (DayOfLesson(id) != kSlot31) lastDay = static_cast<uint32_t>(DayOfLesson(id));
            }
            const std::vector<RawEntry> raw = ReadContainer(number, firstDay, lastDay, ids.size());
            // Both bounds are needed, because ReadContainer may return fewer or more entries than
            // there are ids.
            for (size_t i = 0; i < ids.size() && i < raw.size(); ++i) {
                ContentBuffer lesson = FetchEntry(ids[i], raw[i], LessonName(ids[i]));
                if (!lesson) continue;
                CheckLessonStream(ids[i], lesson);
                // A lesson with stream faults is kept too, so the later checks still see its
                // headings and verses.
                lessons_[ids[i]] = std::move(lesson);
            }
        }
    }
    // The common schedule has no month 13.
    for (uint16_t number = 1037; number <= 1039; ++number) {
        if (source_.FindBlock(number))
            Fail("container " + std::to_string(number) + " should not exist");
    }
    const std::vector<RawEntry> raw = ReadContainer(kTocBlock, 1, 255, 1);
    if (!raw.empty()) {
        const ContentBuffer toc = FetchEntry(kTocId, raw[0], "the table of contents");
        if (toc) CheckToc(toc);
    }
    // Comes after both schedules are loaded, since it compares lessons across the whole year.
    CheckSchedules();

    if (report_.ok()) {
        report_.summary = "book check: OK: " + std::to_string(report_.entries) + " entries, " +
                          std::to_string(report_.uncompressedBytes) + " bytes from " +
                          std::to_string(report_.compressedBytes) + " compressed; " +
                          std::to_string(report_.verses) +
                          " verses read once and in order in either schedule";
    } else {
        // Here entries counts those that decoded, so this can read "all of all" when the fault is
        // in the order or the table instead.
        report_.summary = "book check: FAILED: " + std::to_string(report_.failures.size()) +
                          " failure(s); " + std::to_string(report_.entries) + " of " +
                          std::to_string(expected) + " entries decode correctly";
    }
    // report_ is a member, so without the move it would be copied. The Checker is left with an
    // emptied report.
    return std::move(report_);
}

}  // namespace

// Adds up what the tokens consume and produce without writing any output. The bytes 03 61 62 63 80
// 1A are a run of three literals, then a pair that copies (1A & 7) + 3 = 5 bytes: 6 bytes in, 8
// out.
bool CompressedLengthsMatch(std::span<const uint8_t> data, uint32_t uncompressed) {
    size_t in = 0;
    uint64_t out = 0;
    // Stops once enough output is counted, so compressed bytes left over show up as in below
    // data.size().
    while (in < data.size() && out < uncompressed) {
        const uint8_t token = data[in++];
        if (token >= 1 && token <= 8) {
            in += token;
            // A run that claims more literals than remain pushes in past data.size(), and the
            // final comparison refuses it.
            out += token;
        } else if (token >= 0x80 && token < 0xC0) {
            if (in >= data.size()) return false;
            // The low three bits give a copy length of 3 to 10. The distance in the other bits
            // does not affect the lengths and is not examined here.
            out += (data[in++] & 7u) + 3;
        } else {
            // Tokens from 0xC0 up stand for two bytes. The rest, 0 and 0x09 to 0x7F, stand for
            // themselves.
            out += token >= 0xC0 ? 2 : 1;
        }
    }
    // Both ends must be met exactly. A last token that produces more than was wanted fails here
    // too.
    return in == data.size() && out == uncompressed;
}

BookCheckReport CheckBook(const BlockSource& source) {
    return Checker(source).Run();
}

}  // namespace kelvo
