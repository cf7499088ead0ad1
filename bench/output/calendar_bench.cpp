// The schedule as an iCalendar file over a whole Hebrew year (5787, a leap year
// of 385 days): the calendar built in memory by the library, with the day
// starting at midnight and at sunset in Jerusalem (each day's sunset worked
// out), and `kelvo-cli ics` run as a process writing the year to a file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "content/block_source.h"
#include "output/lesson_calendar.h"
#include "platform/ics/libical_writer.h"

extern char** environ;

namespace kelvo {
namespace {

constexpr int32_t kYear = 5787;

AbsoluteDay FirstDay() {
    return AbsoluteFromHebrew(7, 1, kYear);
}
AbsoluteDay LastDay() {
    return AbsoluteFromHebrew(7, 1, kYear + 1) - 1;
}

void WholeYear(benchmark::State& state, DayStart start) {
    const FixedUtcOffset jerusalem(2 * 3600);
    LessonCalendarOptions options;
    options.start = start;
    options.location = GeoLocation{31.7683, 35.2137};
    options.zone = &jerusalem;
    const std::unique_ptr<IcsWriter> writer = MakeLibicalWriter();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        const auto result = WriteLessonCalendar(*writer, BuiltInBlocks(), FirstDay(), LastDay(),
                                                options, [&](std::string_view text) {
                                                    out.append(text);
                                                    return true;
                                                });
        if (!result.complete) state.SkipWithError("the export did not complete");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["days"] = LastDay() - FirstDay() + 1;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_CalendarYearMidnight(benchmark::State& state) {
    WholeYear(state, DayStart{});
}
BENCHMARK(BM_CalendarYearMidnight)->Unit(benchmark::kMillisecond);

void BM_CalendarYearSunset(benchmark::State& state) {
    WholeYear(state, DayStart{DayStartRule::Sunset, 0});
}
BENCHMARK(BM_CalendarYearSunset)->Unit(benchmark::kMillisecond);

// The whole command: start, the year written to a file beside it, exit.
void BM_CliIcsYear(benchmark::State& state) {
    char folder[] = "/tmp/kelvo-ics-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = std::string(folder) + "/year.ics";
    std::vector<std::string> words = {KELVO_CLI_PATH,         "ics",      IsoDateText(FirstDay()),
                                      IsoDateText(LastDay()), "--output", file};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("kelvo-cli could not be started");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kelvo-cli ics failed");
            break;
        }
    }
    ::unlink(file.c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_CliIcsYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo

BENCHMARK_MAIN();
