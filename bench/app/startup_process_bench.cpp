// Start-up as whole processes: the reader's probe (its real start-up path, ended
// after the first painted frame) beside a bare Qt main window probe, each started
// afresh for every repetition. Reports the median wall time and the peak resident
// memory of each, and their ratio and difference at the end.
//
// Every reader run gets a new empty settings folder and runtime folder, as a new
// user's first start would.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Sample {
    double seconds;
    double peakMiB;
};

struct Probe {
    const char* path;
    std::vector<Sample> samples;
};

Probe reader{KELVO_READER_PROBE, {}};
Probe bare{KELVO_BARE_PROBE, {}};

// Runs one probe to its end; false when it did not end with status 0.
bool RunOnce(const char* path, Sample& sample) {
    char pattern[] = "/tmp/kelvo-startup-XXXXXX";
    const char* home = mkdtemp(pattern);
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

void BM_Process(benchmark::State& state, Probe* probe) {
    for (auto _ : state) {
        Sample sample{};
        if (!RunOnce(probe->path, sample)) {
            state.SkipWithError("the probe did not end with status 0");
            return;
        }
        state.SetIterationTime(sample.seconds);
        state.counters["peak_MiB"] = sample.peakMiB;
        probe->samples.push_back(sample);
    }
}

BENCHMARK_CAPTURE(BM_Process, bare_main_window, &bare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Process, reader, &reader)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (reader.samples.empty() || bare.samples.empty()) return 0;
    double readerTime = 0, readerMemory = 0, bareTime = 0, bareMemory = 0;
    Summarise("bare main window", bare, bareTime, bareMemory);
    Summarise("reader", reader, readerTime, readerMemory);
    std::printf("start-up: reader %.2f ms vs bare %.2f ms, ratio %.2f; memory %+.1f MiB\n",
                readerTime * 1e3, bareTime * 1e3, readerTime / bareTime, readerMemory - bareMemory);
    return 0;
}
