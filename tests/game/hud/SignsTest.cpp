/*
 * Checks the signs that stand on a map: the upgrade sign with its price and bar, and the lock
 * signs for a facility, a zone and the next map. Signs are made from the repository's UI
 * templates, either directly or as placed scene data with overrides, and then react to the maps
 * model, the progression model or a unit entering their zone. Tests change a model or move a unit,
 * step the world where an animation or physics has to run, and read the labels, scales and
 * colliders. A shared base fixture counts the new-map button signals, which is how the lock signs
 * report the player.
 */
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/ui/signs/UIFacilityNewMapButton.h"
#include "game/ui/signs/UIFacilityNewZoneButton.h"
#include "game/ui/signs/UIFacilityUnlockButton.h"
#include "game/ui/signs/UIFacilityUpgradeButton.h"
#include "game/units/DynamicWall.h"
#include "game/units/Unit.h"
#include "game/utils/TextFormatterExtensions.h"
#include "game/utils/UIProgressBar.h"

#include "engine/data/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CanvasGroup.h"

#include "HudTestSupport.h"

#include <cmath>

namespace game::testing {
namespace {

using nlohmann::json;
constexpr eFacility AREA = eFacility::Homeless_Production_BeggarArea;
constexpr eFacility LIVING = eFacility::Homeless_LivingPlace;

// The second facility of the first map opens at level 2, so a test can see it locked at the start
// and open it by raising the player one level.
std::shared_ptr<Configs> ConfigsWithLockedLivingPlace() {
    auto configs = MakeConfigs();
    configs->Maps.Maps[0].Facilities[1].UnlocksAtPlayerLevel = 2;
    return configs;
}

class SignsTest : public ::testing::Test {
protected:
    SignsTest() : hud(ConfigsWithLockedLivingPlace()) {}
    void SetUp() override {
        // Templates and the physics world have to be in place before a test instantiates a sign or
        // builds a unit, so derived fixtures call this first.
        UseRepositoryAssets();
        engine::PhysicsWorld::Install(hud.world);
        maps = hud.Get<MapsModel>();
        progression = hud.Get<ProgressionModel>();
        hud.NewMapButtonSignal()->AddListener(this, [this] { ++dispatched; });
    }
    // The listener captures the fixture and is registered under it, so the same key takes it off
    // before the fixture is destroyed.
    void TearDown() override { hud.NewMapButtonSignal()->RemoveListeners(this); }

    // Builds a walking unit from scene data at the given position, under a new Map object for each
    // call. The collider and dynamic body let physics steps detect it on a sign, so a test can
    // move it by setting its transform and then stepping.
    Unit* MakeUnit(eUnit type, glm::vec3 at) {
        engine::Object* obj = hud.Build(json{{"name", "Walker"},
                                             {"position", {at.x, at.y, at.z}},
                                             {"components",
                                              {{{"type", "Unit"}, {"UnitType", ToString(type)}},
                                               {{"type", "CircleCollider"}, {"Radius", 0.35}},
                                               {{"type", "Rigidbody"}, {"BodyType", "Dynamic"}}}}},
                                        hud.world.CreateObject("Map"));
        return obj->GetComponent<Unit>();
    }
    // Adds experience in portions of 100 until the model reports the level. Does nothing if the
    // level is already reached, and sends no frame, so a check right after it sees only what the
    // model's events did.
    void LevelUpTo(int level) {
        while (progression->CurrentLevel() < level) progression->AddXp(100);
    }

    HudTestWorld hud;
    std::shared_ptr<MapsModel> maps;
    std::shared_ptr<ProgressionModel> progression;
    int dispatched = 0;
};

class UpgradeSignTest : public SignsTest {
protected:
    // The base setup comes first because the template lookup needs the assets and the facility
    // lookup needs the model. The facility type is set before the first step, so the sign already
    // knows its facility when that frame runs.
    void SetUp() override {
        SignsTest::SetUp();
        root = engine::Templates::Instantiate("UI/UIFacilityUpgradeButton");
        ASSERT_NE(root, nullptr);
        sign = root->GetComponent<UIFacilityUpgradeButton>();
        // What the upgrade zone does when it is created.
        sign->SetFacilityType(AREA);
        hud.Step();
        facility = maps->GetFacility(AREA);
        bar = hud.FindComponent<UIProgressBar>(root, "Bar/Fill");
    }
    std::string Text(const char* path) {
        return hud.FindComponent<engine::UILabel>(root, path)->text;
    }
    bool Shown(const char* path) { return hud.Find(root, path)->activeSelf(); }
    // Pays exactly what is left, which completes the current upgrade. The amount left then belongs
    // to the next level, so calling this again completes another one.
    void PayRest() { maps->TickFacilityUpgrade(AREA, facility->UpgradeMoneyLeft()); }

    engine::Object* root = nullptr;
    UIFacilityUpgradeButton* sign = nullptr;
    std::shared_ptr<Facility> facility;
    UIProgressBar* bar = nullptr;
};

TEST_F(UpgradeSignTest, ShowsLevelMoneyStillNeededAndProgress) {
    EXPECT_EQ(Text("Level"), "LVL 1");
    // The expected text is formatted from the model's own amount, so the test holds for any
    // configured price.
    EXPECT_EQ(Text("PriceRow/Price"), exToIdleFormat(facility->UpgradeMoneyLeft(), 1, 1));
    EXPECT_EQ(Text("Header/Label"), "UPGRADE");
    EXPECT_TRUE(Shown("Header/Arrow/ArrowIcon"));
    EXPECT_FALSE(Shown("Header/Arrow/HumanIcon"));
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
}

TEST_F(UpgradeSignTest, FadesWhilePaymentsComeInAndComesBackAfter) {
    auto* group = root->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Thirty payments of a hundredth come to 30% of the price, so the upgrade cannot complete
    // during the fade and reset the sign.
    const double step = facility->UpgradeMoneyRequired() / 100;
    for (int frame = 0; frame < 30; ++frame) {
        maps->TickFacilityUpgrade(AREA, step);
        hud.Step();
    }
    EXPECT_FLOAT_EQ(group->alpha, UIFacilityUpgradeButton::PayingAlpha);
    // No payment arrives during these frames, which is what lets the sign return to full alpha.
    hud.Step(60);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(UpgradeSignTest, PaymentMovesTheBarOverAQuarterSecond) {
    const double price = facility->UpgradeMoneyRequired();
    maps->TickFacilityUpgrade(AREA, std::round(price / 4));
    // The price text is checked before any frame runs: it follows the payment at once, while the
    // bar takes time to catch up.
    EXPECT_EQ(Text("PriceRow/Price"), exToIdleFormat(facility->UpgradeMoneyLeft(), 1, 1));
    // Six frames in, the bar lies between zero and the model's progress and the price image is in
    // mid bounce. Ten more frames, 16 in all, bring the bar to its target.
    hud.Step(6);
    EXPECT_GT(bar->Progress(), 0.0f);
    EXPECT_LT(bar->Progress(), facility->UpgradeProgress());
    EXPECT_NE(hud.Find(root, "PriceRow/PriceImage")->transform().localScale(), glm::vec3(1.0f));
    hud.Step(10);
    EXPECT_FLOAT_EQ(bar->Progress(), facility->UpgradeProgress());
}

TEST_F(UpgradeSignTest, CompletedUpgradeResetsTheBarAndShowsTheNewLevel) {
    // A small payment starts the bar moving, and the upgrade completes while that move is still
    // under way.
    maps->TickFacilityUpgrade(AREA, 3);
    hud.Step(3);
    PayRest();
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
    EXPECT_EQ(Text("Level"), "LVL 2");
    EXPECT_EQ(Text("PriceRow/Price"), exToIdleFormat(facility->UpgradeMoneyLeft(), 1, 1));
    hud.Step(3);
    // Checked again after three frames because a bar move left over from the small payment would
    // by now have lifted the bar off zero again.
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
    EXPECT_NE(root->transform().localScale(), glm::vec3(1.0f));
}

// The header tells what the next upgrade brings. At level 2 the next one leads to level 3 and its
// manager, so the sign says so; once level 3 is reached the header goes back to the plain upgrade
// text.
TEST_F(UpgradeSignTest, UpgradeBringingAManagerSaysSo) {
    // The street's money facility gets its manager at level 3.
    PayRest();
    EXPECT_EQ(Text("Header/Label"), "MANAGER");
    EXPECT_TRUE(Shown("Header/Arrow/HumanIcon"));
    EXPECT_FALSE(Shown("Header/Arrow/ArrowIcon"));
    PayRest();
    EXPECT_EQ(Text("Header/Label"), "UPGRADE");
    EXPECT_TRUE(Shown("Header/Arrow/ArrowIcon"));
}

TEST_F(UpgradeSignTest, OtherFacilitiesPaymentsChangeNothing) {
    const std::string price = Text("PriceRow/Price");
    maps->TickFacilityUpgrade(LIVING, 10);
    // Twenty frames are more than a bar move takes, so a payment credited to the wrong sign would
    // be visible on the bar.
    hud.Step(20);
    EXPECT_EQ(Text("PriceRow/Price"), price);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
}

TEST_F(UpgradeSignTest, BarBorderedOnOneSideOnlyKeepsFiniteTextureCoordinates) {
    // One border is 6 and the others are 0, so a texture coordinate worked out by dividing by a
    // border's size could become infinite or not a number. The loops cover both corner modes with
    // an empty, a partly filled and a full bar.
    bar->image.Border = {6, 0, 0, 0};
    bar->sliced = true;
    for (bool caps : {true, false}) {
        bar->saveCorners = caps;
        for (float p : {0.0f, 0.3f, 1.0f}) {
            bar->SetProgress(p);
            const ProgressBarMesh mesh = bar->BuildMesh({{0, 0}, {200, 20}});
            for (const auto& column : mesh.Columns) EXPECT_TRUE(std::isfinite(column.Uv)) << p;
        }
    }
}

class LockSignTest : public SignsTest {
protected:
    // Places a template as a scene file would, under a new Map object and with a single override
    // for one of its components.
    engine::Object* Place(const char* name, json overrides) {
        json placed = {{"template", name}, {"overrides", {overrides}}};
        return hud.Build(placed, hud.world.CreateObject("Map"));
    }
};

TEST_F(LockSignTest, UnlockSignStandsWhileLockedAndShrinksAtTheLevel) {
    engine::Object* root =
        Place("UI/UIFacilityUnlockButton",
              {{"type", "UIFacilityUnlockButton"}, {"FacilityType", "Homeless_LivingPlace"}});
    auto* sign = root->GetComponent<UIFacilityUnlockButton>();
    auto* trigger = root->GetComponent<engine::BoxCollider>();
    hud.Step();
    EXPECT_TRUE(sign->IsShown());
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.0f);
    EXPECT_TRUE(trigger->enabled());
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(root, "Badge/Level")->text, "2");

    LevelUpTo(2);
    // Six frames after the level-up the sign is partly shrunk and its trigger still works. The
    // trigger is switched off only once the scale has reached zero.
    hud.Step(6);
    EXPECT_GT(root->transform().localScale().x, 0.0f);
    EXPECT_LT(root->transform().localScale().x, 1.0f);
    EXPECT_TRUE(trigger->enabled());
    hud.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.0f);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(sign->IsShown());
}

TEST_F(LockSignTest, UnlockSignOfAnOpenFacilityIsGoneFromTheFirstFrame) {
    // The level is reached before the sign exists, so there is no change for it to animate and it
    // has to take the open state on its first frame.
    LevelUpTo(2);
    engine::Object* root =
        Place("UI/UIFacilityUnlockButton",
              {{"type", "UIFacilityUnlockButton"}, {"FacilityType", "Homeless_LivingPlace"}});
    hud.Step();
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.0f);
    EXPECT_FALSE(root->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(root->GetComponent<UIFacilityUnlockButton>()->IsShown());
}

TEST_F(LockSignTest, NewZoneSignOpensThePassageInTheFrameOfTheLevelUp) {
    // The sign names the blocker and the wall by id although both come after it in the list of
    // children. Blocker and wall are opposites: the blocker is on while the facility is locked,
    // the wall once it is open.
    json area = {
        {"name", "Area"},
        {"children",
         {{{"template", "UI/UIFacilityNewZoneButton"},
           {"overrides",
            {{{"type", "UIFacilityNewZoneButton"},
              {"BindToFacility", "Homeless_LivingPlace"},
              {"Blocker", "#blocker"},
              {"Wall", "#wall"}}}}},
          {{"name", "Blocker"},
           {"id", "blocker"},
           {"components", {{{"type", "BoxCollider"}, {"Size", {4, 1, 1}}}}}},
          {{"name", "Wall"}, {"id", "wall"}, {"components", {{{"type", "DynamicWall"}}}}}}}};
    engine::Object* root = hud.Build(area, hud.world.CreateObject("Map"));
    engine::Object* signObject = hud.Find(root, "UIFacilityNewZoneButton");
    auto* blocker = hud.FindComponent<engine::BoxCollider>(root, "Blocker");
    auto* wall = hud.FindComponent<DynamicWall>(root, "Wall");
    hud.Step();
    EXPECT_TRUE(signObject->activeSelf());
    EXPECT_TRUE(blocker->enabled());
    EXPECT_FALSE(wall->enabled());
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(signObject, "Badge/Level")->text, "2");

    // No step follows the level-up, so these checks fail if the sign waits for its next frame to
    // open the passage.
    LevelUpTo(2);
    EXPECT_FALSE(signObject->activeSelf());
    EXPECT_FALSE(blocker->enabled());
    EXPECT_TRUE(wall->enabled());
}

TEST_F(LockSignTest, TheNewAreaGateIsShutUntilItsFacilityUnlocksAndThenItsPotsMakeWay) {
    // The sign component sits on a child of the gate template, so the override gives the path to
    // that child as well as the component type.
    engine::Object* gate = hud.Build(json{{"template", "Mansion/NewAreaGate"},
                                          {"overrides",
                                           {{{"path", "Sign"},
                                             {"type", "UIFacilityNewZoneButton"},
                                             {"BindToFacility", "Homeless_LivingPlace"}}}}},
                                     hud.world.CreateObject("Map"));
    ASSERT_NE(gate, nullptr);
    engine::Object* sign = &gate->transform().Find("Sign")->object();
    auto* blocker = hud.FindComponent<engine::BoxCollider>(gate, "Blocker");
    auto* wall = hud.FindComponent<DynamicWall>(gate, "Wall");
    ASSERT_NE(blocker, nullptr);
    ASSERT_NE(wall, nullptr);
    // The player starts six units in front of the gate, clear of the pots, so nothing pushes them
    // before the passage opens.
    Unit* player = MakeUnit(eUnit::Player, {0, 0, -6});
    hud.Step(2);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(blocker->enabled());
    EXPECT_FALSE(wall->enabled());
    // Stops the test on a wrong count because blocks 1 and 2, the middle ones of four, are read by
    // index below.
    ASSERT_EQ(wall->BlockCount(), 4u);

    LevelUpTo(2);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(blocker->enabled());
    EXPECT_TRUE(wall->enabled());
    // Walking through the middle of the gate pushes the two middle pots aside.
    player->transform().SetPosition({0, 0, 0});
    hud.Step(2);
    EXPECT_LT(wall->BlockPosition(1).x, wall->BlockOrigin(1).x - 0.2f);
    EXPECT_GT(wall->BlockPosition(2).x, wall->BlockOrigin(2).x + 0.2f);
    player->transform().SetPosition({0, 0, 6});
    hud.Step(2);
    // With the player six units past the gate, each pot has to be back at its exact starting
    // position, not just near it.
    for (size_t i = 0; i < wall->BlockCount(); ++i)
        EXPECT_EQ(wall->BlockPosition(i), wall->BlockOrigin(i)) << i;
}

TEST_F(LockSignTest, NextMapSignShowsTheLevelAndDispatchesForThePlayerOnly) {
    engine::Object* root = Place("UI/UIFacilityNewMapButton", {{"type", "UIFacilityNewMapButton"}});
    hud.Step();
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(root, "Badge/Level")->text, "3");

    // Each walker starts eight units away and is then moved onto the sign, so the zone sees a real
    // entry. It is destroyed before the next one comes, which leaves the sign empty for the
    // player.
    for (eUnit kind : {eUnit::NPC, eUnit::Manager}) {
        Unit* walker = MakeUnit(kind, {8, 0, 0});
        hud.Step(2);
        walker->transform().SetPosition({0, 0, 0});
        hud.Step(2);
        EXPECT_EQ(dispatched, 0) << ToString(kind);
        engine::Object::Destroy(&walker->object());
    }
    Unit* player = MakeUnit(eUnit::Player, {8, 0, 0});
    hud.Step(2);
    player->transform().SetPosition({0, 0, 0});
    hud.Step(2);
    EXPECT_EQ(dispatched, 1);
    // Leaving the sign must not dispatch again, so the count stays at one.
    player->transform().SetPosition({8, 0, 0});
    hud.Step(2);
    EXPECT_EQ(dispatched, 1);
}

// Calls the zone handlers directly and runs no frame, so physics adds no entries of its own
// although both units stand at the origin. The counter is cleared for each sign, and an entry and
// exit by the player together have to give one dispatch.
TEST_F(LockSignTest, EveryLockSignDispatchesWhenThePlayerStepsOn) {
    Unit* player = MakeUnit(eUnit::Player, {0, 0, 0});
    Unit* npc = MakeUnit(eUnit::NPC, {0, 0, 0});
    for (const char* name :
         {"UI/UIFacilityUnlockButton", "UI/UIFacilityNewZoneButton", "UI/UIFacilityNewMapButton"}) {
        engine::Object* root = engine::Templates::Instantiate(name);
        ASSERT_NE(root, nullptr) << name;
        auto* zone = root->GetComponent<AActivationZone>();
        dispatched = 0;
        zone->OnEntered(*npc);
        zone->OnExited(*npc);
        EXPECT_EQ(dispatched, 0) << name;
        zone->OnEntered(*player);
        zone->OnExited(*player);
        EXPECT_EQ(dispatched, 1) << name;
    }
}

}  // namespace
}  // namespace game::testing
