// The game's start-up and its save.
//
// LaunchToFirstMainMenuFrame: a fresh zimbarelle-headless process (Mesa's
// software rasterizer with LP_NUM_THREADS=2) from its start to its first
// drawn main-menu frame and exit, wall time. Target: 300 ms.
//
// SaveFullState: globals::save() of a state with every slot of every
// character worn and every garment painted: 415 keys and one flush to disk,
// wall time. Beside it, "oneSync_ms" is a flush of a single key to the same
// file (one transaction, one disk sync) and "beyondOneSync_ms" the save's
// mean minus that. Target: beyondOneSync_ms at most 2.
//
// IdleDressUpPeakMemory/N: a fresh zimbarelle-headless process that opens the
// dress-up scene and stays idle there for N seconds of game time (the girl's
// idle cycles running, no photo screen), its peak resident memory in MB as
// "maxRss_MB". The figure must not grow with N: 30, 60 and 120 s read alike.
//
// Files live in the benchmark's folder of the build tree (on disk, wherever
// it is started from) or in $ZB_BENCH_DIR.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path benchDir() {
    // The build tree, not wherever the benchmark is started from.
    const char* dir = std::getenv("ZB_BENCH_DIR");
    std::filesystem::path base = dir && *dir ? dir : ZB_BENCH_OUT;
    return base / "game-bench";
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// zimbarelle-headless playing `script` (written into `dir` by the caller),
// on Mesa's software rasterizer with two threads, its output in dir/out and
// a fresh data folder dir/data for every run.
class HeadlessRun {
public:
    HeadlessRun(const std::filesystem::path& dir, const std::filesystem::path& script)
        : headless_(ZB_HEADLESS), script_(script.string()), out_((dir / "out").string()),
          data_((dir / "data").string()) {
        setenv("LP_NUM_THREADS", "2", 1);
    }

    /// One run, its wall time from the start of the process to its end as
    /// the iteration's time; `usage`, when given, the process's resource
    /// use. False (the benchmark's error set) when it could not start or
    /// failed.
    bool timed(benchmark::State& state, rusage* usage = nullptr) {
        char* argv[] = {headless_.data(), const_cast<char*>("--script"),
                        script_.data(),   const_cast<char*>("--out"),
                        out_.data(),      const_cast<char*>("--data"),
                        data_.data(),     nullptr};
        std::filesystem::remove_all(data_);
        auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start zimbarelle-headless");
            return false;
        }
        int status = 0;
        wait4(pid, &status, 0, usage);
        state.SetIterationTime(seconds(Clock::now() - start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zimbarelle-headless failed");
            return false;
        }
        return true;
    }

private:
    std::string headless_, script_, out_, data_;
};

void LaunchToFirstMainMenuFrame(benchmark::State& state) {
    std::filesystem::path dir = benchDir() / "launch";
    std::filesystem::create_directories(dir);
    std::filesystem::path script = dir / "first-frame.script";
    std::ofstream(script) << "frames 1\nexpect scene == MainMenu\n";
    HeadlessRun run(dir, script);
    for (auto _ : state)
        if (!run.timed(state))
            break;
}
BENCHMARK(LaunchToFirstMainMenuFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void IdleDressUpPeakMemory(benchmark::State& state) {
    const auto idleSeconds = state.range(0);
    std::filesystem::path dir = benchDir() / ("idle-" + std::to_string(idleSeconds));
    std::filesystem::create_directories(dir);
    std::filesystem::path script = dir / "idle.script";
    std::ofstream(script) << "wait 1\ntap 690 930\nwait 1\ntap-item startGame:\nwait 3\n"
                             "tap-item Botton1Click:\nwait 3\n"
                             "expect scene == DressSelectViewScene\nwait "
                          << idleSeconds << "\n";
    HeadlessRun run(dir, script);
    double peakMB = 0;
    for (auto _ : state) {
        rusage usage{};
        if (!run.timed(state, &usage))
            break;
        // ru_maxrss is in kilobytes on Linux.
        peakMB = std::max(peakMB, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    state.counters["maxRss_MB"] = peakMB;
}
BENCHMARK(IdleDressUpPeakMemory)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void SaveFullState(benchmark::State& state) {
    std::filesystem::path dir = benchDir() / "save";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ze::FileUtils::shared().setWritablePath(dir.string());

    // Every slot worn (one record each), every garment painted.
    globals* g = globals::sharedGlobals();
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int id = 0; id < kMaxDresses; ++id) {
            g->paintedDress[c][id] = "garment_" + std::to_string(c * kMaxDresses + id) + "_big.png";
            g->iconDisplay[c][id] = id % 2 == 0;
        }
        for (int slot = 0; slot < kSlotCount; ++slot) {
            OwnedDress d = Dress::createOwned();
            d->initWithIdAndParent(slot);
            WornGarments(*g, c).occupy(std::move(d), 1 << slot);
        }
    }

    ze::SettingsStore& store = ze::SettingsStore::shared();
    double saveTotal = 0, syncTotal = 0;
    int round = 0;
    for (auto _ : state) {
        // Something changes between saves, as when the player played.
        g->paintedDress[0][0] = "round_" + std::to_string(++round) + "_big.png";
        auto start = Clock::now();
        g->save();
        double saved = seconds(Clock::now() - start);
        state.SetIterationTime(saved);
        saveTotal += saved;

        state.PauseTiming();
        store.setIntegerForKey("bench_one_key", round);
        auto syncStart = Clock::now();
        if (!store.flush())
            state.SkipWithError("flush failed");
        syncTotal += seconds(Clock::now() - syncStart);
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["oneSync_ms"] = syncTotal / n * 1000.0;
        state.counters["beyondOneSync_ms"] = (saveTotal - syncTotal) / n * 1000.0;
    }
    store.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveFullState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
