/*
 * Checks how LocalStorageService turns stored text into shared record objects and back. Get reads
 * a record on first use and hands out the same object afterwards; Update and UpdateAll write
 * cached records to the store. Text that is missing or unreadable gives a fresh record with
 * constructor values, and only the unreadable case logs a warning. Tests seed a memory store
 * through WithStored, which also keeps it in the fixture so that the written text can be compared.
 */
#include "game/storage/StorageTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class LocalStorageServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Warnings and worse are gathered, so a test can demand silence as well as a message. The
        // sink captures this fixture and is removed in TearDown for that reason.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // Replaces the fixture's store, so checks on store after a second call look at the new one.
    std::shared_ptr<LocalStorageService> WithStored(engine::SettingsMap values) {
        store = std::make_shared<engine::MemorySettingsStore>(std::move(values));
        return std::make_shared<LocalStorageService>(store);
    }

    std::shared_ptr<engine::MemorySettingsStore> store;
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(LocalStorageServiceTest, MissingRecordIsFreshWithConstructorValues) {
    auto storage = WithStored({});
    auto save = storage->Get<TestSave>();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->FreshSave);
    EXPECT_EQ(save->Count, 0);
    EXPECT_EQ(save->Ratio, 0.5f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalStorageServiceTest, StoredRecordIsReadOnceAndShared) {
    auto storage =
        WithStored({{"GameplayCore.TestSave", std::string(R"({"Count":7,"FreshSave":false})")}});
    auto first = storage->Get<TestSave>();
    EXPECT_EQ(first->Count, 7);
    // The stored text has no Ratio, and a member that is absent keeps its constructor value.
    EXPECT_EQ(first->Ratio, 0.5f);
    EXPECT_FALSE(first->FreshSave);
    // The store changes behind the service's back. The cached record wins, so Count stays 7 and
    // the pointer stays the same.
    store->SetString("GameplayCore.TestSave", R"({"Count":99})");
    EXPECT_EQ(storage->Get<TestSave>(), first);
    EXPECT_EQ(storage->Get<TestSave>()->Count, 7);
}

struct CorruptCase {
    const char* name;
    engine::SettingValue stored;
};

class LocalStorageServiceCorruptTest : public LocalStorageServiceTest,
                                       public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(LocalStorageServiceCorruptTest, UnreadableRecordIsReplacedByAFreshOneAndLogged) {
    auto storage = WithStored({{"GameplayCore.TestSave", GetParam().stored},
                               {"GameplayCore.OtherSave", std::string(R"({"Total":12})")}});
    // The bad record must not affect its neighbour: OtherSave is still read from the same store
    // below, and the single warning names only the broken key.
    auto save = storage->Get<TestSave>();
    EXPECT_TRUE(save->FreshSave);
    EXPECT_EQ(save->Count, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("GameplayCore.TestSave"), std::string::npos) << warnings[0];
    EXPECT_EQ(storage->Get<OtherSave>()->Total, 12);
    // Get has already cached the fresh record, so this Update does write, and the unreadable value
    // is replaced.
    storage->Update<TestSave>();
    EXPECT_EQ(store->GetString("GameplayCore.TestSave"),
              R"({"Count":0,"Ratio":0.5,"FreshSave":false})");
}

// In HalfReadIsDropped, Count is valid and Ratio is not. The test wants Count 0 and not 7, so
// values read before the failure must not leak into the fresh record. NotAText stores an integer
// where text is expected.
INSTANTIATE_TEST_SUITE_P(
    Stored, LocalStorageServiceCorruptTest,
    ::testing::Values(CorruptCase{"Truncated", std::string(R"({"Count":7,"Rat)")},
                      CorruptCase{"WrongMemberType", std::string(R"({"Count":"seven"})")},
                      CorruptCase{"HalfReadIsDropped", std::string(R"({"Count":7,"Ratio":true})")},
                      CorruptCase{"JsonNull", std::string("null")},
                      CorruptCase{"NotAText", engine::SettingValue(int64_t{5})}),
    [](const auto& info) { return info.param.name; });

TEST_F(LocalStorageServiceTest, EmptyTextCountsAsMissing) {
    auto storage = WithStored({{"GameplayCore.TestSave", std::string()}});
    // An empty text is treated like a missing key, so it gives a fresh record and no warning.
    EXPECT_TRUE(storage->Get<TestSave>()->FreshSave);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalStorageServiceTest, UpdateOfARecordNotCachedOnlyLoadsIt) {
    auto storage = WithStored({{"GameplayCore.TestSave", std::string(R"({"Count":3})")}});
    // Nothing is cached yet, so the first Update only reads, and the short stored text stays as it
    // was. The second one finds the record and writes it in full, with Ratio and FreshSave added.
    storage->Update<TestSave>();
    EXPECT_EQ(store->GetString("GameplayCore.TestSave"), R"({"Count":3})");
    EXPECT_EQ(storage->Get<TestSave>()->Count, 3);
    storage->Update<TestSave>();
    EXPECT_EQ(store->GetString("GameplayCore.TestSave"),
              R"({"Count":3,"Ratio":0.5,"FreshSave":false})");
}

TEST_F(LocalStorageServiceTest, UpdateAllWritesEveryCachedRecord) {
    auto storage = WithStored({});
    storage->Get<TestSave>()->Count = 4;
    // Five thousand million does not fit in 32 bits, so this also shows that the total keeps its
    // 64-bit width in the text.
    storage->Get<OtherSave>()->Total = 5000000000;
    storage->UpdateAll();
    EXPECT_EQ(store->GetString("GameplayCore.TestSave"),
              R"({"Count":4,"Ratio":0.5,"FreshSave":false})");
    EXPECT_EQ(store->GetString("GameplayCore.OtherSave"),
              R"({"Total":5000000000,"FreshSave":false})");
    // Writing clears the flag on the cached object too, not just in the stored text.
    EXPECT_FALSE(storage->Get<TestSave>()->FreshSave);
}

TEST_F(LocalStorageServiceTest, RecordsSurviveARestartOfTheStore) {
    auto storage = WithStored({});
    storage->Get<TestSave>()->Count = 9;
    storage->Get<TestSave>()->Ratio = 0.25f;
    storage->UpdateAll();
    // Written values must be committed before Committed shows them. The new store is seeded from
    // that map alone, as after a restart.
    store->CommitFrame();
    auto restarted = WithStored(store->Committed());
    EXPECT_EQ(restarted->Get<TestSave>()->Count, 9);
    EXPECT_EQ(restarted->Get<TestSave>()->Ratio, 0.25f);
}
