#pragma once
// The start of every rendering benchmark program.

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace zbench {

/// Runs the benchmarks the command line names, as a benchmark program's
/// `main` does. Mesa's software rasterizer reads LP_NUM_THREADS when the
/// context is made; the targets are judged with two rasterizer threads, so
/// it is set to 2 unless the caller set it. `prepare`, when given, runs once
/// the command line is read, before the first benchmark. Returns the
/// program's status.
inline int runBenchmarks(int argc, char** argv, void (*prepare)() = nullptr) {
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zbench
