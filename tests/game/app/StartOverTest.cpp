/*
 * Plays a short game, stops it, and checks that starting over keeps the whole save in a numbered
 * JSON backup and leaves only the player's settings in the store. The dump taken after the stop is
 * the reference: the backup must equal it, an import must bring it back, and a failed start over
 * must leave it unchanged. The game is stopped before each of these operations and started again
 * to see what the models then read.
 */
#include "game/app/SaveTools.h"
#include "game/model/PlayerSettings.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "support/GameTestWorld.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsExport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game::testing {
namespace {

using nlohmann::json;

// With exceptions off, a missing or malformed file parses to a discarded value, so the comparison
// with the expected JSON fails instead of the read throwing.
json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// A game played a little, its models gone as at the end of a run.
class StartOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Error) errors += line + "\n";
        });
        run.Get<StorageModel>()->Add(eStorageItem::Dollars, 250);
        run.Get<ProgressionModel>()->AddXp(40);
        run.Get<PlayerSettings>()->SetVolume(0.3f);
        // Changes are written together within a second.
        run.StepSeconds(1.5);
        // The dump comes after the wait and the stop, so it holds the changes already written to
        // the store.
        run.Stop();
        played = engine::DumpAll(*run.store);
    }
    // The sink holds a pointer to this fixture, so it must go before the fixture does.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::filesystem::path Backup(int n) const {
        return dir.path() / ("settings.db.before-start-over-" + std::to_string(n) + ".json");
    }

    testing_support::TempDir dir;
    GameTestWorld run;
    json played;
    std::string errors;
};

TEST_F(StartOverTest, TheWholeSaveIsKeptFirstAndOnlyThePlayersSettingsStay) {
    ASSERT_TRUE(played.contains("GameplayCore.ProgressionModelSave")) << played.dump();
    ASSERT_TRUE(played.contains("GameplayCore.StorageModelSave")) << played.dump();
    std::filesystem::path backup;
    std::string error;
    ASSERT_TRUE(SaveTools::StartOver(*run.store, dir.path(), backup, error)) << error;
    EXPECT_EQ(backup, Backup(1));
    EXPECT_EQ(ReadJson(Backup(1)), played);
    struct stat info {};
    ASSERT_EQ(::stat(Backup(1).c_str(), &info), 0);
    // Only the owner may read or write the backup.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const json settings = {{PlayerSettings::SoundKey, played[PlayerSettings::SoundKey]},
                           {PlayerSettings::VolumeKey, played[PlayerSettings::VolumeKey]},
                           {PlayerSettings::FrameRateKey, played[PlayerSettings::FrameRateKey]}};
    EXPECT_EQ(engine::DumpAll(*run.store), settings);
    // The cleared state must already be written through, with no change left waiting.
    EXPECT_FALSE(run.store->HasPendingChanges());

    // The fresh game starts as a new player's.
    run.Start();
    EXPECT_EQ(run.Get<StorageModel>()->Count(eStorageItem::Dollars), 0);
    EXPECT_EQ(run.Get<ProgressionModel>()->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(run.Get<PlayerSettings>()->Volume(), 0.3f);
    run.Step(2);
    run.Stop();

    // A second start over adds a backup and leaves the first as it was.
    ASSERT_TRUE(SaveTools::StartOver(*run.store, dir.path(), backup, error)) << error;
    // Number 1 is taken, so the next number is used and the first file is not overwritten.
    EXPECT_EQ(backup, Backup(2));
    EXPECT_EQ(ReadJson(Backup(1)), played);

    // The first game comes back through the import. This short game never
    // wrote two of the records, so the import is a partial one.
    SaveTools::ImportOptions options;
    options.BackupFolder = dir.path();
    options.Partial = true;
    ASSERT_EQ(SaveTools::Import(*run.store, Backup(1).string(), *run.options.configs, options), 0)
        << errors;
    const json restored = engine::DumpAll(*run.store);
    // Only the keys of the first save are compared, as the restored store may hold others.
    for (const auto& [key, value] : played.items()) EXPECT_EQ(restored[key], value) << key;
    run.Start();
    EXPECT_EQ(run.Get<StorageModel>()->Count(eStorageItem::Dollars), 250);
}

TEST_F(StartOverTest, ABackupThatCannotBeWrittenLeavesTheSaveUntouched) {
    std::filesystem::path backup;
    std::string error;
    // A backup folder that does not exist makes the write fail; no backup path is then given out
    // and the store must still equal the dump.
    EXPECT_FALSE(SaveTools::StartOver(*run.store, dir.path() / "missing", backup, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_TRUE(backup.empty());
    EXPECT_EQ(engine::DumpAll(*run.store), played);
}

}  // namespace
}  // namespace game::testing
