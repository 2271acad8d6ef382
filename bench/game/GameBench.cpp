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

void LaunchToFirstMainMenuFrame(benchmark::State& state) {
    std::filesystem::path dir = benchDir() / "launch";
    std::filesystem::create_directories(dir);
    std::filesystem::path script = dir / "first-frame.script";
    std::ofstream(script) << "frames 1\nexpect scene == MainMenu\n";
    setenv("LP_NUM_THREADS", "2", 1);

    std::string headless = ZB_HEADLESS;
    std::string scriptArg = script.string();
    std::string out = (dir / "out").string();
    std::string data = (dir / "data").string();
    char* argv[] = {headless.data(),  const_cast<char*>("--script"),
                    scriptArg.data(), const_cast<char*>("--out"),
                    out.data(),       const_cast<char*>("--data"),
                    data.data(),      nullptr};
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start zimbarelle-headless");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(seconds(Clock::now() - start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zimbarelle-headless failed");
            break;
        }
    }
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
    setenv("LP_NUM_THREADS", "2", 1);

    std::string headless = ZB_HEADLESS;
    std::string scriptArg = script.string();
    std::string out = (dir / "out").string();
    std::string data = (dir / "data").string();
    char* argv[] = {headless.data(),  const_cast<char*>("--script"),
                    scriptArg.data(), const_cast<char*>("--out"),
                    out.data(),       const_cast<char*>("--data"),
                    data.data(),      nullptr};
    double peakMB = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start zimbarelle-headless");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(seconds(Clock::now() - start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zimbarelle-headless failed");
            break;
        }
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
