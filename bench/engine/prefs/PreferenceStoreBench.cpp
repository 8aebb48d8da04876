/*
 * Times saving one preference and opening a store, both against a real temporary directory made
 * for each run. Stores live in an inner scope or in the loop body, so they are destroyed before
 * remove_all deletes the directory under them.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

std::filesystem::path MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, so it needs a writable, null-terminated copy;
    // if it fails, the result is an empty path.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::filesystem::path(name.data()) : std::filesystem::path();
}

// What the game's settings save costs: one changed value and a durable, atomic flush.
void SettingsSave(benchmark::State& state) {
    const auto directory = MakeDirectory();
    {
        Engine::PreferenceStore store(directory);
        bool on = false;
        for (auto _ : state) {
            // Flipping the flag makes each flush follow a changed value: true on the first pass,
            // false on the second.
            on = !on;
            store.Set("SettingConfig", on ? R"({"openMusic":true,"isFirstRun":false})"
                                          : R"({"openMusic":false,"isFirstRun":false})");
            benchmark::DoNotOptimize(store.Flush());
        }
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(SettingsSave)->Unit(benchmark::kMicrosecond);

// Opening the store at start-up.
void SettingsLoad(benchmark::State& state) {
    const auto directory = MakeDirectory();
    {
        Engine::PreferenceStore store(directory);
        store.Set("SettingConfig", R"({"openMusic":true,"isFirstRun":false})");
        // Flushed before the timed loop so that the stores opened there find the key on disk.
        store.Flush();
    }
    for (auto _ : state) {
        // The store dies at the end of each pass, so its destruction is timed along with the
        // opening and the lookup.
        Engine::PreferenceStore store(directory);
        benchmark::DoNotOptimize(store.Has("SettingConfig"));
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(SettingsLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
