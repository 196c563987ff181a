// The profile store: reads come from memory, every write is a committed transaction.
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 200;

// A store in its own temp folder, removed afterwards.
struct TempStore {
    fs::path dir = fs::temp_directory_path() / ("tv-bench-settings-" + std::to_string(::getpid()));
    tv::SettingsStore store;
    std::vector<std::string> keys;

    TempStore() {
        tv::Log::SetEcho(false);
        fs::remove_all(dir);
        store.Open(dir / "profile.db");
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("Car" + std::to_string(i) + "_Unlocked");
            store.SetInt(keys.back(), i);
        }
    }
    ~TempStore() {
        store.Close();
        fs::remove_all(dir);
    }
};

void BM_GetInt(benchmark::State& state) {
    TempStore t;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store.GetInt(t.keys[i]));
        i = (i + 1) % t.keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetIntCommitted(benchmark::State& state) {
    TempStore t;
    int32_t value = kKeys;
    size_t i = 0;
    for (auto _ : state) {
        // A new value each time, so every call commits.
        if (!t.store.SetInt(t.keys[i], ++value)) state.SkipWithError("write failed");
        i = (i + 1) % t.keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
