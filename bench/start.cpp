// Start-up: the program and a minimal Qt Widgets window (bench_minimal_window) started
// the same way, one after the other, nine times each: the time from launch until the window
// is mapped and painted, and the resident memory then. Medians and their ratios are the
// counters. Runs on the platform the benchmark runs on (offscreen unless QT_QPA_PLATFORM
// says otherwise). The program starts as on a dealer's every day: its first start (which
// fits the window to its sheets and writes the settings) is made once, unmeasured.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Start {
    double ms = 0;
    double mb = 0;
};

long long Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts the program and waits for its probe; false when it did not report.
bool Run(const std::string& program, const fs::path& dir, Start* out)
{
    const fs::path probe = dir / "probe";
    fs::remove(probe);
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const long long before = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QV_START_PROBE", probe.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        if (getenv("QT_QPA_PLATFORM") == nullptr)
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(probe);
    long long painted = 0;
    long kb = 0;
    if (!(in >> painted >> kb))
        return false;
    out->ms = static_cast<double>(painted - before) / 1e6;
    out->mb = static_cast<double>(kb) / 1024.0;
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartProgramAndMinimalWindow(benchmark::State& state)
{
    const std::string bin = QV_BIN_DIR;
    const fs::path dir = fs::temp_directory_path() / ("qv_bench_start_" + std::to_string(getpid()));
    for (auto _ : state) {
        std::vector<double> ms[2], mb[2];
        const std::string programs[2] = {bin + "/bench_minimal_window", bin + "/quorvex"};
        fs::remove_all(dir);
        for (int k = 0; k < 2; ++k) {
            Start first;
            if (!Run(programs[k], dir, &first)) {
                state.SkipWithError(("no report from " + programs[k]).c_str());
                fs::remove_all(dir);
                return;
            }
        }
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 2; ++k) {
                Start s;
                if (!Run(programs[k], dir, &s)) {
                    state.SkipWithError(("no report from " + programs[k]).c_str());
                    fs::remove_all(dir);
                    return;
                }
                ms[k].push_back(s.ms);
                mb[k].push_back(s.mb);
            }
        fs::remove_all(dir);
        const double m0 = Median(ms[0]), m1 = Median(ms[1]);
        const double r0 = Median(mb[0]), r1 = Median(mb[1]);
        state.counters["minimal_ms"] = m0;
        state.counters["program_ms"] = m1;
        state.counters["time_ratio"] = m0 > 0 ? m1 / m0 : 0;
        state.counters["minimal_MB"] = r0;
        state.counters["program_MB"] = r1;
        state.counters["memory_ratio"] = r0 > 0 ? r1 / r0 : 0;
    }
}
BENCHMARK(BM_StartProgramAndMinimalWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
