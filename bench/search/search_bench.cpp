// The whole-schedule walk of Search Again for a word the book does not hold,
// beside plain decoding of the same lessons, on the built-in book; and Find
// All's list for its commonest word (with its date order, as the window shows
// it) beside the walk stepped hit by hit alone.
//
// Each iteration times the walk (fetch, search, release every lesson of the
// schedule) and the decoding alone (fetch and release the same lessons) one
// after the other, so both see the same machine; the counters give the time of
// each per walk and the ratio of the sums. The walk's extra cost is the search
// itself, which should stay within a fifth of the decoding.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "calendar/day_state.h"
#include "content/block_source.h"
#include "content/fetch_content.h"
#include "search/hit_list.h"
#include "search/search_walk.h"
#include "search_walk.h"

namespace kelvo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAbsentWord = "qzxv";

// The reader on 1 Nisan of a common (5770) or a leap (5771) year.
SearchPosition StartOfSchedule(bool leap) {
    SearchPosition position;
    position.hebrewDate = {1, 1, leap ? 5771 : 5770};
    position.lessonId = LessonOfHebrewDate(position.hebrewDate);
    return position;
}

void DecodeSchedule(const BlockSource& book, LessonId current) {
    for (LessonId id = NextWalkId(current); id != current; id = NextWalkId(id)) {
        const ContentBuffer lesson = FetchContent(book, id);
        benchmark::DoNotOptimize(lesson.bytes.get());
    }
}

void BM_WalkBesideDecode(benchmark::State& state) {
    const BlockSource& book = BuiltInBlocks();
    const bool leap = state.range(0) != 0;
    const MatchCase matchCase = state.range(1) != 0 ? MatchCase::Yes : MatchCase::No;
    const SearchPosition from = StartOfSchedule(leap);
    const SearchPattern pattern(kAbsentWord, matchCase);
    if (FindNextHit(book, pattern, from).place != HitPlace::None) {
        state.SkipWithError("the absent word is in the book");
        return;
    }
    double walkSeconds = 0;
    double decodeSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const SearchHit hit = FindNextHit(book, pattern, from);
        benchmark::DoNotOptimize(hit.place);
        const auto middle = Clock::now();
        DecodeSchedule(book, from.lessonId);
        const auto end = Clock::now();
        walkSeconds += std::chrono::duration<double>(middle - start).count();
        decodeSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["walk_us"] = walkSeconds / n * 1e6;
    state.counters["decode_us"] = decodeSeconds / n * 1e6;
    state.counters["ratio"] = walkSeconds / decodeSeconds;
}

BENCHMARK(BM_WalkBesideDecode)
    ->ArgNames({"leap", "match_case"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FindAllBesideStepping(benchmark::State& state) {
    const BlockSource& book = BuiltInBlocks();
    const ReaderOnTevet reader;
    const SearchPattern pattern("the", MatchCase::No);
    double listSeconds = 0;
    double stepSeconds = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const HitList list = FindAllHits(book, pattern, reader.position);
        const std::vector<uint32_t> byDate = HitsByDate(list);  // the order the window shows
        benchmark::DoNotOptimize(list.hits.data());
        benchmark::DoNotOptimize(byDate.data());
        const auto middle = Clock::now();
        const size_t stepped = StepEveryHit(book, pattern, reader.position);
        benchmark::DoNotOptimize(stepped);
        const auto end = Clock::now();
        hits = list.hits.size();
        if (stepped != hits) {
            state.SkipWithError("the list and the walk disagree");
            return;
        }
        listSeconds += std::chrono::duration<double>(middle - start).count();
        stepSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["list_ms"] = listSeconds / n * 1e3;
    state.counters["walk_ms"] = stepSeconds / n * 1e3;
    state.counters["ratio"] = listSeconds / stepSeconds;
}

BENCHMARK(BM_FindAllBesideStepping)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo

BENCHMARK_MAIN();
