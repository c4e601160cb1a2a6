#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/StorageModel.h"
#include "game/model/config/Configs.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/ui/windows/AWindowRequest.h"
#include "game/ui/windows/AWindowWithArgs.h"
#include "game/ui/windows/WindowsService.h"
#include "game/units/AUnitBrain.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"
#include "support/GameTestWorld.h"
#include "support/NoOverlay.h"
#include "support/RepositoryAssets.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::facilitytest {

using testing::FRAME;
using testing::MakeFacility;
using testing::Static;
using testing_support::RepositoryAssets;

// The facilities the tests play with, all on the street (the default map):
// Area: 1 s cycles of 30, price 1000 up to level 2 and 2000 from level 3 on,
// four levels. Living: self-completing, price 60. Vault: idle. Food: locked
// below player level 2. Building 1 and 2: share a stack.
inline constexpr eFacility Area = eFacility::Homeless_Production_BeggarArea;
inline constexpr eFacility Living = eFacility::Homeless_LivingPlace;
inline constexpr eFacility Vault = eFacility::Mansion_Idle_Vault;
inline constexpr eFacility Food = eFacility::Mansion_Production_Food_1;
inline constexpr eFacility Building1 = eFacility::Mansion_Production_Building_1;
inline constexpr eFacility Building2 = eFacility::Mansion_Production_Building_2;

inline FacilityInfo MoneyFacility(eFacility type, double seconds, double income,
                                  std::vector<BalanceFormula> upgrade, double xp = 10) {
    return MakeFacility(type, eFacilityReward::Money, seconds, income, std::move(upgrade), xp);
}

inline std::shared_ptr<Configs> MakeConfigs() {
    auto configs = std::make_shared<Configs>();
    MapInfo street;
    street.MapType = eMap::Beggar;
    street.LevelForNextMap = 99;
    street.SetXpReqiorementFormula(Static(100));
    FacilityInfo area = MoneyFacility(Area, 1, 30,
                                      {BalanceFormula(eFormulaType::Static, 1, 1000),
                                       BalanceFormula(eFormulaType::Static, 3, 2000)},
                                      25);
    area.LevelCap = 4;
    street.Facilities.push_back(area);
    FacilityInfo living = MoneyFacility(Living, 1, 20, Static(60), 5);
    living.SelfComplete = true;
    street.Facilities.push_back(living);
    FacilityInfo vault = MoneyFacility(Vault, 1, 10, Static(100));
    vault.IdleFacility = true;
    street.Facilities.push_back(vault);
    FacilityInfo food = MoneyFacility(Food, 1, 10, Static(100));
    food.UnlocksAtPlayerLevel = 2;
    street.Facilities.push_back(food);
    street.Facilities.push_back(MoneyFacility(Building1, 1, 12, Static(100)));
    street.Facilities.push_back(MoneyFacility(Building2, 1, 12, Static(100)));

    MapInfo flats;
    flats.MapType = eMap::Flats;
    flats.SetXpReqiorementFormula(Static(200));
    configs->Maps.DefaultMap = eMap::Beggar;
    configs->Maps.Maps = {street, flats};
    configs->PlayerParameters.PlayerHappinessTime = 60;
    configs->PlayerParameters.PlayerHungerTime = 30;
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect = engine::Curve({{0, 1, 0, 0}});
    return configs;
}

// The configuration service with the tests' facility constants in front of
// the shipped records.
class TestConfigsProvider : public ConfigsProviderService {
public:
    explicit TestConfigsProvider(std::shared_ptr<Configs> configs)
        : ConfigsProviderService(RepositoryAssets() / "Resources" / "Configs") {
        _availableConfigs.insert(_availableConfigs.begin(),
                                 {typeid(game::FacilitiesConfig),
                                  std::shared_ptr<const void>(configs, &configs->Facilities)});
    }
};

class FacilityTestWindowRequest;
class FacilityTestWindow : public AWindowWithArgs<FacilityTestWindowRequest> {};
class FacilityTestWindowRequest : public AWindowRequest<FacilityTestWindow> {};

// Remembers every report a zone makes to its unit.
class RecordingBrain : public AUnitBrain {
public:
    struct Report {
        FacilityZone* Zone = nullptr;
        eFacility Facility = eFacility::Undefined;
        eFacilityZone Type = eFacilityZone::Undefined;
        bool Inside = false;
    };
    void ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone type,
                            bool isInside) override {
        Zones.push_back({zone, facility, type, isInside});
    }
    void ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isProgress) override {
        Payments.push_back({zone, eFacility::Undefined, eFacilityZone::Upgrade, isProgress});
    }
    std::vector<Report> Zones;
    std::vector<Report> Payments;
};

// A move module whose walking the test switches by hand.
class TestMove : public UnitMove {
public:
    bool IsMoving() const override { return Moving; }
    bool Moving = false;
};

// The test-only components the fixture's files name.
void RegisterFacilityTestComponents();

// Ground physics, the game's models over an in-memory store and the window
// manager, in a content folder holding the windows canvas and one test
// window; stepped at 1/60 s.
class FacilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFacilityTestComponents();
        testing::GameTestOptions options;
        options.files = {
            {"Templates/System/WindowsCanvas.json",
             testing_support::RepositoryText("Templates/System/WindowsCanvas.json")},
            {"Resources/Windows/FacilityTestWindow.json",
             R"({"name": "TestWindow", "components": [{"type": "FacilityTestWindow"}]})"}};
        options.files.insert(extraFiles.begin(), extraFiles.end());
        options.seed = 7;
        options.logLevel = engine::LogLevel::Warning;
        options.physics = true;
        options.configs = configs;
        options.configsService = std::make_shared<TestConfigsProvider>(configs);
        options.startSink = false;
        options.overlay = std::make_shared<testing::NoOverlay>();
        options.windows = true;
        run = std::make_unique<testing::GameTestWorld>(std::move(options));
    }
    void TearDown() override { run.reset(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return run->Get<T>();
    }
    std::shared_ptr<MapsModel> Maps() { return Get<MapsModel>(); }
    std::shared_ptr<Facility> FacilityOf(eFacility type) { return Maps()->GetFacility(type); }
    double Dollars() { return Get<StorageModel>()->Count(eStorageItem::Dollars); }

    void Step(int frames = 1, double delta = FRAME) { run->Step(frames, delta); }

    // Builds an object from JSON text as a scene load does; bad text fails the test.
    engine::Object* Build(const std::string& text, engine::Transform* parent = nullptr) {
        try {
            return run->Build(nlohmann::json::parse(text), parent);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return nullptr;
        }
    }

    // A unit with a character controller (a dynamic body), a recording brain
    // and a move module the test switches; it starts the frame after this.
    Unit* MakeUnit(eUnit type, const glm::vec3& position) {
        engine::Object* obj = run->world.CreateObject("Unit");
        obj->transform().SetPosition(position);
        auto* controller = obj->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.3f);
        obj->AddComponent<TestMove>();
        obj->AddComponent<RecordingBrain>();
        Unit* unit = obj->AddComponent<Unit>();
        unit->SetUnitType(type);
        return unit;
    }
    static RecordingBrain& BrainOf(Unit& unit) {
        return *unit.object().GetComponent<RecordingBrain>();
    }
    static TestMove& MoveOf(Unit& unit) { return *unit.object().GetComponent<TestMove>(); }
    // Puts the unit somewhere; the next physics step reports what it entered and left.
    static void Place(Unit& unit, const glm::vec3& position) {
        unit.transform().SetPosition(position);
    }

    std::shared_ptr<Configs> configs = MakeConfigs();
    // More content files for a fixture's own templates (path under the root -> text).
    std::map<std::string, std::string> extraFiles;
    std::unique_ptr<testing::GameTestWorld> run;
};

}  // namespace game::facilitytest
