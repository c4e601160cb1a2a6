/*
 * Holds the in-memory and the SQLite store to one set of expectations, so code tested against the
 * first can count on the same behaviour from the second. Each test runs once per entry in the
 * backend table, on a fresh store reached only through the shared base class. Covered are
 * defaults, typed reads, buffering until a commit, deletion, key order and when a commit counts.
 */
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace engine;

struct Backend {
    const char* name;
    std::function<std::unique_ptr<ABufferedSettingsStore>(const std::filesystem::path&)> make;
};

const Backend kBackends[] = {
    {"Memory",
     [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) {
         auto store = std::make_unique<SqliteSettingsStore>();
         // An ASSERT would not compile here, since it returns void and this lambda returns a
         // store.
         EXPECT_TRUE(store->Open(dir));
         return store;
     }},
};

class SettingsStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    // Declared before the store on purpose: the folder must exist when the store is made, and
    // members are destroyed in reverse, so the store closes before the folder goes.
    store_test::TempDir _dir;
    std::unique_ptr<ABufferedSettingsStore> _store = GetParam().make(_dir.Path());
};

TEST_P(SettingsStoreContract, MissingKeysGiveDefaults) {
    EXPECT_EQ(_store->GetString("missing"), "");
    EXPECT_EQ(_store->GetInt("missing"), 0);
    EXPECT_EQ(_store->GetFloat("missing"), 0.0);
    EXPECT_EQ(_store->GetString("missing", "x"), "x");
    EXPECT_EQ(_store->GetInt("missing", 7), 7);
    EXPECT_EQ(_store->GetFloat("missing", 1.5), 1.5);
    EXPECT_FALSE(_store->HasKey("missing"));
}

TEST_P(SettingsStoreContract, ReadsSeeSetValuesBeforeCommit) {
    _store->SetString("GameplayCore.MapsModelSave", R"({"CurrentMap":1})");
    _store->SetInt("consent_trigger", 1);
    _store->SetFloat("ingame_time_s", 12.5);
    EXPECT_TRUE(_store->HasPendingChanges());
    EXPECT_EQ(_store->GetString("GameplayCore.MapsModelSave"), R"({"CurrentMap":1})");
    EXPECT_EQ(_store->GetInt("consent_trigger"), 1);
    EXPECT_EQ(_store->GetFloat("ingame_time_s"), 12.5);
    _store->CommitFrame();
    EXPECT_FALSE(_store->HasPendingChanges());
    EXPECT_TRUE(_store->LastCommitSucceeded());
    EXPECT_EQ(_store->GetInt("consent_trigger"), 1);
}

TEST_P(SettingsStoreContract, GetterOfAnotherTypeGivesItsFallback) {
    _store->SetString("k", "12");
    // The text "12" is not parsed into a number; a type mismatch gives the fallback.
    EXPECT_EQ(_store->GetInt("k", -1), -1);
    EXPECT_EQ(_store->GetFloat("k", -1), -1);
    // Setting a key again may change its type. The integer then reads neither as a string nor,
    // without widening, as a float.
    _store->SetInt("k", 12);
    EXPECT_EQ(_store->GetString("k", "none"), "none");
    EXPECT_EQ(_store->GetFloat("k", -1), -1);
    EXPECT_EQ(_store->GetInt("k"), 12);
}

TEST_P(SettingsStoreContract, DeleteRemovesKey) {
    _store->SetInt("a", 1);
    _store->CommitFrame();
    _store->DeleteKey("a");
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_TRUE(_store->HasPendingChanges());
    // Deleting an unknown key is harmless and must not make the commit fail.
    _store->DeleteKey("never-set");
    _store->CommitFrame();
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_TRUE(_store->LastCommitSucceeded());
}

TEST_P(SettingsStoreContract, KeysAreSorted) {
    // Order is by byte value, so "B" (0x42) sorts before "a" (0x61), and the empty string is a
    // valid key that comes first.
    for (const char* key : {"b", "a", "B", "ab", ""}) _store->SetInt(key, 1);
    EXPECT_EQ(_store->Keys(), (std::vector<std::string>{"", "B", "a", "ab", "b"}));
}

TEST_P(SettingsStoreContract, UnchangedValuesNeedNoCommit) {
    _store->SetString("record", "{}");
    _store->SetFloat("zero", 0.0);
    _store->CommitFrame();
    int64_t commits = _store->CommitCount();
    _store->SetString("record", "{}");
    _store->SetFloat("zero", 0.0);
    EXPECT_FALSE(_store->HasPendingChanges());
    _store->CommitFrame();
    EXPECT_EQ(_store->CommitCount(), commits);
    // 0.0 == -0.0 is true in C++, so a store comparing with == would miss this change.
    _store->SetFloat("zero", -0.0);
    EXPECT_TRUE(_store->HasPendingChanges());
}

TEST_P(SettingsStoreContract, NoSuccessIsReportedBeforeACommit) {
    EXPECT_FALSE(_store->LastCommitSucceeded());
    // With nothing pending a flush succeeds without counting as a commit, so the last-commit flag
    // stays false.
    EXPECT_TRUE(_store->Flush());
    EXPECT_FALSE(_store->LastCommitSucceeded());
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
