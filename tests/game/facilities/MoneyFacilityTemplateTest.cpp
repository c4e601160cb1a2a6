/*
 * Places the shipped money facility template with a single override and checks that its parts work
 * together. The fixture copies the repository's templates into the test's content folder, builds
 * the facility and looks up its three zones. The long test then follows the money through them: a
 * processing cycle earns it, the storage zone pays it into the wallet, and the upgrade zone spends
 * it on the next level.
 */
#include "FacilityTestWorld.h"

#include "engine/data/Templates.h"
#include "game/facilities/FacilityProcessingZone.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/FacilityStorageZone.h"
#include "game/facilities/FacilityUpgradeZone.h"
#include "game/render/UpgradeVfxSetup.h"
#include "game/ui/signs/UIFacilityUpgradeButton.h"
#include "game/ui/world/UIProcessingBar.h"

#include <filesystem>
#include <string>

namespace game::facilitytest {
namespace {

// The shipped facility template, placed as a map author places it: one
// template and its facility.
class MoneyFacilityTemplateTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        std::filesystem::copy(RepositoryAssets() / "Templates", run->content() / "Templates",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Templates read earlier may still be cached, so the cache is emptied after the copy and
        // before Build asks for the facility.
        engine::Templates::ClearCache();
        placed =
            Build(R"({"name": "Area", "template": "Facilities/MoneyFacility", "position": [0, 0, 0],
            "overrides": [{"path": "", "type": "FacilitySetup", "Facility": "Homeless_Production_BeggarArea"}]})");
        ASSERT_NE(placed, nullptr);
        processing = Find<FacilityProcessingZone>("ProcessingZone");
        storage = Find<FacilityStorageZone>("StorageZone");
        upgrade = Find<FacilityUpgradeZone>("UpgradeZone");
        ASSERT_TRUE(processing && storage && upgrade);
    }
    template <class T>
    T* Find(const std::string& path) {
        // Null covers both a wrong path and a missing component, so a change to the template's
        // layout shows up in the asserts of the caller.
        engine::Transform* t = placed->transform().Find(path);
        return t ? t->object().GetComponent<T>() : nullptr;
    }
    bool Visible(const std::string& piece) {
        // The piece has to exist in the template, since the lookup is not checked here.
        return placed->transform().Find("LevelPieces/" + piece)->object().activeSelf();
    }
    glm::vec3 At(const std::string& path) { return placed->transform().Find(path)->position(); }

    engine::Object* placed = nullptr;
    FacilityProcessingZone* processing = nullptr;
    FacilityStorageZone* storage = nullptr;
    FacilityUpgradeZone* upgrade = nullptr;
};

TEST_F(MoneyFacilityTemplateTest, OneFieldGivesEveryZoneAndSignItsFacility) {
    Step();
    // The list type is spelled out because the three pointers have different types and no common
    // one could be deduced.
    for (FacilityZone* zone : std::initializer_list<FacilityZone*>{processing, storage, upgrade}) {
        EXPECT_EQ(zone->FacilityZoneType(), Area);
    }
    auto* bar = Find<UIProcessingBar>("ProcessingZone/ProcessingBarAnchor/ProcessingBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BoundFacility(), FacilityOf(Area));
    auto* sign = Find<UIFacilityUpgradeButton>("UpgradeZone/UpgradeSignAnchor/UpgradeSign");
    ASSERT_NE(sign, nullptr);
    // The model's cap on props must equal the number of spots the renderer has laid out.
    EXPECT_EQ(sign->FacilityType(), Area);
    EXPECT_EQ(FacilityOf(Area)->Data().CapPropsCount,
              storage->MoneyRenderer()->TotalReservedSpots());
}

TEST_F(MoneyFacilityTemplateTest, TheFirstLevelsPieceStandsAtStart) {
    Step(30);
    EXPECT_TRUE(Visible("Level1"));
    EXPECT_FALSE(Visible("Level2"));
}

TEST_F(MoneyFacilityTemplateTest, ACycleEarnsMoneyThatIsCollectedAndPaidIntoTheNextLevel) {
    Unit* player = MakeUnit(eUnit::Player, {0, 0, 12});
    Step(2);
    Place(*player, At("ProcessingZone"));
    // 64 frames inside are enough for one cycle and too few for two, so exactly one prop is
    // waiting.
    Step(2 + 62);
    ASSERT_EQ(FacilityOf(Area)->IncomeProps(), 1);
    // The player steps out so that no further cycle adds to the prop; the wait lets it turn up in
    // the storage pile.
    Place(*player, {0, 0, 12});
    Step(60);
    EXPECT_EQ(storage->MoneyRenderer()->FilledCount(), 1);

    Place(*player, At("StorageZone"));
    Step(10);
    // The single prop was worth 30 dollars, and collecting it empties the facility's store.
    EXPECT_EQ(Dollars(), 30.0);
    EXPECT_EQ(FacilityOf(Area)->IncomeProps(), 0);

    // 30 + 970 makes exactly 1000, the price of level 2, so the wallet must be empty when the
    // level is reached.
    Get<StorageModel>()->Add(eStorageItem::Dollars, 970);
    Place(*player, At("UpgradeZone"));
    auto* vfx = Find<UpgradeVfxSetup>("LevelUpVfx");
    ASSERT_NE(vfx->WallMesh(), nullptr);
    int frames = 0;
    // Stops on the frame of the level-up, while the effect is still playing; 400 frames are the
    // limit if payment stalls.
    while (FacilityOf(Area)->Level() < 2 && frames < 400) {
        Step();
        ++frames;
    }
    ASSERT_EQ(FacilityOf(Area)->Level(), 2);
    EXPECT_EQ(Dollars(), 0.0);
    EXPECT_TRUE(vfx->IsPlaying());
    Step(40);
    // Level 2 adds to the first piece and does not replace it, so both stand after the animation
    // time.
    EXPECT_TRUE(Visible("Level1"));
    EXPECT_TRUE(Visible("Level2"));
}

}  // namespace
}  // namespace game::facilitytest
