// The settings store at the size of one game save: 415 keys.
//
// The database lives in the benchmark's build folder (on disk, not in
// memory) or in $ZB_BENCH_DIR, and is removed after each benchmark. Targets: a save (415 sets and
// one flush) within 5 ms, a load (415 reads) within 2 ms.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/data/SettingsStore.h"

namespace {

std::string benchFile() {
    const char* dir = std::getenv("ZB_BENCH_DIR");
    std::filesystem::path base = dir && *dir ? dir : ZB_BENCH_OUT;
    return (base / "settings-bench.sqlite").string();
}

void removeFile(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}

// The key mix of a save: 7 flags and counts, 4 masks, 160 texts, 160 flags, 84 ints.
std::vector<std::string> saveKeys() {
    std::vector<std::string> keys = {"isPrompt_1",      "girlDressDisplay",     "boyDressDisplay",
                                     "catDressDisplay", "princessDressDisplay", "CharacterCount",
                                     "MAX_DRESSES"};
    for (int c = 0; c < 4; ++c)
        keys.push_back("bodyMask" + std::to_string(c));
    for (int n = 0; n < 160; ++n)
        keys.push_back("paintedDress" + std::to_string(n));
    for (int n = 0; n < 160; ++n)
        keys.push_back("selectDressTool_IconDisplay" + std::to_string(n));
    for (int c = 0; c < 4; ++c)
        for (int slot = 0; slot < 21; ++slot)
            keys.push_back("takeOnDress" + std::to_string(c * 40 + slot));
    return keys;
}

void write(ze::SettingsStore& store, const std::vector<std::string>& keys, int round) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        if (key.rfind("paintedDress", 0) == 0)
            store.setStringForKey(key, round % 2 ? "qunzi_01_big.png" : "empty");
        else if (key.rfind("selectDressTool", 0) == 0 || key.find("Display") != std::string::npos)
            store.setBoolForKey(key, round % 2 != 0);
        else
            store.setIntegerForKey(key, round + static_cast<int>(i));
    }
}

// A fresh database at `path` holding `keys` as one save wrote them.
void saveOnce(const std::string& path, const std::vector<std::string>& keys) {
    removeFile(path);
    ze::SettingsStore store;
    store.open(path);
    write(store, keys, 1);
    (void)store.flush();
}

// Reads every key as an int, so that none of the reads can be left out.
void readAll(ze::SettingsStore& store, const std::vector<std::string>& keys) {
    int sum = 0;
    for (const auto& key : keys)
        sum += store.getIntegerForKey(key, -1);
    benchmark::DoNotOptimize(sum);
}

void SaveOf415KeysAndOneFlush(benchmark::State& state) {
    std::string path = benchFile();
    removeFile(path);
    auto keys = saveKeys();
    ze::SettingsStore store;
    store.open(path);
    int round = 0;
    for (auto _ : state) {
        write(store, keys, ++round);
        if (!store.flush())
            state.SkipWithError("flush failed");
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    store.close();
    removeFile(path);
}
BENCHMARK(SaveOf415KeysAndOneFlush)->Unit(benchmark::kMillisecond);

void LoadOf415Keys(benchmark::State& state) {
    std::string path = benchFile();
    auto keys = saveKeys();
    saveOnce(path, keys);
    ze::SettingsStore store;
    store.open(path);
    for (auto _ : state)
        readAll(store, keys);
    store.close();
    removeFile(path);
}
BENCHMARK(LoadOf415Keys)->Unit(benchmark::kMillisecond);

// Opening the file (which reads every value in) plus the 415 reads: the cost
// of a cold start's load.
void OpenAndLoadOf415Keys(benchmark::State& state) {
    std::string path = benchFile();
    auto keys = saveKeys();
    saveOnce(path, keys);
    for (auto _ : state) {
        ze::SettingsStore store;
        store.open(path);
        readAll(store, keys);
    }
    removeFile(path);
}
BENCHMARK(OpenAndLoadOf415Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
