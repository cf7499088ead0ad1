// Small books for the search tests: a few lessons by LessonId, packed into
// content blocks the way the built-in book is addressed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "calendar/lesson_id.h"
#include "content/block_source.h"
#include "content/container_writer.h"
#include "content/fetch_content.h"
#include "lesson_builder.h"

namespace kelvo {

constexpr LessonId Lesson(int month, int day, bool leap = false) {
    return static_cast<LessonId>((leap ? kLeapScheduleBit : 0) | (month << 8) | day);
}

// A lesson with one body record of the given text.
inline std::vector<uint8_t> TextLesson(const std::string& text) {
    return BuildLesson({{0x81, 0, text}});
}

// The lessons packed into content blocks, by block number. A container holds
// the entries from its first day up to the last given one; days in between
// that were not given get a lesson of one hyphen, which no test searches for.
inline std::map<uint16_t, std::vector<uint8_t>> CraftedBlocks(
    const std::map<LessonId, std::vector<uint8_t>>& lessons) {
    std::map<uint16_t, std::vector<std::vector<uint8_t>>> containers;
    for (const auto& [id, stream] : lessons) {
        const ContainerAddress address = AddressOfLesson(id);
        auto& entries = containers[address.container];
        if (entries.size() <= static_cast<size_t>(address.index)) {
            entries.resize(address.index + 1, TextLesson("-"));
        }
        entries[address.index] = stream;
    }
    std::map<uint16_t, std::vector<uint8_t>> blocks;
    for (const auto& [number, entries] : containers) {
        blocks[number] = WriteContainer(entries, 1, 1).bytes;
    }
    return blocks;
}

// The lessons given, and a lesson of one hyphen for every other lesson of both
// schedules: a book in which every lesson a day reads can be fetched.
inline std::map<LessonId, std::vector<uint8_t>> WholeSchedules(
    std::map<LessonId, std::vector<uint8_t>> lessons) {
    for (uint32_t id = 0; id < 0x2000; ++id) {
        if (IsScheduledLesson(id)) lessons.emplace(static_cast<LessonId>(id), TextLesson("-"));
    }
    return lessons;
}

inline MemoryBlockSource CraftedBook(const std::map<LessonId, std::vector<uint8_t>>& lessons) {
    MemoryBlockSource source;
    for (auto& [number, bytes] : CraftedBlocks(lessons)) source.SetBlock(number, std::move(bytes));
    return source;
}

// Counts the blocks asked for, to see how far a walk went.
class CountingSource final : public BlockSource {
  public:
    explicit CountingSource(const BlockSource& inner) : inner_(inner) {}
    std::optional<BlockBytes> FindBlock(uint16_t number) const override {
        ++lookups;
        return inner_.FindBlock(number);
    }
    mutable int32_t lookups = 0;

  private:
    const BlockSource& inner_;
};

}  // namespace kelvo
