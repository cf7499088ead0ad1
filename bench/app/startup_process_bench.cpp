// Start-up as whole processes: the reader's probe (its real start-up path, ended
// after the first painted frame) beside three yardsticks, a bare Qt main window,
// the same window drawing one line of text (whose extra cost is the font
// database's), and the least a Qt reader can be (a File menu and a word-wrapped
// paragraph in a label), each started afresh for every run. They are started in
// turn, round by round, so that a change in the machine's load falls on all of
// them alike; one first round warms the file cache and is not counted. Reports
// for each the medians of the wall time to the window's map (its first expose)
// and to the first finished frame, of the processor time and of the peak
// resident memory, and the reader's ratios to the yardsticks. Under a real X
// server (tools/run-benchmarks.sh starts Xvfb when it is installed) these are
// the figures a user waits for; on the offscreen platform only relative ones.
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
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 21;

struct Sample {
    double seconds;        // exec to the process's end, right after its first frame
    double mappedSeconds;  // exec to the window's first expose
    double cpuSeconds;     // user and system processor time
    double peakMiB;
};

struct Probe {
    const char* path;
    std::vector<Sample> samples;
};

Probe bare{KELVO_BARE_PROBE, {}};
Probe text{KELVO_TEXT_PROBE, {}};
Probe minimal{KELVO_MINIMAL_PROBE, {}};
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
    const std::string marks = std::string(home) + "/marks";
    env.push_back("KELVO_PROBE_MARKS=" + marks);
    if (!getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), nullptr};

    timespec begun{};
    clock_gettime(CLOCK_MONOTONIC, &begun);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, envp.data()) != 0) return false;
    int status = 0;
    rusage usage{};
    const bool waited = wait4(pid, &status, 0, &usage) == pid;
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    sample.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    sample.mappedSeconds = 0;
    long long mapped = 0;
    if (FILE* file = std::fopen(marks.c_str(), "r")) {
        if (std::fscanf(file, "mapped %lld", &mapped) == 1) {
            const long long from =
                static_cast<long long>(begun.tv_sec) * 1000000000LL + begun.tv_nsec;
            sample.mappedSeconds = static_cast<double>(mapped - from) / 1e9;
        }
        std::fclose(file);
    }
    std::filesystem::remove_all(home);
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartUpRounds(benchmark::State& state) {
    std::array<Probe*, 4> probes = {&bare, &text, &minimal, &reader};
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

struct Medians {
    double time = 0, mapped = 0, cpu = 0, memory = 0;
};

Medians Summarise(const char* name, const Probe& probe) {
    std::vector<double> times, mapped, cpu, peaks;
    for (const Sample& s : probe.samples) {
        times.push_back(s.seconds);
        mapped.push_back(s.mappedSeconds);
        cpu.push_back(s.cpuSeconds);
        peaks.push_back(s.peakMiB);
    }
    const Medians m{Median(times), Median(mapped), Median(cpu), Median(peaks)};
    std::printf(
        "%-18s runs %2zu  median: mapped %7.2f ms  first frame %7.2f ms  processor %7.2f ms  "
        "peak resident %6.1f MiB\n",
        name, probe.samples.size(), m.mapped * 1e3, m.time * 1e3, m.cpu * 1e3, m.memory);
    return m;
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
    if (reader.samples.empty() || bare.samples.empty() || text.samples.empty() ||
        minimal.samples.empty())
        return 0;
    const Medians b = Summarise("bare main window", bare);
    const Medians t = Summarise("one line of text", text);
    const Medians q = Summarise("minimal Qt reader", minimal);
    const Medians r = Summarise("reader", reader);
    std::printf(
        "start-up against the minimal Qt reader: mapped %.2fx, first frame %.2fx, processor "
        "%.2fx, peak memory %+.1f MiB\n",
        r.mapped / q.mapped, r.time / q.time, r.cpu / q.cpu, r.memory - q.memory);
    Compare("start-up_to_map", r.mapped * 1e3, "minimal_Qt_reader", q.mapped * 1e3, "ms");
    Compare("start-up_to_first_frame", r.time * 1e3, "minimal_Qt_reader", q.time * 1e3, "ms");
    Compare("start-up_processor_time", r.cpu * 1e3, "minimal_Qt_reader", q.cpu * 1e3, "ms");
    Compare("start-up_peak_resident", r.memory, "minimal_Qt_reader", q.memory, "MiB");
    Compare("start-up_to_first_frame", r.time * 1e3, "bare_main_window", b.time * 1e3, "ms");
    Compare("start-up_to_first_frame", r.time * 1e3, "window_with_one_line", t.time * 1e3, "ms");
    Compare("start-up_peak_resident", r.memory, "bare_main_window", b.memory, "MiB");
    Compare("start-up_peak_resident", r.memory, "window_with_one_line", t.memory, "MiB");
    return 0;
}
