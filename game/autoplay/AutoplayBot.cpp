#include "game/autoplay/AutoplayBot.h"

#include "game/autoplay/ManagerWaker.h"
#include "game/autoplay/ProductionWork.h"
#include "game/autoplay/UpgradeGain.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/UISystem.h"
#include "game/autoplay/BakeryBot.h"
#include "game/facilities/FacilityZone.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/units/Unit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kFinger = 7;           // a finger id no scripted tap or mouse uses
constexpr float kStickRadius = 110;  // pixels the finger moves off its press point
constexpr double kPlanEvery = 0.5;
constexpr double kSearchEvery = 10.0;
constexpr double kSearchAfterChange = 2.0;
constexpr double kWorkCycles = 4;  // cycles to work before looking at the stack

float ZoneRadius(const FacilityZone& zone) {
    const engine::Object& o = zone.object();
    glm::vec3 scale = o.transform().lossyScale();
    if (auto* box = o.GetComponent<engine::BoxCollider>()) {
        return 0.5f * std::min(box->size().x * scale.x, box->size().z * scale.z);
    }
    if (auto* circle = o.GetComponent<engine::CircleCollider>()) return circle->radius() * scale.x;
    return 0.75f;
}

const char* GoalName(AutoplayBot::Goal g) {
    switch (g) {
        case AutoplayBot::Goal::Work:
            return "work";
        case AutoplayBot::Goal::Collect:
            return "collect";
        case AutoplayBot::Goal::Upgrade:
            return "upgrade";
        case AutoplayBot::Goal::WakeUp:
            return "wake";
        default:
            return "none";
    }
}
}  // namespace

AutoplayBot::AutoplayBot(Options options) : _options(std::move(options)) {
    if (!_options.reportFile.empty())
        _report = std::make_unique<AutoplayReport>(_options.reportFile);
    if (!_options.recordFile.empty()) {
        _record = std::fopen(_options.recordFile.c_str(), "w");
        if (_record) {
            std::fprintf(_record, "{\"events\": [");
        } else {
            engine::Log::Error("autoplay: cannot write the timeline ", _options.recordFile);
        }
    }
}

AutoplayBot::~AutoplayBot() {
    if (_record) {
        std::fprintf(_record, "\n]}\n");
        std::fclose(_record);
    }
}

void AutoplayBot::Record(const char* kind, int finger, glm::vec2 at) {
    if (!_record) return;
    std::fprintf(_record, "%s\n{\"t\": %.6f, \"%s\": [%.3f, %.3f], \"finger\": %d}",
                 _recordedAny ? "," : "", engine::Time::time(), kind, at.x, at.y, finger);
    _recordedAny = true;
}

void AutoplayBot::Down(int finger, glm::vec2 at) {
    engine::Input::PointerDown(finger, at);
    Record("down", finger, at);
}

void AutoplayBot::Move(int finger, glm::vec2 at) {
    engine::Input::PointerMove(finger, at);
    Record("move", finger, at);
}

void AutoplayBot::Up(int finger, glm::vec2 at) {
    engine::Input::PointerUp(finger, at);
    Record("up", finger, at);
}

bool AutoplayBot::Bind() {
    auto& injector = engine::Injector::Global();
    if (!_maps) _maps = injector.Get<MapsModel>();
    if (!_storage) _storage = injector.Get<StorageModel>();
    if (!_progression) _progression = injector.Get<ProgressionModel>();
    return _maps && _storage && _progression;
}

void AutoplayBot::Poll() {
    if (_tapRelease) {
        Up(kFinger + 1, *_tapRelease);
        _tapRelease.reset();
        return;
    }
    if (TapWindowButton()) return;
    if (!Bind()) return;
    Report();
    if (engine::Time::time() >= _nextPlan) {
        _nextPlan = engine::Time::time() + kPlanEvery;
        Look();
        Plan();
    }
    Steer();
}

void AutoplayBot::Look() {
    // Searching the whole scene is the dearest thing a plan does: search again
    // a little after objects came or went, or now and then for zones shown
    // since, and otherwise only drop the zones that were hidden.
    engine::World& world = engine::World::Current();
    const double now = engine::Time::time();
    const bool changed = world.componentCount() != _lookedAtCount;
    if ((changed && now >= _lastSearch + kSearchAfterChange) || now >= _lastSearch + kSearchEvery) {
        _lookedAtCount = world.componentCount();
        _lastSearch = now;
        _zones.clear();
        for (FacilityZone* z : world.FindAll<FacilityZone>())
            _zones.push_back(engine::Ref<FacilityZone>::From(z));
    } else {
        std::erase_if(_zones, [](const engine::Ref<FacilityZone>& ref) {
            return !ref.Get() || !ref.Get()->object().activeInHierarchy();
        });
    }
    if (!_player || !_player->IsStarted()) {
        _player.Reset();
        for (Unit* u : engine::World::Current().FindAll<Unit>()) {
            if (u->UnitType() == eUnit::Player && u->IsStarted())
                _player = engine::Ref<Unit>::From(u);
        }
    }
}

// A window asks for a tap: the consent window and the next-map popup.
bool AutoplayBot::TapWindowButton() {
    auto* ui = engine::UISystem::Current();
    if (!ui || engine::Time::time() < _nextTap) return false;
    // A person glances at the screen a few times a second, not every frame.
    _nextTap = engine::Time::time() + 0.25;
    for (const char* name : {"AcceptButton", "ContinueButton"}) {
        if (auto at = ui->Locate(name); at && ui->Raycast(*at)) {
            Release();
            Down(kFinger + 1, *at);
            _tapRelease = *at;
            _nextTap = engine::Time::time() + 1.0;  // let the window animate away
            return true;
        }
    }
    return false;
}

std::optional<AutoplayBot::Target> AutoplayBot::ZoneOf(eFacility facility, eFacilityZone kind,
                                                       Goal goal) const {
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->FacilityZoneType() != facility || z->AreaType() != kind)
            continue;
        return Target{goal, facility, z->transform().position(), ZoneRadius(*z)};
    }
    return std::nullopt;
}

// The upgrade that buys the most income per unit of money, among those the
// wallet (with what is already paid in) can finish.
std::optional<AutoplayBot::Target> AutoplayBot::BestUpgrade(double money) const {
    std::optional<Target> best;
    double bestValue = -1;
    // A line that runs only while worked earns more only if the player works it.
    const std::optional<Target> worked = BestWork();
    std::shared_ptr<Facility> workedFacility =
        worked ? _maps->GetFacility(worked->facility) : nullptr;
    const double workedRate = workedFacility ? WorkRate(*workedFacility) : 0.0;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->AreaType() != eFacilityZone::Upgrade) continue;
        auto f = _maps->GetFacility(z->FacilityZoneType());
        if (!f || f->IsMaxLevel() || !IsUnlocked(*f, _progression->CurrentLevel())) continue;
        double left = f->UpgradeMoneyLeft();
        if (left <= 0 || left > money) continue;
        bool needsWorker = false;
        for (auto& other : _zones) {
            FacilityZone* p = other.Get();
            if (p && p->FacilityZoneType() == f->Type() &&
                p->AreaType() == eFacilityZone::Processing &&
                f->Info().RewardType != eFacilityReward::PlayerParam)
                needsWorker = NeedsWorker(*p, *f);
        }
        double gain = UpgradeGain(*f, needsWorker, workedFacility == f, workedRate);
        // Experience counts too: facilities without income still move the player on.
        double value = (gain + f->XpReward() * 0.1 + 1e-6) / left;
        if (value > bestValue) {
            bestValue = value;
            best = Target{Goal::Upgrade, f->Type(), z->transform().position(), ZoneRadius(*z)};
        }
    }
    return best;
}

std::optional<AutoplayBot::Target> AutoplayBot::BestStack(double neededMoney) const {
    std::optional<Target> best;
    double most = 0;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->AreaType() != eFacilityZone::Storage) continue;
        auto f = _maps->GetFacility(z->FacilityZoneType());
        if (!f || f->IncomeProps() <= 0 || !ShowsMoney(*z)) continue;
        double stored = f->IncomeStored();
        if (stored > most) {
            most = stored;
            best = Target{Goal::Collect, f->Type(), z->transform().position(), ZoneRadius(*z)};
        }
    }
    // Worth the walk once it pays for the next upgrade, or once it piles up.
    if (best && (most >= neededMoney || most >= 200)) return best;
    return std::nullopt;
}

std::optional<AutoplayBot::Target> AutoplayBot::BestWork() const {
    std::optional<Target> best;
    double bestRate = -1;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->AreaType() != eFacilityZone::Processing) continue;
        auto f = _maps->GetFacility(z->FacilityZoneType());
        if (!f || !NeedsWorker(*z, *f) || !IsUnlocked(*f, _progression->CurrentLevel())) continue;
        if (f->Info().RewardType == eFacilityReward::PlayerParam) continue;
        if (!BakeryBot::WorthWorking(*z)) continue;
        double rate = f->ProcessingTime() > 0 ? f->IncomeReward() / f->ProcessingTime() : 0.0;
        if (rate > bestRate) {
            bestRate = rate;
            best = Target{Goal::Work, f->Type(), z->transform().position(), ZoneRadius(*z)};
        }
    }
    return best;
}

std::optional<AutoplayBot::Target> AutoplayBot::CheapestUpgrade() const {
    std::optional<Target> best;
    double cheapest = 1e300;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->AreaType() != eFacilityZone::Upgrade) continue;
        auto f = _maps->GetFacility(z->FacilityZoneType());
        if (!f || f->IsMaxLevel() || !IsUnlocked(*f, _progression->CurrentLevel())) continue;
        if (f->UpgradeMoneyLeft() > 0 && f->UpgradeMoneyLeft() < cheapest) {
            cheapest = f->UpgradeMoneyLeft();
            best = Target{Goal::Upgrade, f->Type(), z->transform().position(), ZoneRadius(*z)};
        }
    }
    return best;
}

bool AutoplayBot::CanAffordAnUpgrade(double money) const {
    double wallet = money;
    double cheapest = 1e300;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled()) continue;
        auto f = _maps->GetFacility(z->FacilityZoneType());
        if (!f) continue;
        if (z->AreaType() == eFacilityZone::Storage && f->IncomeProps() > 0) {
            wallet += f->IncomeStored();
        } else if (z->AreaType() == eFacilityZone::Upgrade && !f->IsMaxLevel() &&
                   IsUnlocked(*f, _progression->CurrentLevel())) {
            cheapest = std::min(cheapest, f->UpgradeMoneyLeft());
        }
    }
    // With every level bought there is nothing to wait for.
    return cheapest == 1e300 || cheapest <= wallet;
}

void AutoplayBot::Plan() {
    double money = _storage->Count(eStorageItem::Dollars);
    if (_report) _report->NoteAffordable(engine::Time::time(), CanAffordAnUpgrade(money));
    // A low need comes first: it halves the income or the walking speed.
    if (auto need = _needs.Pick(_zones, *_maps, *_progression)) {
        if (auto zone = ZoneOf(*need, eFacilityZone::Processing, Goal::Work)) {
            _target = *zone;
            _goal = Goal::Work;
            _workUntil = 0;
            return;
        }
    }
    // Finish a payment under way while there is money for it.
    if (_goal == Goal::Upgrade) {
        auto f = _maps->GetFacility(_target.facility);
        if (f && !f->IsMaxLevel() && f->UpgradeMoneyLeft() > 0 && money > 0 &&
            f->UpgradeMoneyLeft() <= money + 1)
            return;
    }
    if (Unit* player = _player.Get()) {
        if (FacilityZone* sleeper = ManagerWaker::NearestSleeper(_zones, player->UnitPosition())) {
            _target = Target{Goal::WakeUp, sleeper->FacilityZoneType(),
                             sleeper->transform().position(), ZoneRadius(*sleeper)};
            _goal = Goal::WakeUp;
            return;
        }
    }
    if (auto up = BestUpgrade(money)) {
        _target = *up;
        _goal = Goal::Upgrade;
        return;
    }
    // The cheapest upgrade still out of reach sets how much is worth fetching.
    double needed = 1e300;
    for (auto& ref : _zones) {
        FacilityZone* z = ref.Get();
        if (!z || !z->enabled() || z->AreaType() != eFacilityZone::Upgrade) continue;
        if (auto f = _maps->GetFacility(z->FacilityZoneType());
            f && !f->IsMaxLevel() && IsUnlocked(*f, _progression->CurrentLevel())) {
            needed = std::min(needed, f->UpgradeMoneyLeft() - money);
        }
    }
    if (_goal == Goal::Collect) {
        auto f = _maps->GetFacility(_target.facility);
        bool shown = true;
        for (auto& ref : _zones) {
            FacilityZone* z = ref.Get();
            if (z && z->FacilityZoneType() == _target.facility &&
                z->AreaType() == eFacilityZone::Storage)
                shown = ShowsMoney(*z);
        }
        if (f && f->IncomeProps() > 0 && shown) return;  // still picking up
    }
    if (_goal == Goal::Work && engine::Time::time() < _workUntil) return;
    if (auto stack = BestStack(needed)) {
        _target = *stack;
        _goal = Goal::Collect;
        return;
    }
    if (auto work = BestWork()) {
        bool fresh = _goal != Goal::Work || work->facility != _target.facility;
        _target = *work;
        _goal = Goal::Work;
        if (fresh) {
            auto f = _maps->GetFacility(work->facility);
            _workUntil = engine::Time::time() + 2.0 + kWorkCycles * (f ? f->ProcessingTime() : 3.0);
        }
        return;
    }
    // Nothing to work or pay for: pick up whatever lies in a stack rather than
    // stand, else wait on the cheapest upgrade's pad and pay in as money comes.
    if (auto stack = BestStack(0)) {
        _target = *stack;
        _goal = Goal::Collect;
        return;
    }
    if (auto saving = CheapestUpgrade()) {
        _target = *saving;
        _goal = Goal::Upgrade;
        return;
    }
    _goal = Goal::None;
}

void AutoplayBot::Steer() {
    Unit* player = _player.Get();
    auto* cam = engine::CameraComponent::main();
    // Sitting out a scene: the stick is let go and the plan waits for its end.
    if (!player || !cam || _goal == Goal::None || AutoplayNeeds::IsBusy(player)) {
        Release();
        return;
    }
    glm::vec3 p = player->UnitPosition();
    glm::vec3 to = _target.position - p;
    to.y = 0;
    float distance = std::sqrt(to.x * to.x + to.z * to.z);
    // Stand well inside the zone: paying and working need the player still.
    if (distance < std::max(0.3f, _target.radius * 0.45f)) {
        Release();
        _stuckSince = -1;
        return;
    }
    // The stick direction is that of the route's next turn on screen.
    glm::vec3 aim = _route.Aim(p, _target.position, _target.radius * 0.45f);
    if (glm::length(glm::vec2(aim.x - p.x, aim.z - p.z)) < 0.15f) {
        Release();  // as near as the walls let it come
        return;
    }
    const engine::Camera& camera = cam->camera();
    glm::vec3 a = camera.WorldToScreenPoint(p);
    glm::vec3 b = camera.WorldToScreenPoint(aim);
    glm::vec2 dir(b.x - a.x, -(b.y - a.y));
    if (glm::length(dir) < 1e-3f) dir = glm::vec2(0, 1);
    dir = glm::normalize(dir);

    double now = engine::Time::time();
    float moved = glm::length(glm::vec2(p.x - _lastPosition.x, p.z - _lastPosition.z));
    if (moved > 0.02f) {
        _stuckSince = -1;
        _lastPosition = p;
    } else if (_stuckSince < 0) {
        _stuckSince = now;
    } else if (now - _stuckSince > 0.75 && now > _sidestepUntil) {
        // Blocked by a wall or a prop: go round it to one side for a moment.
        // The finger is lifted and put down again, since a press made while
        // input was blocked (a map load) never reached the joystick.
        Release();
        _sidestepUntil = now + 0.8;
        _sidestepSign = -_sidestepSign;
        _stuckSince = -1;
        _route.Blocked();
    }
    if (now < _sidestepUntil)
        dir = glm::normalize(glm::vec2(-dir.y, dir.x) * _sidestepSign + dir * 0.3f);
    Walk(dir);
}

void AutoplayBot::Walk(glm::vec2 d) {
    glm::vec2 screen = engine::Input::screenSize();
    // Low in the middle of the screen: the joystick's touch area, clear of the HUD.
    if (!_fingerDown) {
        _pressAt = glm::vec2(screen.x * 0.5f, screen.y * 0.72f);
        Down(kFinger, _pressAt);
        _fingerDown = true;
        return;
    }
    Move(kFinger, _pressAt + glm::vec2(d.x, -d.y) * kStickRadius);
}

void AutoplayBot::Release() {
    if (!_fingerDown) return;
    Up(kFinger, _pressAt);
    _fingerDown = false;
}

void AutoplayBot::Report() {
    double now = engine::Time::time();
    if (now + 1e-9 < _nextReport) return;
    _nextReport += 60.0;
    int minute = static_cast<int>(std::lround(now / 60.0));
    const char* map = ToString(_maps->LoadedMap());
    double money = _storage->Count(eStorageItem::Dollars);
    int level = _progression->CurrentLevel();
    if (_options.printProgress) {
        std::printf("autoplay %3d min  map %-8s  level %2d  money %.0f  goal %s\n", minute, map,
                    level, money, GoalName(_goal));
        std::fflush(stdout);
    }
    if (_report) {
        _report->Row(now, GoalName(_goal), money, *_maps, *_progression,
                     engine::Injector::Global().Get<PlayerParametersModel>().get());
    }
}

}  // namespace game
