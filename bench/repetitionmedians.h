#pragma once

// What the benchmarks that print a table of medians share: each benchmark's repetitions are
// interleaved at random with the others' (a shared machine drifts), every repetition's CPU time
// per iteration is kept under a key, and the table reads the median of each key.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace furloom::bench {

inline std::map<std::string, std::vector<double>>& timings() {
    static std::map<std::string, std::vector<double>> seconds;
    return seconds;
}

// The thread's CPU time: on a shared machine the wall clock also counts the others' work.
inline double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs body once per iteration and keeps the repetition's CPU seconds per iteration under key.
template <typename Body> void timed(benchmark::State& state, const std::string& key, Body body) {
    const double start = cpuSeconds();
    for (auto _ : state)
        body();
    timings()[key].push_back((cpuSeconds() - start) / double(state.iterations()));
}

// The median seconds kept under key; 0 where nothing ran under it (filtered out).
inline double medianOf(const std::string& key) {
    const auto found = timings().find(key);
    if (found == timings().end() || found->second.empty())
        return 0.0;
    std::vector<double> values = found->second;
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A table under heading: each key's median in unit (1e6 for microseconds, named unitName) and
// its ratio to the first key's median. Keys that did not run (filtered out) are left out.
inline void printRatios(const char* heading, const std::vector<std::string>& keys, double unit,
                        const char* unitName) {
    const double reference = keys.empty() ? 0.0 : medianOf(keys.front());
    std::printf("\n%s\n%-36s %10s %10s\n", heading, "", unitName, "ratio");
    for (const std::string& key : keys) {
        const double median = medianOf(key);
        if (median == 0)
            continue;
        std::printf("%-36s %10.1f %9.2fx\n", key.c_str(), median * unit,
                    reference > 0 ? median / reference : 0.0);
    }
}

// Runs the registered benchmarks with their repetitions interleaved; false for an unknown
// argument.
inline bool runInterleaved(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

} // namespace furloom::bench
