// FetchContent over every entry of the built-in book, beside zlib inflating the
// same lessons compressed at level 9, and the two compression ratios.
//
// Each benchmark times every single fetch (or inflate) and reports the median
// per entry and the throughput in decompressed bytes. The ratios are compressed
// bytes over decompressed bytes, summed over all entries.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "book/schedule.h"
#include "calendar/day_state.h"
#include "content/block_source.h"
#include "content/fetch_content.h"

namespace kelvo {
namespace {

struct Entry {
    uint32_t id = 0;
    std::vector<uint8_t> plain;  // the decompressed lesson
    std::vector<uint8_t> zlib;   // the same at zlib level 9
};

// The totals grow together, one step per kept entry, so both ratios cover the same lessons.
struct Book {
    std::vector<Entry> entries;
    uint64_t plainBytes = 0;
    uint64_t palmDocBytes = 0;
    uint64_t zlibBytes = 0;
};

// CL of an entry, read from its container.
uint32_t CompressedLength(uint32_t id) {
    const ContainerAddress address = AddressOfLesson(id);
    // FindBlock's result is dereferenced directly, so the id must have a container; TheBook asks
    // only after FetchContent has returned a buffer for it.
    const BlockBytes block = *BuiltInBlocks().FindBlock(address.container);
    // Entries start at offset 6, each with a four-byte header whose first two bytes are CL, high
    // byte first. The loop hops over the entries before this one: a first entry with CL 0x0123
    // (291) puts the second at 6 + 4 + 291 = 301.
    size_t at = 6;
    for (int32_t i = 0; i < address.index; ++i) at += 4 + ((block[at] << 8) | block[at + 1]);
    return (uint32_t{block[at]} << 8) | block[at + 1];
}

// Built once, on the first call, then shared, so both decoders work on identical lessons.
const Book& TheBook() {
    static const Book book = [] {
        Book b;
        std::vector<uint32_t> ids{kTocId};
        for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
            for (const ScheduledLesson& lesson : ScheduledLessons(kind)) ids.push_back(lesson.id);
        }
        for (const uint32_t id : ids) {
            const ContentBuffer buffer = FetchContent(BuiltInBlocks(), id);
            // An id that yields no content is left out of the entries and the totals alike.
            if (!buffer) continue;
            Entry entry{id, {buffer.bytes.get(), buffer.bytes.get() + buffer.size}, {}};
            // compress2 takes size as the room available and overwrites it with the bytes written,
            // so the vector starts at the worst case and is trimmed afterwards.
            uLongf size = compressBound(buffer.size);
            entry.zlib.resize(size);
            compress2(entry.zlib.data(), &size, entry.plain.data(), entry.plain.size(), 9);
            entry.zlib.resize(size);
            b.plainBytes += entry.plain.size();
            b.palmDocBytes += CompressedLength(id);
            b.zlibBytes += entry.zlib.size();
            b.entries.push_back(std::move(entry));
        }
        return b;
    }();
    return book;
}

// Samples from all iterations go into one vector, so the median is over iterations times entries.
// The push_back falls outside each sample but inside the loop time that the throughput is based
// on.
template <typename Decode>
void TimeEveryEntry(benchmark::State& state, Decode decode) {
    const Book& book = TheBook();
    std::vector<double> nanoseconds;
    for (auto _ : state) {
        for (const Entry& entry : book.entries) {
            const auto start = std::chrono::steady_clock::now();
            decode(entry);
            nanoseconds.push_back(
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    // Only the middle value has to be in place, so no full sort is needed. With an even count it
    // is the upper of the middle two: of 4 samples, index 2.
    std::nth_element(nanoseconds.begin(), nanoseconds.begin() + nanoseconds.size() / 2,
                     nanoseconds.end());
    state.counters["entries"] = static_cast<double>(book.entries.size());
    state.counters["median_us_per_entry"] = nanoseconds[nanoseconds.size() / 2] / 1000;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.plainBytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * book.entries.size()));
}

void BM_FetchContentAllEntries(benchmark::State& state) {
    TimeEveryEntry(state, [](const Entry& entry) {
        // The buffer dies with the lambda, so each sample includes its release.
        ContentBuffer buffer = FetchContent(BuiltInBlocks(), entry.id);
        benchmark::DoNotOptimize(buffer.bytes.get());
    });
    const Book& book = TheBook();
    state.counters["palmdoc_ratio"] = static_cast<double>(book.palmDocBytes) / book.plainBytes;
}
BENCHMARK(BM_FetchContentAllEntries)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateAllEntries(benchmark::State& state) {
    // One output buffer serves every inflate, so these samples hold no allocation for the output.
    std::vector<uint8_t> out(0x10000);
    TimeEveryEntry(state, [&](const Entry& entry) {
        // uncompress overwrites size with the inflated length, so it is set back to the full
        // capacity for each entry.
        uLongf size = out.size();
        uncompress(out.data(), &size, entry.zlib.data(), entry.zlib.size());
        benchmark::DoNotOptimize(out.data());
    });
    const Book& book = TheBook();
    state.counters["zlib9_ratio"] = static_cast<double>(book.zlibBytes) / book.plainBytes;
}
BENCHMARK(BM_ZlibInflateAllEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Building the book here keeps the level 9 compression out of the timings.
    const kelvo::Book& book = kelvo::TheBook();
    std::printf(
        "built-in book: %zu entries, %llu bytes; PalmDOC %llu bytes (%.1f %%), zlib -9 %llu bytes "
        "(%.1f %%)\n",
        book.entries.size(), static_cast<unsigned long long>(book.plainBytes),
        static_cast<unsigned long long>(book.palmDocBytes),
        100.0 * book.palmDocBytes / book.plainBytes,
        static_cast<unsigned long long>(book.zlibBytes), 100.0 * book.zlibBytes / book.plainBytes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
