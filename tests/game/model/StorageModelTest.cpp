/*
 * Checks the item store: how amounts are rounded and kept from going below zero, and how changes
 * are announced and saved. The rounding cases place a starting amount in the save record, change
 * it through the model and compare both the record and Count(). The remaining tests cover a
 * missing item and two changes that share one delayed write.
 */
#include "game/model/StorageModel.h"

#include "game/model/StorageModelSave.h"
#include "game/storage/LocalStorageService.h"
#include "support/GameTestWorld.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class StorageModelTest : public ::testing::Test {
protected:
    std::shared_ptr<StorageModel> Storage() { return run.Get<StorageModel>(); }
    GameTestWorld run;
};

struct RoundingCase {
    double start;
    bool add;
    double count;
    double stored;

    // Add_10_5_To_0, Take_50_From_30
    std::string Name() const {
        using testing_support::NumberName;
        return add ? "Add_" + NumberName(count) + "_To_" + NumberName(start)
                   : "Take_" + NumberName(count) + "_From_" + NumberName(start);
    }
};

// Combines the fixture with the parameter interface, so the cases use the same Storage() and run
// as the plain tests.
class StorageModelRoundingTest : public StorageModelTest,
                                 public ::testing::WithParamInterface<RoundingCase> {};

}  // namespace

TEST_P(StorageModelRoundingTest, AmountsStayWholeRoundedHalfToEven) {
    const RoundingCase c = GetParam();
    auto& save = *run.Get<LocalStorageService>()->Get<StorageModelSave>();
    save.StorageItems[eStorageItem::Dollars] = c.start;
    if (c.add) {
        Storage()->Add(eStorageItem::Dollars, c.count);
    } else {
        Storage()->Take(eStorageItem::Dollars, c.count);
    }
    EXPECT_EQ(save.StorageItems[eStorageItem::Dollars], c.stored);
    EXPECT_EQ(Storage()->Count(eStorageItem::Dollars), c.stored);
}

// Halves go to the even neighbour: 10.5 gives 10, 11.5 gives 12, and 30 - 12.5 = 17.5 gives 18.
// Taking 50 from 30 stops at 0, and taking -5 from 10 adds, giving 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageModelRoundingTest,
    ::testing::Values(RoundingCase{0, true, 10.5, 10}, RoundingCase{0, true, 11.5, 12},
                      RoundingCase{0, true, 2.5, 2}, RoundingCase{3, true, 0.4, 3},
                      RoundingCase{30, false, 50, 0}, RoundingCase{30, false, 12.5, 18},
                      RoundingCase{30, false, 29.5, 0}, RoundingCase{10, false, -5, 15}),
    [](const auto& info) { return info.param.Name(); });

TEST_F(StorageModelTest, AbsentItemCountsAsZeroAndIsAdded) {
    EXPECT_EQ(Storage()->Count(eStorageItem::Dollars), 0.0);
    // Asking for a count is not a pure read: it leaves an entry for the item in the record.
    EXPECT_EQ(run.Get<LocalStorageService>()->Get<StorageModelSave>()->StorageItems.count(
                  eStorageItem::Dollars),
              1u);
}

TEST_F(StorageModelTest, EveryChangeRaisesTheEventAndIsSavedOnce) {
    std::vector<eStorageItem> updates;
    Storage()->OnCurrencyUpdated.Add(this, [&](eStorageItem item) { updates.push_back(item); });
    Storage()->Add(eStorageItem::Dollars, 10);
    run.Step(30);
    // The second change, 30 frames after the first, must not restart the delay: 30 + 29 frames
    // store nothing and the 60th stores 10 - 4 = 6.
    Storage()->Take(eStorageItem::Dollars, 4);
    EXPECT_EQ(updates, (std::vector<eStorageItem>{eStorageItem::Dollars, eStorageItem::Dollars}));
    // Both land in the write a second after the first change.
    run.Step(29);
    EXPECT_EQ(run.Stored(StorageModelSave::Key), "");
    run.Step();
    EXPECT_EQ(run.Stored(StorageModelSave::Key),
              R"({"StorageItems":{"Dollars":6.0},"FreshSave":false})");
    EXPECT_FALSE(Storage()->HasPendingSave());
}
