/*
 * Checks that the wallet and the facility records reach the disk together, although each is a
 * record of its own. The tests change both models, step the world frame by frame and read back
 * only what the store has committed, which is what a restart would find. Money that moves from one
 * record to the other must leave their committed sum unchanged in each frame; a sum that is off
 * means that one half was written without the other.
 */
#include "game/model/MapsModel.h"
#include "game/model/MapsModelSave.h"
#include "game/model/StorageModel.h"
#include "game/model/StorageModelSave.h"
#include "support/GameTestWorld.h"

#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// What a restart would read of the wallet and of the money facility.
struct CommittedMoney {
    double dollars = 0;
    double incomeStored = 0;
    double upgradeProgress = 0;
    int64_t processingsTotal = 0;
};

class ConsistentSavesTest : public ::testing::Test {
protected:
    std::shared_ptr<MapsModel> Maps() { return run.Get<MapsModel>(); }
    std::shared_ptr<StorageModel> Wallet() { return run.Get<StorageModel>(); }
    std::shared_ptr<FacilityData> Area() {
        return Maps()->GetFacilityData(eFacility::Homeless_Production_BeggarArea);
    }

    // Parses the committed text and not the live models. A record not yet committed leaves its
    // fields at 0, and a wallet without a "Dollars" entry also counts as 0.
    CommittedMoney Committed() const {
        CommittedMoney money;
        const engine::SettingsMap& committed = run.store->Committed();
        if (auto it = committed.find(StorageModelSave::Key); it != committed.end()) {
            const auto record = nlohmann::json::parse(std::get<std::string>(it->second));
            money.dollars = record["StorageItems"].value("Dollars", 0.0);
        }
        if (auto it = committed.find(MapsModelSave::Key); it != committed.end()) {
            const auto record = nlohmann::json::parse(std::get<std::string>(it->second));
            for (const auto& facility : record["Facilities"]) {
                // The facility is found by its stored type number, so the order of the list does
                // not matter.
                if (facility["Type"] != static_cast<int>(eFacility::Homeless_Production_BeggarArea))
                    continue;
                money.incomeStored = facility["IncomeStored"];
                money.upgradeProgress = facility["UpgradeProgress"];
                money.processingsTotal = facility["ProcessingsTotal"];
            }
        }
        return money;
    }

    GameTestWorld run;
};

}  // namespace

// Cycles end (a facility write) in other frames than the collections (a wallet
// and a facility write), so each record's own one-second wait would commit the
// wallet while the stack it was taken from is still on disk.
TEST_F(ConsistentSavesTest, CollectedMoneyIsNeverCommittedApartFromItsStack) {
    Area()->IncomeStored = 30;
    Area()->IncomePropsCount = 3;
    // One second lets the starting stack reach the disk, which gives the loop a known base of 30.
    run.Step(60);
    ASSERT_EQ(Committed().incomeStored, 30.0);
    // The frames fall before and after the cycle ends near 180 and 360, so that the two kinds of
    // write overlap in different ways.
    const std::set<int> collectAt{150, 200, 330, 400};
    int collections = 0;
    for (int frame = 1; frame <= 480; ++frame) {
        run.Step();
        const CommittedMoney money = Committed();
        // 30 dollars at the start plus 10 per finished cycle must be found either in the wallet or
        // on the stack. After the first collection, for example, 10 in the wallet and 20 on the
        // stack still make 30.
        ASSERT_EQ(money.dollars + money.incomeStored, 30 + 10.0 * money.processingsTotal)
            << "frame " << frame;
        Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea);
        if (collectAt.count(frame) && Area()->IncomePropsCount > 0) {
            // Takes one prop's share of the stack: at frame 150 that is a third of 30. Taking a
            // single prop leaves some for the later collections.
            Maps()->CollectFromFacility(eFacility::Homeless_Production_BeggarArea,
                                        Area()->IncomePropsCount, 1);
            ++collections;
        }
    }
    // Gives the last writes time to be committed before the live wallet is compared with the disk.
    run.Step(60);
    EXPECT_EQ(collections, 4);
    EXPECT_GE(Committed().processingsTotal, 2);
    EXPECT_EQ(Committed().dollars, Wallet()->Count(eStorageItem::Dollars));
    EXPECT_GT(Committed().dollars, 0.0);
}

struct PaymentCase {
    const char* name;
    int framesBetweenTicks;
};

class ConsistentSavesPaymentTest : public ConsistentSavesTest,
                                   public ::testing::WithParamInterface<PaymentCase> {};

// Payments that keep coming must not put the commit off again and again. Three payment rhythms are
// tried, from each frame to twice a second.
TEST_P(ConsistentSavesPaymentTest, LongPaymentIsCommittedEverySecondWithItsProgress) {
    Wallet()->Add(eStorageItem::Dollars, 1000);
    // Far above the 360 dollars that can be paid in 180 frames, so no level-up resets the progress
    // and breaks the sum.
    Area()->UpgradeRequired = 100000;
    run.Step(60);
    ASSERT_EQ(Committed().dollars, 1000.0);
    std::vector<int> changedAt;
    double lastCommitted = 1000;
    for (int frame = 1; frame <= 180; ++frame) {
        if (frame % GetParam().framesBetweenTicks == 0) {
            // As the upgrade zone pays: the wallet first, then the facility.
            Wallet()->Take(eStorageItem::Dollars, 2);
            Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 2);
        }
        run.Step();
        const CommittedMoney money = Committed();
        // What has left the wallet must show up as progress: after five payments the disk may hold
        // 990 and 10, or still an older matching pair, but not a mix.
        ASSERT_EQ(money.dollars + money.upgradeProgress, 1000.0) << "frame " << frame;
        if (money.dollars != lastCommitted) changedAt.push_back(frame);
        lastCommitted = money.dollars;
    }
    ASSERT_GE(changedAt.size(), 3u);
    int previous = 0;
    for (int frame : changedAt) {
        // No more than a second passes between commits, counted from the start of the loop for the
        // first one.
        EXPECT_LE(frame - previous, 60) << "commit at frame " << frame;
        previous = frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Payment, ConsistentSavesPaymentTest,
                         ::testing::Values(PaymentCase{"EveryFrame", 1},
                                           PaymentCase{"EveryTenth", 10},
                                           PaymentCase{"EveryHalfSecond", 30}),
                         [](const auto& info) { return std::string(info.param.name); });
