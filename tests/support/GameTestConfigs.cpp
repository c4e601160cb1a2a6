/*
 * Builds the configuration the tests run on: three small maps with few facilities and simple
 * numbers, or a service over the shipped records. Static and MakeFacility make the formulas and
 * facility records, and MakeConfigs adjusts these, puts them into maps and adds the shared player
 * settings.
 */
#include "support/GameTestConfigs.h"
#include "support/RepositoryAssets.h"

#include "game/model/config/ConfigsProviderService.h"

namespace game::testing {

std::vector<BalanceFormula> Static(double k, int32_t from) {
    return {BalanceFormula(eFormulaType::Static, from, k)};
}

FacilityInfo MakeFacility(eFacility type, eFacilityReward reward, double seconds, double income,
                          std::vector<BalanceFormula> upgrade, double xp) {
    // RewardParam, ManagerIntroductionAt, LevelCap and ManagerCanSleep are not set here; a caller
    // that needs them sets them on the result.
    FacilityInfo info;
    info.Facility = type;
    info.RewardType = reward;
    info.SetProcessingFormula(Static(seconds));
    info.SetIncomeFormula(Static(income));
    info.SetUpgradeFormula(std::move(upgrade));
    info.SetXpRewardFormula(Static(xp));
    return info;
}

// Each call builds a new object, so a test can change its configuration without touching
// another's.
std::shared_ptr<Configs> MakeConfigs() {
    auto configs = std::make_shared<Configs>();
    MapInfo beggar;
    beggar.MapType = eMap::Beggar;
    beggar.LevelForNextMap = 3;
    beggar.PlayerSpawnPosition = {1, 0, 2};
    beggar.FirstPlayerSpawnPosition = {3, 0, 4};
    beggar.SetXpReqiorementFormula(Static(100));
    // The upgrade price grows with the square of the level: at level 3 it is 10 x 3 x 3 = 90.
    FacilityInfo area =
        MakeFacility(eFacility::Homeless_Production_BeggarArea, eFacilityReward::Money, 3, 10,
                     {BalanceFormula(eFormulaType::KoefSqMultiply_PlusBonus, 1, 10, 0)}, 25);
    area.ManagerIntroductionAt = 3;
    area.LevelCap = 5;
    // The list stores a copy, so the fields have to be set before this line.
    beggar.Facilities.push_back(area);
    FacilityInfo living = MakeFacility(eFacility::Homeless_LivingPlace,
                                       eFacilityReward::PlayerParam, 2, 0, Static(50), 10);
    // A PlayerParam reward names the need it refills here; its income is 0 because it pays no
    // money.
    living.RewardParam = ePlayerParam::Happiness;
    beggar.Facilities.push_back(living);

    // The three facilities cover three kinds of reward: an item, a player need and instant money.
    MapInfo flats;
    flats.MapType = eMap::Flats;
    flats.LevelForNextMap = 6;
    flats.MapBalanceMultiplier = 1.5;
    flats.FirstTimeMapOverviewPosition = {5, 0, 5};
    flats.FirstTimeMapOverviewZoom = 40;
    flats.SetXpReqiorementFormula(Static(200));
    flats.Facilities.push_back(MakeFacility(eFacility::Flat_Production_Bakery,
                                            eFacilityReward::Item, 4, 15, Static(80), 20));
    FacilityInfo kitchen = MakeFacility(eFacility::Flat_Interaction_Kitchen,
                                        eFacilityReward::PlayerParam, 1, 0, Static(60), 5);
    kitchen.RewardParam = ePlayerParam::Hunger;
    flats.Facilities.push_back(kitchen);
    flats.Facilities.push_back(MakeFacility(eFacility::Flat_Production_Courier,
                                            eFacilityReward::Money_Instant, 5, 20, Static(90), 10));
    flats.ActiveParamsOnMap = {ePlayerParam::Happiness, ePlayerParam::Hunger};

    MapInfo mansion;
    mansion.MapType = eMap::Mansion;
    mansion.SetXpReqiorementFormula(Static(300));
    mansion.Facilities.push_back(MakeFacility(eFacility::Mansion_Idle_Garage,
                                              eFacilityReward::Money, 10, 40, Static(500), 30));
    FacilityInfo food = MakeFacility(eFacility::Mansion_Production_Food_1, eFacilityReward::Money,
                                     6, 30, Static(400), 30);
    // Only this facility has the flag set; the garage keeps the record's default.
    food.ManagerCanSleep = true;
    mansion.Facilities.push_back(food);
    mansion.ActiveParamsOnMap = {ePlayerParam::Hunger};

    configs->Maps.DefaultMap = eMap::Beggar;
    // The maps are copied in play order; later changes to the local records would not reach the
    // configuration.
    configs->Maps.Maps = {beggar, flats, mansion};
    configs->PlayerParameters.PlayerHappinessTime = 60;
    // Hunger is given half the time of happiness, 30 against 60, so a test can tell the two apart.
    configs->PlayerParameters.PlayerHungerTime = 30;
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect =
        engine::Curve({{0, 0.5f, 0.5f, 0.5f}, {1, 1, 0.5f, 0.5f}});
    configs->Assets.UIWorldNotification = "UIWorldNotification";
    return configs;
}

std::shared_ptr<ConfigsProviderService> ShippedConfigsService() {
    // A new service for each call, reading the repository's assets whatever content root a test
    // has set.
    return std::make_shared<ConfigsProviderService>(testing_support::RepositoryAssets() /
                                                    "Resources" / "Configs");
}

}  // namespace game::testing
