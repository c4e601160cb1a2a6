/*
 * Checks when a change made through a savable model reaches the settings store. A model changes
 * the cached record and asks for a save; the write follows one second of game time later, which is
 * 60 steps of the test world. Later changes, even to another record, join the wait that is already
 * running, and it ends with one write for each changed record. Time is moved only by Step, so the
 * tests can name the exact frame, and a counting store tells rewrites of equal text apart from no
 * write.
 */
#include "game/storage/StorageTestSupport.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// The record after one Increment. FreshSave is false here because writing clears it, even for a
// record that was not in the store before.
constexpr const char* kWritten = R"({"Count":1,"Ratio":0.5,"FreshSave":false})";

class ASavableModelTest : public ::testing::Test {
protected:
    // A key that was not set has no entry in the map, and at() would throw for it, so the count is
    // checked first and the answer is 0.
    int Writes() const {
        return run.counting->Sets.count(std::string(TestSave::Key))
                   ? run.counting->Sets.at(std::string(TestSave::Key))
                   : 0;
    }
    std::string Stored() const { return run.store->GetString(TestSave::Key); }
    StorageTestWorld run;
};

}  // namespace

TEST_F(ASavableModelTest, ModelHoldsTheCachedRecordItself) {
    run.Model()->Increment();
    // The storage returns the same object the model changed, so the new count is visible before
    // anything is written.
    EXPECT_EQ(run.Storage()->Get<TestSave>()->Count, 1);
}

TEST_F(ASavableModelTest, ChangeIsWrittenSixtyFramesLater) {
    run.Model()->Increment();
    run.Step(59);
    EXPECT_EQ(Writes(), 0);
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(run.Model()->HasPendingSave());
    run.Step();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored(), kWritten);
    EXPECT_FALSE(run.Model()->HasPendingSave());
    // Two more seconds pass without another write: a save request is used up by its write and does
    // not repeat.
    run.Step(120);
    EXPECT_EQ(Writes(), 1);
}

TEST_F(ASavableModelTest, BurstWithinASecondMakesOneWriteASecondAfterItsFirstChange) {
    // Ten changes, three frames apart, take 30 frames. The 29 below bring the time since the first
    // change to 59, and the one after that to 60. If a change restarted the wait, the write would
    // come later.
    for (int i = 0; i < 10; ++i) {
        run.Model()->Increment();
        run.Step(3);
    }
    // The first change came 30 frames ago.
    run.Step(29);
    EXPECT_EQ(Writes(), 0);
    run.Step();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored(), R"({"Count":10,"Ratio":0.5,"FreshSave":false})");
    run.Step(120);
    EXPECT_EQ(Writes(), 1);
}

TEST_F(ASavableModelTest, RecordChangedEveryFrameIsWrittenEverySecond) {
    std::vector<int> writtenAt;
    for (int frame = 1; frame <= 180; ++frame) {
        run.Model()->Increment();
        run.Step();
        if (Writes() > static_cast<int>(writtenAt.size())) writtenAt.push_back(frame);
    }
    // The change in frame 61 opens the next wait, which ends in frame 120. A steady stream of
    // changes thus cannot hold the write back.
    EXPECT_EQ(writtenAt, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(run.store->Committed().at(std::string(TestSave::Key)),
              engine::SettingValue(R"({"Count":180,"Ratio":0.5,"FreshSave":false})"));
}

TEST_F(ASavableModelTest, WriteTakesTheRecordAsItIsWhenTheSecondIsUp) {
    run.Model()->Increment();
    run.Step(30);
    // This changes the record without asking for a save, yet it is stored, because the text is
    // made when the wait ends and not when it begins.
    run.Storage()->Get<TestSave>()->Ratio = 0.75f;
    run.Step(30);
    EXPECT_EQ(Stored(), R"({"Count":1,"Ratio":0.75,"FreshSave":false})");
}

TEST_F(ASavableModelTest, WaitIsInGameTime) {
    engine::Time::SetTimeScale(0.5f);
    run.Model()->Increment();
    // At half speed a frame counts for half: 119 frames are worth 59.5, and the 120th makes it 60.
    run.Step(119);
    EXPECT_EQ(Writes(), 0);
    run.Step();
    EXPECT_EQ(Writes(), 1);
    // The time scale is global, so it must go back to 1 for the tests that run afterwards.
    engine::Time::SetTimeScale(1);
}

TEST_F(ASavableModelTest, SaveAllWritesAtOnceAndThePendingWriteStillFollows) {
    run.Model()->Increment();
    run.Step(10);
    run.Storage()->UpdateAll();
    run.Step();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored(), kWritten);
    // 10 + 1 + 49 = 60 frames since the change, so the waiting write falls due here. It stores the
    // same text again, which only the counter can show.
    run.Step(49);
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(Stored(), kWritten);
}

TEST_F(ASavableModelTest, ModelThatGoesTakesItsPendingWriteAlong) {
    run.Model()->Increment();
    // Dropping the context releases the model before its wait is over. The store is held by the
    // fixture, so it can still be asked afterwards.
    run.context.reset();
    run.Step(120);
    EXPECT_EQ(Writes(), 0);
}

namespace {

struct SecondRecordCase {
    const char* name;
    int framesLater;  // from the first record's change to the second's
};

class ASavableModelSharedWriteTest : public ASavableModelTest,
                                     public ::testing::WithParamInterface<SecondRecordCase> {
protected:
    bool Committed(std::string_view key) const {
        return run.store->Committed().count(std::string(key)) > 0;
    }
};

}  // namespace

TEST_P(ASavableModelSharedWriteTest, RecordsChangedWithinTheSecondAreCommittedTogether) {
    run.Model()->Increment();
    run.Step(GetParam().framesLater);
    run.Other()->Add(-1);
    // The loop goes on from the frame of the second change, so frame counts from the first
    // record's change. Both records must turn up in frame 60, whatever the offset: with 59 the
    // second one waits a single frame.
    for (int frame = GetParam().framesLater + 1; frame <= 120; ++frame) {
        run.Step();
        ASSERT_EQ(Committed(TestSave::Key), Committed(OtherSave::Key)) << "frame " << frame;
        ASSERT_EQ(Committed(TestSave::Key), frame >= 60) << "frame " << frame;
    }
    EXPECT_EQ(run.store->Committed().at(std::string(OtherSave::Key)),
              engine::SettingValue(R"({"Total":-1,"FreshSave":false})"));
    EXPECT_FALSE(run.Model()->HasPendingSave());
    EXPECT_FALSE(run.Other()->HasPendingSave());
}

// The offsets cover both ends of the wait, 0 and 59, because a change after frame 60 belongs to
// the next write.
INSTANTIATE_TEST_SUITE_P(SecondRecord, ASavableModelSharedWriteTest,
                         ::testing::Values(SecondRecordCase{"SameFrame", 0},
                                           SecondRecordCase{"NextFrame", 1},
                                           SecondRecordCase{"HalfASecondLater", 30},
                                           SecondRecordCase{"LastFrameBeforeTheWrite", 59}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ASavableModelTest, RecordChangedAfterTheWriteWaitsForTheNextSecond) {
    run.Model()->Increment();
    run.Step(60);
    run.Other()->Add(4);
    EXPECT_TRUE(run.Other()->HasPendingSave());
    EXPECT_FALSE(run.Model()->HasPendingSave());
    run.Step(59);
    EXPECT_FALSE(run.store->HasKey(OtherSave::Key));
    run.Step();
    EXPECT_EQ(run.store->GetString(OtherSave::Key), R"({"Total":4,"FreshSave":false})");
    // The first record had no new change, so the second wait does not write it again.
    EXPECT_EQ(Writes(), 1);
}
