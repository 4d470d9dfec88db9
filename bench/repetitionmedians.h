#pragma once

// What the benchmarks that print a table of medians share: each benchmark's repetitions are
// interleaved at random with the others' (a shared machine drifts), every repetition's CPU time
// per iteration is kept under a key, and the table reads the median of each key.

#include <benchmark/benchmark.h>

#include <algorithm>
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
