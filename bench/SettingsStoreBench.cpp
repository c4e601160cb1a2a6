/*
 * Times how long a settings store takes to accept changed texts and commit them as one frame, with
 * one key and with five. Both benchmarks open a store in a new temporary directory, build 64
 * versions of their texts before the timed loop and then cycle through them. A failed last commit
 * marks the run as an error after the loop, and the size of the texts is reported beside the time.
 */
#include "engine/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A maps record with ten facilities: about 2 KB of JSON text.
// `serial` changes a number in it, so every frame has something to write.
std::string MapsRecord(int64_t serial) {
    nlohmann::json facilities = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) {
        facilities.push_back({{"Type", 300 + i},
                              {"FacilityLevel", 7},
                              {"UpgradeProgress", 1250.0 + static_cast<double>(serial)},
                              {"UpgradeRequired", 48000.0},
                              {"ProcessingsTotal", 1234567},
                              {"ProcessingProgress", 0.25},
                              {"ProcessingRequired", 3.5},
                              {"IncomeStored", 987654.0},
                              {"IncomePropsCount", 12}});
    }
    nlohmann::json record = {{"CurrentMap", 3},
                             {"LoadedeMaps", {1, 2, 3}},
                             {"Facilities", facilities},
                             {"FreshSave", false}};
    return record.dump();
}

// Five keys with their texts for one frame. The number goes into all five, so no key repeats its
// text from the frame before: with serial 5 the storage text holds "Dollars":5.0, with serial 6 it
// holds 6.0.
std::vector<std::pair<std::string, std::string>> FrameRecords(int64_t serial) {
    std::string s = std::to_string(serial);
    return {
        {"GameplayCore.MapsModelSave", MapsRecord(serial)},
        {"GameplayCore.StorageModelSave",
         R"({"StorageItems":{"Dollars":)" + s + R"(.0},"FreshSave":false})"},
        {"GameplayCore.ProgressionModelSave",
         R"({"CurrentPlayerXp":)" + s + R"(.5,"CurrentPlayerLevel":12,"FreshSave":false})"},
        {"GameplayCore.PlayerParametersModelSave",
         R"({"PlayerHappiness":)" + s +
             R"(.0,"PlayerHappinessRestoreCnt":4,"PlayerHunger":80.0,"PlayerHungerRestoreCnt":3,"FreshSave":false})"},
        {"GameplayCore.TutorialModelSave",
         R"({"CompletedSteps":[0,1,2,3,4,5,6,7],"FreshSave":false,"Serial":)" + s + "}"},
    };
}

// A store in a fresh directory under TMPDIR (point it at a disk to measure one).
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "uptown-store-bench-XXXXXX").string();
        // mkdtemp creates the directory and writes its final name over the six X characters, so it
        // needs the string's own writable buffer.
        _dir = ::mkdtemp(pattern.data());
        _store.Open(_dir);
    }
    // The store is closed before its directory is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~BenchStore() {
        _store.Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    engine::SqliteSettingsStore& Store() { return _store; }

private:
    std::filesystem::path _dir;
    engine::SqliteSettingsStore _store;
};

void BM_CommitFrameOneChangedKey(benchmark::State& state) {
    BenchStore bench;
    engine::SqliteSettingsStore& store = bench.Store();
    // Texts are made before timing; only the set and the commit are measured.
    std::vector<std::string> texts;
    for (int64_t i = 0; i < 64; ++i) texts.push_back(MapsRecord(i));
    size_t next = 0;
    for (auto _ : state) {
        store.SetString("GameplayCore.MapsModelSave", texts[next]);
        // After text 63 comes text 0, which still differs from the one just committed.
        next = (next + 1) % texts.size();
        store.CommitFrame();
    }
    if (!store.LastCommitSucceeded()) state.SkipWithError(store.LastCommitError().c_str());
    // The first text stands for all 64: the changing number runs from 1250.0 to 1313.0, so the
    // length stays the same.
    state.counters["bytes"] = static_cast<double>(texts[0].size());
}
BENCHMARK(BM_CommitFrameOneChangedKey)->Unit(benchmark::kMicrosecond);

// The argument: commits between refreshes of the newest backup (0: none).
void BM_CommitFrameFiveChangedKeys(benchmark::State& state) {
    BenchStore bench;
    engine::SqliteSettingsStore& store = bench.Store();
    // Set before the loop, so that the interval holds from the first measured commit.
    store.SetBackupRefreshCommits(static_cast<int>(state.range(0)));
    std::vector<std::vector<std::pair<std::string, std::string>>> frames;
    for (int64_t i = 0; i < 64; ++i) frames.push_back(FrameRecords(i));
    size_t next = 0;
    for (auto _ : state) {
        for (const auto& [key, text] : frames[next]) store.SetString(key, text);
        next = (next + 1) % frames.size();
        store.CommitFrame();
    }
    if (!store.LastCommitSucceeded()) state.SkipWithError(store.LastCommitError().c_str());
    size_t bytes = 0;
    // Frame 0 has a one-digit serial; frames from 10 on are four bytes longer, one for each text
    // outside the maps record.
    for (const auto& [key, text] : frames[0]) bytes += text.size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
// Runs without refreshes, with one at each commit and with one in 60 commits, so the cost of the
// backup shows as the difference between them.
BENCHMARK(BM_CommitFrameFiveChangedKeys)->Arg(0)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
