// Start-up as whole processes: the reader's probe (its real start-up path, ended
// after the first painted frame) beside two yardsticks, a bare Qt main window
// and the same window drawing one line of text (whose extra cost is the font
// database's), each started afresh for every run. The three are started in
// turn, round by round, so that a change in the machine's load falls on all of
// them alike; one first round warms the file cache and is not counted. Reports
// the median wall time and the median peak resident memory of each, and the
// reader's ratios to both yardsticks.
//
// Every run gets a new empty settings folder and runtime folder, as a new
// user's first start would.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 21;

struct Sample {
    double seconds;
    double peakMiB;
};

struct Probe {
    const char* path;
    std::vector<Sample> samples;
};

Probe bare{KELVO_BARE_PROBE, {}};
Probe text{KELVO_TEXT_PROBE, {}};
Probe reader{KELVO_READER_PROBE, {}};

// Runs one probe to its end; false when it did not end with status 0.
bool RunOnce(const char* path, Sample& sample) {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvo-startup-XXXXXX";
    const char* home = mkdtemp(pattern.data());
    if (!home) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_CONFIG_HOME=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back(std::string("XDG_CONFIG_HOME=") + home + "/config");
    env.push_back(std::string("XDG_RUNTIME_DIR=") + home);
    if (!getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, envp.data()) != 0) return false;
    int status = 0;
    rusage usage{};
    const bool waited = wait4(pid, &status, 0, &usage) == pid;
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::filesystem::remove_all(home);
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartUpRounds(benchmark::State& state) {
    std::array<Probe*, 3> probes = {&bare, &text, &reader};
    for (auto _ : state) {
        for (int round = 0; round <= kRounds; ++round) {
            for (Probe* probe : probes) {
                Sample sample{};
                if (!RunOnce(probe->path, sample)) {
                    state.SkipWithError("a probe did not end with status 0");
                    return;
                }
                if (round > 0) probe->samples.push_back(sample);
            }
            // The order turns each round, so none is always first after another.
            std::rotate(probes.begin(), probes.begin() + 1, probes.end());
        }
    }
}
BENCHMARK(BM_StartUpRounds)->Unit(benchmark::kMillisecond)->Iterations(1);

void Summarise(const char* name, const Probe& probe, double& time, double& memory) {
    std::vector<double> times, peaks;
    for (const Sample& s : probe.samples) {
        times.push_back(s.seconds);
        peaks.push_back(s.peakMiB);
    }
    time = Median(times);
    memory = Median(peaks);
    std::printf("%-18s runs %2zu  median %7.2f ms  peak resident %6.1f MiB\n", name,
                probe.samples.size(), time * 1e3, memory);
}

void Compare(const char* name, double figure, const char* yardstick, double against,
             const char* unit) {
    std::printf("compare: %s %.2f %s | %s %.2f %s | %.2f\n", name, figure, unit, yardstick, against,
                unit, against > 0 ? figure / against : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (reader.samples.empty() || bare.samples.empty() || text.samples.empty()) return 0;
    double readerTime = 0, readerMemory = 0, bareTime = 0, bareMemory = 0, textTime = 0,
           textMemory = 0;
    Summarise("bare main window", bare, bareTime, bareMemory);
    Summarise("one line of text", text, textTime, textMemory);
    Summarise("reader", reader, readerTime, readerMemory);
    std::printf(
        "start-up: reader %.2f ms vs bare %.2f ms, ratio %.2f; vs one line of text "
        "%.2f ms, ratio %.2f; memory %+.1f MiB over bare, %+.1f MiB over text\n",
        readerTime * 1e3, bareTime * 1e3, readerTime / bareTime, textTime * 1e3,
        readerTime / textTime, readerMemory - bareMemory, readerMemory - textMemory);
    Compare("start-up_to_first_frame", readerTime * 1e3, "bare_main_window", bareTime * 1e3, "ms");
    Compare("start-up_to_first_frame", readerTime * 1e3, "window_with_one_line", textTime * 1e3,
            "ms");
    Compare("start-up_peak_resident", readerMemory, "bare_main_window", bareMemory, "MiB");
    Compare("start-up_peak_resident", readerMemory, "window_with_one_line", textMemory, "MiB");
    return 0;
}
