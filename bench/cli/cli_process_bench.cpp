// kelvo-cli as whole processes beside gzip: `kelvo-cli lesson` and `kelvo-cli
// dates` against `gzip -dc` of the same lesson's text, each started afresh for
// every run, in turn round by round so that a change in the machine's load
// falls on all alike (one first round warms the file cache and is not
// counted). Reports the median wall time of each and the ratios to gzip: a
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
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 41;
constexpr const char* kLessonId = "0x0101";

struct Command {
    const char* name;
    std::vector<std::string> words;
    std::vector<double> seconds;
};

// Runs the words as a process, its output to the file out (or /dev/null);
// the wall time in seconds, or a negative time when it did not end with 0.
double RunOnce(const std::vector<std::string>& words, const char* out = "/dev/null") {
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
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::filesystem::path g_folder;
std::vector<Command> g_commands;

bool Prepare() {
    char pattern[] = "/tmp/kelvo-cli-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    g_folder = pattern;
    const std::string text = (g_folder / "lesson.txt").string();
    const std::string packed = (g_folder / "lesson.txt.gz").string();
    if (RunOnce({KELVO_CLI_PATH, "lesson", "--id", kLessonId}, text.c_str()) < 0) return false;
    if (RunOnce({"gzip", "-9", "-c", text}, packed.c_str()) < 0) return false;
    g_commands = {
        {"kelvo-cli_lesson", {KELVO_CLI_PATH, "lesson", "--id", kLessonId}, {}},
        {"kelvo-cli_dates", {KELVO_CLI_PATH, "dates", "2026-12-18", "2026-12-18"}, {}},
        {"gzip_-dc_of_the_lesson", {"gzip", "-dc", packed}, {}},
    };
    return true;
}

void BM_CliProcessesBesideGzip(benchmark::State& state) {
    for (auto _ : state) {
        for (Command& command : g_commands) command.seconds.clear();
        for (int round = 0; round <= kRounds; ++round) {
            for (Command& command : g_commands) {
                const double seconds = RunOnce(command.words);
                if (seconds < 0) {
                    state.SkipWithError((std::string(command.name) + " failed").c_str());
                    return;
                }
                if (round > 0) command.seconds.push_back(seconds);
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
    const double gzip = Median(g_commands.back().seconds);
    for (size_t i = 0; i + 1 < g_commands.size(); ++i) {
        const double figure = Median(g_commands[i].seconds);
        std::printf("compare: %s %.2f ms | %s %.2f ms | %.2f\n", g_commands[i].name, figure * 1e3,
                    g_commands.back().name, gzip * 1e3, gzip > 0 ? figure / gzip : 0.0);
    }
    std::filesystem::remove_all(g_folder);
    return 0;
}
