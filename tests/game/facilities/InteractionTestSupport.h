/*
 * Sets up a street map with three facilities that refill a need, and a fixture that puts the
 * shipped player on it. NeedConfigs extends the configs of the player tests, the fixture builds
 * its world from them, and SetUp loads the map and starts the player. Tests then call Place to
 * build a facility from its template and StandIn to move the player into its zone. They read the
 * outcome through the save, the parameter model and the unit.
 */
#pragma once

#include "../units/PlayerTestSupport.h"

#include "game/facilities/interaction/BedroomInteractionZone.h"
#include "game/facilities/interaction/FacilityInteractionZone.h"
#include "game/facilities/interaction/KitchedInteractionZone.h"
#include "game/facilities/interaction/WCInteractionZone.h"
#include "game/model/Facility.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/storage/LocalStorageService.h"
#include "game/units/UnitObjects.h"

#include "engine/physics/CharacterController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game::interaction_test {

using units_test::UnitsWorld;

inline constexpr eFacility Kitchen = eFacility::Flat_Interaction_Kitchen;
inline constexpr eFacility Toilet = eFacility::Flat_Interaction_Toilet;
inline constexpr eFacility Bedroom = eFacility::Mansion_Interaction_Bedroom;
inline constexpr float CYCLE = 2.0f;  // seconds of one refill cycle in these tests

// The street of the player tests with the three need facilities on it (2 s
// cycles) and both needs running down there.
inline std::shared_ptr<Configs> NeedConfigs() {
    auto configs = units_test::PlayerConfigs();
    for (MapInfo& map : configs->Maps.Maps) {
        // Only the Beggar map is changed, the one SetUp loads; the other maps keep what the player
        // tests gave them.
        if (map.MapType != eMap::Beggar) continue;
        map.ActiveParamsOnMap = {ePlayerParam::Happiness, ePlayerParam::Hunger};
        for (auto [type, need] :
             {std::pair{Kitchen, ePlayerParam::Hunger}, std::pair{Toilet, ePlayerParam::Happiness},
              std::pair{Bedroom, ePlayerParam::Happiness}}) {
            FacilityInfo info = testing::MakeFacility(type, eFacilityReward::PlayerParam, CYCLE, 0,
                                                      testing::Static(100), 5);
            // The reward kind only says that a player parameter is refilled; which one is set
            // here, so the kitchen feeds hunger and the other two raise happiness.
            info.RewardParam = need;
            map.Facilities.push_back(info);
        }
    }
    configs->PlayerParameters.PlayerHappinessTime = 100;
    configs->PlayerParameters.PlayerHungerTime = 100;
    return configs;
}

// The shipped player on the street of NeedConfigs, with the needs running.
class NeedsFixture : public ::testing::Test {
protected:
    explicit NeedsFixture(std::shared_ptr<Configs> configs = NeedConfigs()) : w(configs) {}

    void SetUp() override {
        ASSERT_NE(w.camera, nullptr);
        // The player starts 8 units from the origin, where Place puts the facility, so no scene
        // can begin before a test moves him there.
        player = engine::Templates::Instantiate("Units/Player", glm::vec3(0, 0, 8),
                                                glm::quat(1, 0, 0, 0));
        ASSERT_NE(player, nullptr);
        unit = player->GetComponent<Unit>();
        // The model gets the map before the signal goes out, so a listener that asks the model
        // already finds Beggar loaded.
        w.Get<MapsModel>()->SetLoadedMap(eMap::Beggar);
        w.Get<MapLoadedSignal>()->Dispatch(eMap::Beggar);
        w.Step();
        ASSERT_TRUE(unit->IsStarted());
    }

    // Returns the stored save itself, not a copy, so tests can lower a need by assigning to it.
    PlayerParametersModelSave& Needs() {
        return *w.Get<LocalStorageService>()->Get<PlayerParametersModelSave>();
    }
    float Value(ePlayerParam need) {
        return w.Get<PlayerParametersModel>()->GetPlayerParamValue(need);
    }
    // Anything other than Hunger reads the happiness counter, so only these two needs make sense
    // here.
    int64_t Refills(ePlayerParam need) {
        return need == ePlayerParam::Hunger ? Needs().PlayerHungerRestoreCnt
                                            : Needs().PlayerHappinessRestoreCnt;
    }
    bool CollidersOn() {
        auto* controller = player->GetComponent<engine::CharacterController>();
        // A player without a controller also counts as having his colliders off.
        return controller && controller->enabled();
    }
    void Stick(glm::vec2 d) { w.joystick->direction = d; }
    void Teleport(glm::vec3 at) { unit->Controllers().Move->MMTeleportTo(at); }
    void Seconds(double s) { w.StepSeconds(s); }

    // A need facility from its shipped template, at the origin, for `facility`;
    // `overrides` go on its zone ("path": "ProcessingZone").
    template <class Zone>
    Zone* Place(const std::string& name, eFacility facility,
                nlohmann::json zoneFields = nlohmann::json::object()) {
        // `path` and `type` are always overwritten, so callers pass only the extra fields of the
        // zone. The first override below sets the facility on the root, the second carries the
        // zone fields.
        zoneFields["path"] = "ProcessingZone";
        zoneFields["type"] = ZoneType<Zone>();
        nlohmann::json data = {
            {"name", name},
            {"template", "Facilities/Interaction/" + name},
            {"overrides",
             {{{"path", ""}, {"type", "FacilitySetup"}, {"Facility", ToString(facility)}},
              zoneFields}}};
        engine::Object* root = w.Build(data);
        // The result is null when the build fails, the template has no ProcessingZone, or that
        // object lacks the asked component, so callers assert on it before use.
        if (!root) return nullptr;
        // Kept so that tests can destroy the whole facility or look up objects outside the zone.
        facilityRoot = root;
        engine::Transform* zone = root->transform().Find("ProcessingZone");
        return zone ? zone->object().GetComponent<Zone>() : nullptr;
    }
    template <class Zone>
    static const char* ZoneType() {
        // Types other than the kitchen and the toilet get the bedroom's name, so a new zone class
        // needs its own branch here.
        if constexpr (std::is_same_v<Zone, KitchedInteractionZone>) return "KitchedInteractionZone";
        if constexpr (std::is_same_v<Zone, WCInteractionZone>) return "WCInteractionZone";
        return "BedroomInteractionZone";
    }
    // Stands the player still in the middle of the zone.
    void StandIn(const FacilityZone& zone) { Teleport(zone.transform().position()); }

    UnitsWorld w;
    engine::Object* player = nullptr;
    engine::Object* facilityRoot = nullptr;
    Unit* unit = nullptr;
};

}  // namespace game::interaction_test
