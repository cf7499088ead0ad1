// kelvo-cli as whole processes beside gzip: `kelvo-cli lesson`, `dates` and
// `times` against `gzip -dc` of one lesson's text, and `search` (for a word the
// book does not have, so that it reads every lesson and prints nothing) and
// `book check` against `gzip -dc` of the whole book's text, each started afresh
// for every run, in turn round by round with the others of its size so that a
// change in the machine's load falls on all alike (one first round warms the
// file cache and is not counted). Reports the median wall time of each and its ratio to its gzip: a
// command line that loads no Qt costs about what any small program costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 41;
constexpr const char* kLessonId = "0x0101";

struct Command {
    const char* name;
    std::vector<std::string> words;
    const char* yardstick = nullptr;  // the gzip run it is compared with; none for gzip's
    int status = 0;                   // the exit status of a run that went right
    std::vector<double> seconds = {};
};

// Runs the words as a process, its output to the file out (or /dev/null);
// the wall time in seconds, or a negative time when it did not end with the
// status expected.
double RunOnce(const std::vector<std::string>& words, const char* out = "/dev/null",
               int expected = 0) {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    const bool waited = started && waitpid(pid, &status, 0) == pid;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == expected ? seconds : -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::filesystem::path g_folder;
std::vector<Command> g_commands;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole book's text: every lesson of three years, which take in both
// schedules, each once, one after the other.
bool WriteWholeBook(const std::filesystem::path& whole) {
    const std::filesystem::path days = g_folder / "days.txt";
    if (RunOnce({KELVO_CLI_PATH, "dates", "2023-09-01", "2026-09-30"}, days.c_str()) < 0)
        return false;
    std::set<std::string> ids;
    std::istringstream lines(ReadAll(days));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        for (int i = 0; i < 6 && words >> word; ++i) {
        }
        if (!word.empty()) ids.insert(word);
    }
    std::ofstream out(whole, std::ios::binary);
    const std::filesystem::path one = g_folder / "one.txt";
    for (const std::string& id : ids) {
        if (RunOnce({KELVO_CLI_PATH, "lesson", "--id", id}, one.c_str()) < 0) return false;
        out << ReadAll(one);
    }
    return !ids.empty() && out.good();
}

bool Prepare() {
    char pattern[] = "/tmp/kelvo-cli-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    g_folder = pattern;
    const std::string text = (g_folder / "lesson.txt").string();
    const std::string packed = (g_folder / "lesson.txt.gz").string();
    const std::string whole = (g_folder / "book.txt").string();
    const std::string wholePacked = (g_folder / "book.txt.gz").string();
    if (RunOnce({KELVO_CLI_PATH, "lesson", "--id", kLessonId}, text.c_str()) < 0) return false;
    if (RunOnce({"gzip", "-9", "-c", text}, packed.c_str()) < 0) return false;
    if (!WriteWholeBook(whole)) return false;
    if (RunOnce({"gzip", "-9", "-c", whole}, wholePacked.c_str()) < 0) return false;
    constexpr const char* kLessonGzip = "gzip_-dc_of_the_lesson";
    constexpr const char* kBookGzip = "gzip_-dc_of_the_book";
    g_commands = {
        {.name = "kelvo-cli_lesson",
         .words = {KELVO_CLI_PATH, "lesson", "--id", kLessonId},
         .yardstick = kLessonGzip},
        {.name = "kelvo-cli_dates",
         .words = {KELVO_CLI_PATH, "dates", "2026-12-18", "2026-12-18"},
         .yardstick = kLessonGzip},
        {.name = "kelvo-cli_times",
         .words = {KELVO_CLI_PATH, "times", "2026-12-18", "2026-12-18", "--lat", "31.78", "--lon",
                   "35.22", "--tz", "Asia/Jerusalem"},
         .yardstick = kLessonGzip},
        {.name = kLessonGzip, .words = {"gzip", "-dc", packed}},
        // A word the book does not have: status 1, nothing found.
        {.name = "kelvo-cli_search",
         .words = {KELVO_CLI_PATH, "search", "zzqxj"},
         .yardstick = kBookGzip,
         .status = 1},
        {.name = "kelvo-cli_book_check",
         .words = {KELVO_CLI_PATH, "book", "check"},
         .yardstick = kBookGzip},
        {.name = kBookGzip, .words = {"gzip", "-dc", wholePacked}},
    };
    return true;
}

// The gzip run a command is measured beside: its yardstick, or gzip itself.
std::string_view GroupOf(const Command& command) {
    return command.yardstick ? command.yardstick : command.name;
}

void BM_CliProcessesBesideGzip(benchmark::State& state) {
    for (auto _ : state) {
        for (Command& command : g_commands) command.seconds.clear();
        // The commands of one lesson and those of the whole book take turns
        // apart: a program started right after tens of milliseconds of
        // decompression finds the caches cold and runs up to a third slower.
        for (const Command& yardstick : g_commands) {
            if (yardstick.yardstick) continue;
            for (int round = 0; round <= kRounds; ++round) {
                for (Command& command : g_commands) {
                    if (GroupOf(command) != yardstick.name) continue;
                    const double seconds = RunOnce(command.words, "/dev/null", command.status);
                    if (seconds < 0) {
                        state.SkipWithError((std::string(command.name) + " failed").c_str());
                        return;
                    }
                    if (round > 0) command.seconds.push_back(seconds);
                }
            }
        }
    }
    for (const Command& command : g_commands)
        state.counters[std::string(command.name) + "_ms"] = Median(command.seconds) * 1e3;
}
BENCHMARK(BM_CliProcessesBesideGzip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Prepare()) {
        std::fprintf(stderr, "cli_process_bench: cannot make the lesson's files\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Command& command : g_commands) {
        if (!command.yardstick) continue;
        const auto yardstick =
            std::find_if(g_commands.begin(), g_commands.end(), [&](const Command& other) {
                return other.name == std::string_view(command.yardstick);
            });
        const double figure = Median(command.seconds);
        const double gzip = Median(yardstick->seconds);
        std::printf("compare: %s %.2f ms | %s %.2f ms | %.2f\n", command.name, figure * 1e3,
                    yardstick->name, gzip * 1e3, gzip > 0 ? figure / gzip : 0.0);
    }
    std::filesystem::remove_all(g_folder);
    return 0;
}
