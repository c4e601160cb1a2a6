#pragma once

#include "engine/core/Ref.h"
#include "engine/input/ITouchSource.h"
#include "game/autoplay/AutoplayNeeds.h"
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/BotRoute.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include <cstdio>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A bot that plays as a person would: it reads what a player can see (the
// zones on the ground, the stacks, the signs' levels and prices, the HUD's
// money and level, the open windows) and acts only through touches on the
// screen (the joystick area, taps on buttons). It never writes game state.
// Plan, re-made every half second: tap a window's button; else wake a
// sleeping manager; else pay the
// affordable upgrade that brings the most income per unit of money; else pick
// up a stack worth picking up; else work the best facility; else pick up any
// stack; else wait on the cheapest upgrade's pad.
class AutoplayBot : public engine::ITouchSource {
public:
    struct Options {
        std::string reportFile;  // CSV time series, one row per game minute; empty: none
        std::string recordFile;  // the bot's touches as an --input timeline; empty: none
        bool printProgress = true;
    };
    explicit AutoplayBot(Options options);
    ~AutoplayBot() override;

    void Poll() override;

    enum class Goal { None, Work, Collect, Upgrade, WakeUp };
    Goal goal() const { return _goal; }

private:
    struct Target {
        Goal goal = Goal::None;
        eFacility facility = eFacility::Undefined;
        glm::vec3 position{0.0f};
        float radius = 1.0f;
    };
    bool Bind();
    bool TapWindowButton();
    void Plan();
    std::optional<Target> BestUpgrade(double money) const;
    std::optional<Target> BestStack(double neededMoney) const;
    std::optional<Target> BestWork() const;
    // The unlocked upgrade nearest to being paid for, affordable or not.
    std::optional<Target> CheapestUpgrade() const;
    std::optional<Target> ZoneOf(eFacility facility, eFacilityZone kind, Goal goal) const;
    void Steer();
    void Walk(glm::vec2 joystickDirection);
    void Release();
    void Report();
    // Whether wallet and stacks together pay for some upgrade in sight.
    bool CanAffordAnUpgrade(double money) const;
    // Every touch goes through these, so it can be written down as a timeline.
    void Down(int finger, glm::vec2 at);
    void Move(int finger, glm::vec2 at);
    void Up(int finger, glm::vec2 at);
    void Record(const char* kind, int finger, glm::vec2 at);

    // What is on screen, looked up at each plan rather than every frame.
    void Look();
    std::vector<engine::Ref<FacilityZone>> _zones;
    engine::Ref<Unit> _player;
    size_t _lookedAtCount = 0;
    double _lastSearch = -1e9;

    Options _options;
    std::shared_ptr<MapsModel> _maps;
    std::shared_ptr<StorageModel> _storage;
    std::shared_ptr<ProgressionModel> _progression;
    Goal _goal = Goal::None;
    Target _target;
    double _nextPlan = 0;
    double _workUntil = 0;
    AutoplayNeeds _needs;
    // Touch state: the joystick finger and a button tap in two frames.
    bool _fingerDown = false;
    glm::vec2 _pressAt{0.0f};
    std::optional<glm::vec2> _tapRelease;
    double _nextTap = 0;
    // Getting unstuck: when the player has not moved for a while, sidestep.
    glm::vec3 _lastPosition{0.0f};
    double _stuckSince = -1;
    double _sidestepUntil = 0;
    float _sidestepSign = 1.0f;
    // Way round walls to the target.
    BotRoute _route;
    // Reporting.
    double _nextReport = 60.0;
    std::unique_ptr<AutoplayReport> _report;
    std::FILE* _record = nullptr;
    bool _recordedAny = false;
};

}  // namespace game
