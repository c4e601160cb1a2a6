#include "game/storage/StorageTestSupport.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

constexpr const char* kWritten = R"({"Count":1,"Ratio":0.5,"FreshSave":false})";

class ASavableModelTest : public ::testing::Test {
protected:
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
    run.Step(120);
    EXPECT_EQ(Writes(), 1);
}

TEST_F(ASavableModelTest, BurstOfChangesMakesOneWriteASecondAfterTheLast) {
    for (int i = 0; i < 10; ++i) {
        run.Model()->Increment();
        run.Step(3);
    }
    // The last change came 3 frames ago.
    run.Step(56);
    EXPECT_EQ(Writes(), 0);
    run.Step();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored(), R"({"Count":10,"Ratio":0.5,"FreshSave":false})");
}

TEST_F(ASavableModelTest, WriteTakesTheRecordAsItIsWhenTheSecondIsUp) {
    run.Model()->Increment();
    run.Step(30);
    run.Storage()->Get<TestSave>()->Ratio = 0.75f;
    run.Step(30);
    EXPECT_EQ(Stored(), R"({"Count":1,"Ratio":0.75,"FreshSave":false})");
}

TEST_F(ASavableModelTest, WaitIsInGameTime) {
    engine::Time::SetTimeScale(0.5f);
    run.Model()->Increment();
    run.Step(119);
    EXPECT_EQ(Writes(), 0);
    run.Step();
    EXPECT_EQ(Writes(), 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(ASavableModelTest, SaveAllWritesAtOnceAndThePendingWriteStillFollows) {
    run.Model()->Increment();
    run.Step(10);
    run.Storage()->UpdateAll();
    run.Step();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored(), kWritten);
    run.Step(49);
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(Stored(), kWritten);
}

TEST_F(ASavableModelTest, ModelThatGoesTakesItsPendingWriteAlong) {
    run.Model()->Increment();
    run.context.reset();
    run.Step(120);
    EXPECT_EQ(Writes(), 0);
}
