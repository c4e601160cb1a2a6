/*
 * Checks how the in-memory settings store behaves when commits fail, recover or are cut off by a
 * restart. Set and delete calls change a pending state that reads see at once; CommitFrame or
 * Flush moves it to the committed state. SimulateCommitFailure stands in for a disk that refuses
 * writes.
 */
#include "engine/store/MemorySettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(MemorySettingsStoreTest, FailedCommitKeepsChangesLogsOnceAndRetries) {
    MemorySettingsStore store;
    store.SimulateCommitFailure("disk full");
    store_test::LogCapture log;

    store.SetString("GameplayCore.MapsModelSave", "v1");
    store.CommitFrame();
    store.SetString("GameplayCore.MapsModelSave", "v2");
    store.SetInt("consent_trigger", 1);
    // With the commit above, eleven attempts fail for one reason, yet a single log line is
    // expected; otherwise a full disk would log at each frame.
    for (int frame = 0; frame < 10; ++frame) store.CommitFrame();

    EXPECT_FALSE(store.LastCommitSucceeded());
    EXPECT_EQ(store.LastCommitError(), "disk full");
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.Committed().empty());
    // Reads give the pending value although nothing has been committed.
    EXPECT_EQ(store.GetString("GameplayCore.MapsModelSave"), "v2");
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].find("disk full"), std::string::npos);

    store.SimulateCommitFailure("");
    store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded());
    EXPECT_FALSE(store.HasPendingChanges());
    // Failed attempts are not counted, and the one success carries both keys, with v2 in place of
    // v1.
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(store.Committed(), (SettingsMap{{"GameplayCore.MapsModelSave", std::string("v2")},
                                              {"consent_trigger", int64_t{1}}}));
}

TEST(MemorySettingsStoreTest, NewFailureAfterRecoveryIsLoggedAgain) {
    MemorySettingsStore store;
    store_test::LogCapture log;
    // In a round the first failure is logged and the second is not; the success after them makes
    // the next failure news again. Two rounds give 2 lines.
    for (int round = 0; round < 2; ++round) {
        store.SimulateCommitFailure("read-only");
        store.SetInt("n", round);
        store.CommitFrame();
        store.CommitFrame();
        store.SimulateCommitFailure("");
        store.CommitFrame();
    }
    EXPECT_EQ(log.Lines().size(), 2u) << log.All();
}

TEST(MemorySettingsStoreTest, FailedFlushReportsFailure) {
    MemorySettingsStore store;
    store.SimulateCommitFailure("locked");
    store.SetFloat("ingame_time_s", 3.0);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.LastCommitSucceeded());
}

TEST(MemorySettingsStoreTest, RestartSeesOnlyCommittedValues) {
    MemorySettingsStore store;
    store.SetInt("committed", 1);
    store.CommitFrame();
    store.SetInt("pending", 2);
    store.DeleteKey("committed");

    // A store built from the committed map plays the part of a restart. Both the new key and the
    // deletion were still pending, so neither survives.
    MemorySettingsStore restarted(store.Committed());
    EXPECT_EQ(restarted.GetInt("committed"), 1);
    EXPECT_FALSE(restarted.HasKey("pending"));
    EXPECT_FALSE(restarted.HasPendingChanges());
}

}  // namespace
