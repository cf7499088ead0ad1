/*
 * Turns the verse list into compressed container blocks keyed by number. Each schedule goes
 * through rounds: verses are divided by weight, built into lesson streams, compressed on several
 * threads, grouped into containers and measured, and an oversized container lowers its portions'
 * weights for the next round. The common schedule is packed before the table of contents, which is
 * built from the arrangement that schedule ended with. Blocks, byte totals and the error text
 * gather in one PackedBook, whose blocks are cleared on failure.
 */
#include "book/book_packer.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "book/arrangement.h"
#include "book/lesson_builder.h"
#include "book/toc_builder.h"
#include "content/container_layout.h"
#include "content/container_writer.h"
#include "content/fetch_content.h"
#include "content/palmdoc_encoder.h"
#include "platform/hex.h"

namespace kelvo {
namespace {

// Limit on a lesson before compression; a longer one ends the packing at once, without another
// round.
constexpr uint32_t kMaxLessonBytes = 0xFFFF;
constexpr uint32_t kEqualWeight = 1 << 16;

// Entry i holds the result for stream i, whichever thread made it. Each index is claimed once from
// the atomic counter and the vector is sized beforehand, so the threads write separate elements
// without a lock.
std::vector<CompressedEntry> CompressAll(const std::vector<std::vector<uint8_t>>& streams,
                                         unsigned threads) {
    std::vector<CompressedEntry> entries(streams.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < streams.size(); i = next++) {
            entries[i].data = PalmDocEncode(streams[i]);
            entries[i].uncompressedLength = static_cast<uint32_t>(streams[i].size());
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, 32);
    std::vector<std::jthread> pool;
    // Counts from 1 because the calling thread works too; with one thread the pool stays empty.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    return entries;
}

struct ContainerPlan {
    uint16_t number = 0;
    std::vector<size_t> lessons;  // indexes into the lesson list, in order of day
    uint16_t firstDay = 0;
    uint16_t lastDay = 0;
    uint32_t entryArea = 4;  // terminator
};

// Compares each lesson with the last plan only, so lessons of one container must stand next to
// each other; a container met again later would get a second plan, whose block would replace the
// first. Lesson i must match entry i.
std::vector<ContainerPlan> PlanContainers(const std::vector<ArrangedLesson>& lessons,
                                          const std::vector<CompressedEntry>& entries) {
    std::vector<ContainerPlan> plans;
    for (size_t i = 0; i < lessons.size(); ++i) {
        const ContainerAddress address = AddressOfLesson(lessons[i].id);
        if (plans.empty() || plans.back().number != address.container) {
            plans.push_back({});
            plans.back().number = address.container;
            plans.back().firstDay = static_cast<uint16_t>(DayOfLesson(lessons[i].id));
        }
        ContainerPlan& plan = plans.back();
        plan.lessons.push_back(i);
        // Four bytes of record header per entry: compressed sizes of 100 and 200 give 4 + 104 +
        // 204 = 312.
        plan.entryArea += 4 + static_cast<uint32_t>(entries[i].data.size());
        const auto day = static_cast<uint16_t>(DayOfLesson(lessons[i].id));
        // Slot 31 is no calendar day, so a container with days 29 and 30 and slot 31 keeps 30 as
        // its last day.
        if (day != kSlot31) plan.lastDay = day;
    }
    return plans;
}

// Packs one schedule into `book`; false with book.error set when it cannot.
bool PackSchedule(const BookText& text, ScheduleKind kind, const PackOptions& options,
                  PackedBook& book, ScheduleArrangement& packed) {
    // Kept across rounds, so the cuts add up.
    std::vector<uint32_t> weights(PortionDays(kind).size(), kEqualWeight);
    for (int round = 0; round < std::max(1, options.balanceRounds); ++round) {
        const ScheduleArrangement arrangement = ArrangeSchedule(text, kind, weights);
        const std::vector<ArrangedLesson> lessons = ArrangedLessons(arrangement);
        std::vector<std::vector<uint8_t>> streams;
        for (const ArrangedLesson& lesson : lessons) {
            streams.push_back(
                BuildLesson(text, lesson.firstVerse, lesson.lastVerse, lesson.subtitle));
            if (streams.back().size() > kMaxLessonBytes) {
                book.error = "lesson " + Hex16(lesson.id) + " (" + lesson.subtitle + ") is " +
                             std::to_string(streams.back().size()) + " bytes, over the limit of " +
                             std::to_string(kMaxLessonBytes);
                return false;
            }
        }
        const std::vector<CompressedEntry> entries = CompressAll(streams, options.threads);
        const std::vector<ContainerPlan> plans = PlanContainers(lessons, entries);

        bool fits = true;
        for (const ContainerPlan& plan : plans) {
            if (plan.entryArea <= options.entryAreaLimit) continue;
            fits = false;
            // Provisional: a later round that fits clears it, and if the rounds run out it remains
            // as the reason for failure.
            book.error = "container " + std::to_string(plan.number) + " needs an entry area of " +
                         std::to_string(plan.entryArea) + " bytes, over the limit of " +
                         std::to_string(options.entryAreaLimit) + ", after " +
                         std::to_string(round + 1) + " division(s) of the " +
                         (kind == ScheduleKind::kLeap ? "leap" : "common") + " schedule";
            // Shrink the portions the container holds by the factor it is over
            // the limit, with a margin, and divide the schedule again.
            const uint64_t aim = uint64_t{options.entryAreaLimit} * 95 / 100;
            for (const size_t index : plan.lessons) {
                const ArrangedLesson& lesson = lessons[index];
                for (size_t p = 0; p < arrangement.days.size(); ++p) {
                    // A portion belongs to the lesson that contains its first verse; one covered
                    // by two lessons of the container is cut once for each.
                    if (arrangement.portionStarts[p] >= lesson.firstVerse &&
                        arrangement.portionStarts[p] < lesson.lastVerse) {
                        // The floor of 1 keeps weights positive, as DividePortions needs. With the
                        // default limit the aim is 62258, so a container of 70000 bytes takes a
                        // weight of 65536 down to 58287.
                        weights[p] = static_cast<uint32_t>(
                            std::max<uint64_t>(1, weights[p] * aim / plan.entryArea));
                    }
                }
            }
        }
        if (!fits) continue;

        // Reached only when every container fits, so blocks and totals of a rejected round never
        // enter the book.
        for (const ContainerPlan& plan : plans) {
            std::vector<CompressedEntry> held;
            for (const size_t index : plan.lessons) held.push_back(entries[index]);
            ContainerBlock block = WriteContainerFromCompressed(held, plan.firstDay, plan.lastDay);
            if (block.bytes.empty()) {
                book.error = "container " + std::to_string(plan.number) + ": " + block.error;
                return false;
            }
            if (plan.entryArea > book.largestEntryArea) {
                book.largestEntryArea = plan.entryArea;
                book.largestContainer = plan.number;
            }
            book.blocks[plan.number] = std::move(block.bytes);
        }
        for (size_t i = 0; i < streams.size(); ++i) {
            book.uncompressedBytes += streams[i].size();
            book.compressedBytes += entries[i].data.size();
        }
        book.error.clear();
        packed = arrangement;
        return true;
    }
    return false;
}

}  // namespace

PackedBook PackBook(const BookText& text, const PackOptions& options) {
    PackedBook book;
    // The leap schedule has more days, so this one test gives both schedules at least one verse
    // per portion.
    if (text.verses.size() < PortionDays(ScheduleKind::kLeap).size()) {
        book.error = "the book has " + std::to_string(text.verses.size()) +
                     " verses, fewer than the days of a schedule";
        return book;
    }
    ScheduleArrangement common;
    ScheduleArrangement leap;
    if (!PackSchedule(text, ScheduleKind::kCommon, options, book, common) ||
        !PackSchedule(text, ScheduleKind::kLeap, options, book, leap)) {
        book.blocks.clear();
        return book;
    }
    // The entries lead to the common schedule's lessons as packed (after any rebalancing).
    const std::vector<uint8_t> toc = BuildToc(text, common);
    ContainerBlock block = WriteContainer(std::span(&toc, 1), 1, 255);
    if (block.bytes.empty()) {
        book.error = "table of contents: " + block.error;
        book.blocks.clear();
        return book;
    }
    book.uncompressedBytes += toc.size();
    // The compressed length is read back from the finished block: the container header has to be
    // read first to reach the record, and all of it before the bytes are moved away.
    ByteReader reader(block.bytes);
    ReadContainerHeader(reader);
    book.compressedBytes += ReadRecordHeader(reader).compressedLength;  // the one entry's CL
    book.blocks[kTocBlock] = std::move(block.bytes);
    return book;
}

BlockImage MakeBlockImage(const std::map<uint16_t, std::vector<uint8_t>>& blocks) {
    BlockImage image;
    for (const auto& [number, bytes] : blocks) {
        // The padding is not counted in the block's size: blocks of 5 and 8 bytes get offsets 0
        // and 6, in a blob of 14.
        if (image.blob.size() % 2 != 0) image.blob.push_back(0);
        image.index += "{" + std::to_string(number) + ", " + std::to_string(image.blob.size()) +
                       ", " + std::to_string(bytes.size()) + "},\n";
        image.blob.insert(image.blob.end(), bytes.begin(), bytes.end());
    }
    return image;
}

}  // namespace kelvo
