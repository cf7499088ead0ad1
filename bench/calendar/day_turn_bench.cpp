// The turn rule against a plain local-time conversion. HebrewDayAt at a moment
// before the evening's turn computes two evenings (tonight's turn and last
// night's), each a solar noon and one descent of the sun; LocalDayOf is the
// zone lookup and a division. Both step the moment by a day and a little each
// round, so no result is reused.
#include <benchmark/benchmark.h>

#include "calendar/day_turn.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

constexpr GeoLocation kJerusalem{31.7833, 35.2167};
constexpr UnixSeconds kStart = 1774598400;  // 2026-03-27 08:00 UTC, before nightfall
constexpr UnixSeconds kStep = kSecondsPerDay + 61;

void BM_TurnRule(benchmark::State& state, DayStartRule rule) {
    const auto zone = LoadZone("Asia/Jerusalem");
    const DayStart start{rule, 0};
    UnixSeconds moment = kStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HebrewDayAt(moment, kJerusalem, start, *zone));
        moment += kStep;
    }
}
BENCHMARK_CAPTURE(BM_TurnRule, Nightfall, DayStartRule::Nightfall);
BENCHMARK_CAPTURE(BM_TurnRule, Midnight, DayStartRule::Midnight);

void BM_EveningTimes(benchmark::State& state) {
    const auto zone = LoadZone("Asia/Jerusalem");
    AbsoluteDay day = LocalDayOf(kStart, *zone);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EveningOf(day++, kJerusalem, *zone));
    }
}
BENCHMARK(BM_EveningTimes);

void BM_LocalDateConversion(benchmark::State& state) {
    const auto zone = LoadZone("Asia/Jerusalem");
    UnixSeconds moment = kStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalDayOf(moment, *zone));
        moment += kStep;
    }
}
BENCHMARK(BM_LocalDateConversion);

}  // namespace
}  // namespace kelvo
