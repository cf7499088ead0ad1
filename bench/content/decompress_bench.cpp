// Decoding a generated lesson set: DecompressContentEntry beside zlib's inflate
// of the same texts (compressed at level 9) and a plain memcpy, plus the cost of
// encoding the set. Each benchmark reports bytes of lesson text per second; the
// decoders also report their compression ratio (text bytes per compressed byte).
// On a shared machine run with --benchmark_repetitions and compare the medians.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "content/fetch_content.h"
#include "content/palmdoc_encoder.h"
#include "lesson_generator.h"

namespace kelvo {
namespace {

struct LessonSet {
    std::vector<std::vector<uint8_t>> texts;
    std::vector<std::vector<uint8_t>> palmdoc;
    std::vector<std::vector<uint8_t>> deflated;
    size_t textBytes = 0;
    size_t palmdocBytes = 0;
    size_t deflatedBytes = 0;
};

// About 350 lessons of 2 to 40 KB, as in the shipped book.
const LessonSet& Lessons() {
    static const LessonSet set = [] {
        LessonSet s;
        s.texts = GenerateLessonSet(2024, 350, 2000, 40000);
        for (const auto& text : s.texts) {
            s.textBytes += text.size();
            s.palmdoc.push_back(PalmDocEncode(text));
            s.palmdocBytes += s.palmdoc.back().size();
            uLongf length = compressBound(text.size());
            std::vector<uint8_t> deflated(length);
            compress2(deflated.data(), &length, text.data(), text.size(), 9);
            deflated.resize(length);
            s.deflatedBytes += length;
            s.deflated.push_back(std::move(deflated));
        }
        return s;
    }();
    return set;
}

void Report(benchmark::State& state, size_t compressedBytes) {
    const LessonSet& s = Lessons();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.textBytes));
    state.counters["lessons"] = static_cast<double>(s.texts.size());
    state.counters["text_bytes"] = static_cast<double>(s.textBytes);
    if (compressedBytes) {
        state.counters["ratio"] =
            static_cast<double>(s.textBytes) / static_cast<double>(compressedBytes);
    }
}

void BM_DecompressContentEntry(benchmark::State& state) {
    const LessonSet& s = Lessons();
    for (auto _ : state) {
        for (size_t i = 0; i < s.texts.size(); ++i) {
            const ContentEntry entry{s.palmdoc[i].data(),
                                     static_cast<uint32_t>(s.palmdoc[i].size()),
                                     static_cast<uint32_t>(s.texts[i].size())};
            ContentBuffer out = DecompressContentEntry(&entry, nullptr);
            benchmark::DoNotOptimize(out.bytes.get());
        }
    }
    Report(state, s.palmdocBytes);
}
BENCHMARK(BM_DecompressContentEntry);

// zlib's one-call inflate into a new buffer per lesson, as a fetch would do.
void BM_ZlibInflate(benchmark::State& state) {
    const LessonSet& s = Lessons();
    for (auto _ : state) {
        for (size_t i = 0; i < s.texts.size(); ++i) {
            uLongf length = s.texts[i].size();
            std::unique_ptr<uint8_t[]> out(new uint8_t[length + 2]);
            if (uncompress(out.get(), &length, s.deflated[i].data(), s.deflated[i].size()) !=
                Z_OK) {
                state.SkipWithError("inflate failed");
                return;
            }
            benchmark::DoNotOptimize(out.get());
        }
    }
    Report(state, s.deflatedBytes);
}
BENCHMARK(BM_ZlibInflate);

void BM_Memcpy(benchmark::State& state) {
    const LessonSet& s = Lessons();
    for (auto _ : state) {
        for (const auto& text : s.texts) {
            std::unique_ptr<uint8_t[]> out(new uint8_t[text.size() + 2]);
            std::memcpy(out.get(), text.data(), text.size());
            benchmark::DoNotOptimize(out.get());
        }
    }
    Report(state, 0);
}
BENCHMARK(BM_Memcpy);

void BM_PalmDocEncode(benchmark::State& state) {
    const LessonSet& s = Lessons();
    for (auto _ : state) {
        for (const auto& text : s.texts) benchmark::DoNotOptimize(PalmDocEncode(text));
    }
    Report(state, s.palmdocBytes);
}
BENCHMARK(BM_PalmDocEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo

BENCHMARK_MAIN();
