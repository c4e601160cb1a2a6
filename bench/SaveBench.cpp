#include "GameBenchMain.h"
#include "game/model/MapsModelSave.h"
#include "game/storage/LocalStorageService.h"

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The largest record of the game: the maps record on the Mansion, 13 facilities.
void FillMansion(game::MapsModelSave& save) {
    save.CurrentMap = game::eMap::Mansion;
    save.LoadedeMaps = {game::eMap::Beggar, game::eMap::Flats, game::eMap::Mansion};
    save.Facilities.clear();
    for (int i = 0; i < 13; ++i) {
        auto f = std::make_shared<game::FacilityData>();
        f->Type = static_cast<game::eFacility>(300 + i);
        f->FacilityLevel = 7 + i;
        f->UpgradeProgress = 1250.0 + i;
        f->UpgradeRequired = 48000.0;
        f->ProcessingsTotal = 1234567;
        f->ProcessingProgress = 0.25f * i;
        f->ProcessingRequired = 3.5f;
        f->IncomeStored = 987654.0;
        f->IncomePropsCount = 12;
        save.Facilities.push_back(f);
    }
}

// A SQLite store in a fresh directory under TMPDIR.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "uptown-save-bench-XXXXXX").string();
        _dir = ::mkdtemp(pattern.data());
        store = std::make_shared<engine::SqliteSettingsStore>();
        store->Open(_dir);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::shared_ptr<engine::SqliteSettingsStore> store;

private:
    std::filesystem::path _dir;
};

// What the debounced write does when its second is up: serialise the cached
// record and hand the text to the store (buffered until the frame ends).
void BM_DebouncedRecordWrite(benchmark::State& state) {
    BenchStore bench;
    game::LocalStorageService storage(bench.store);
    auto save = storage.Get<game::MapsModelSave>();
    FillMansion(*save);
    double serial = 0;
    for (auto _ : state) {
        save->Facilities[0]->UpgradeProgress = ++serial;  // a new text each time
        storage.Update<game::MapsModelSave>();
    }
    state.SetLabel(std::to_string(save->Serialize().size()) + " bytes");
    bench.store->CommitFrame();
}
BENCHMARK(BM_DebouncedRecordWrite);

// The end of a frame in which that record changed: its write plus one
// SQLite transaction.
void BM_EndOfFrameCommit(benchmark::State& state) {
    BenchStore bench;
    game::LocalStorageService storage(bench.store);
    auto save = storage.Get<game::MapsModelSave>();
    FillMansion(*save);
    double serial = 0;
    for (auto _ : state) {
        save->Facilities[0]->UpgradeProgress = ++serial;
        storage.Update<game::MapsModelSave>();
        bench.store->CommitFrame();
    }
}
BENCHMARK(BM_EndOfFrameCommit);

// The first Get of a run: parse and read the stored text.
void BM_RecordLoad(benchmark::State& state) {
    game::MapsModelSave save;
    FillMansion(save);
    auto store = std::make_shared<engine::MemorySettingsStore>();
    store->SetString(game::MapsModelSave::Key, save.Serialize());
    for (auto _ : state) {
        game::LocalStorageService storage(store);
        benchmark::DoNotOptimize(storage.Get<game::MapsModelSave>());
    }
}
BENCHMARK(BM_RecordLoad);

}  // namespace

UPTOWN_GAME_BENCHMARK_MAIN()
