/*
 * Spawns a facility's manager and moves him through his poses. PlaceNow puts him in place at
 * start-up, BringIn plays an entrance through DropIn or SitDown, and Sleep and WakeUp switch his
 * animation later. The delayed start and both entrances share the handle _managerDelay, so
 * starting one stops whichever was running, and each routine clears the handle when it ends. Since
 * the manager may vanish during a wait, the routines look him up again afterwards through
 * Manager().
 */
#include "game/facilities/managers/FacilityManagerSpot.h"

#include "game/core/FacilityNumber.h"

#include "game/facilities/managers/ManagerWakeUpTrigger.h"
#include "game/units/AiManagerNPCUnit.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Templates.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float STAGGER_STEP = 0.345f;  // seconds between neighbouring lines at start-up
constexpr float DROP_HEIGHT = 5.0f;

}  // namespace

void FacilityManagerSpot::DescribeFields(engine::FieldSet& f) {
    f.Field("Manager", &FacilityManagerSpot::_managerTemplate)
        .Field("Seated", &FacilityManagerSpot::_seated)
        .Field("Chair", &FacilityManagerSpot::_chair)
        .Field("Marking", &FacilityManagerSpot::_marking)
        .Field("WakeUpTrigger", &FacilityManagerSpot::_wakeUpTrigger)
        .Custom("WorkState",
                [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                    auto& spot = static_cast<FacilityManagerSpot&>(c);
                    engine::ReadValue(j, spot._workState, ctx);
                    // Remembers that the file named a state, since the default value of _workState
                    // could not be told apart from a chosen one.
                    spot._workStateSet = true;
                });
}

AiManagerNPCUnit* FacilityManagerSpot::Manager() const {
    engine::Object* manager = _manager.Get();
    return manager ? manager->GetComponent<AiManagerNPCUnit>() : nullptr;
}

ManagerWakeUpTrigger* FacilityManagerSpot::WakeUpTrigger() const {
    return _wakeUpTrigger.Get();
}

eAnimState FacilityManagerSpot::WorkState() const {
    if (_workStateSet) return _workState;
    return _seated ? eAnimState::Printing : eAnimState::ConsoleWorking;
}

int FacilityManagerSpot::RowIndex(eFacility facility) {
    return FacilityNumber(facility).value_or(0);
}

AiManagerNPCUnit* FacilityManagerSpot::Spawn() {
    // One manager per spot, whatever calls come.
    if (AiManagerNPCUnit* existing = Manager()) return existing;
    // He is made a child of the spot, which is why a local position of zero elsewhere means
    // standing exactly on it.
    engine::Object* made = engine::Templates::Instantiate(_managerTemplate.path, &transform());
    if (!made) return nullptr;
    _manager = made->ref();
    AiManagerNPCUnit* manager = made->GetComponent<AiManagerNPCUnit>();
    if (!manager)
        engine::Log::Warning("manager template ", _managerTemplate.path,
                             " has no AiManagerNPCUnit");
    return manager;
}

// Spawns the manager if needed and resets his pose and the ground objects without tweens. A seated
// manager starts working at once; a standing one idles until his delay is over.
void FacilityManagerSpot::PlaceNow(eFacility facility) {
    AiManagerNPCUnit* manager = Spawn();
    if (engine::Object* marking = _marking.Get())
        marking->transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::Object* chair = _chair.Get()) {
        chair->transform().SetLocalScale(glm::vec3(1.0f));
        chair->SetActive(true);
    }
    if (!manager) return;
    engine::Transform& t = manager->transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
    if (_seated) {
        manager->SetAnimation(WorkState());
        return;
    }
    manager->SetAnimation(eAnimState::Idle);
    StopRoutine(_managerDelay);
    // Row index 2 waits 2 × 0.345 = 0.69 s, and index 0 starts without a wait.
    _managerDelay = StartRoutine(DelayedAnim(this, RowIndex(facility) * STAGGER_STEP));
}

void FacilityManagerSpot::BringIn() {
    if (engine::Object* marking = _marking.Get())
        engine::Tweens::Scale(marking->transform(), 0.0f, 0.3f);
    StopRoutine(_managerDelay);
    _managerDelay = StartRoutine(_seated ? SitDown(this) : DropIn(this));
}

void FacilityManagerSpot::Sleep() {
    // Stopped before the tween is finished below; otherwise the entrance could carry on after its
    // move and put the work animation over the sleep.
    StopRoutine(_managerDelay);
    _managerDelay.Reset();
    if (AiManagerNPCUnit* manager = Manager()) {
        // A manager caught mid-entrance falls asleep where he is meant to stand.
        engine::Tweens::Kill(manager->transform(), true);
        manager->SetAnimation(eAnimState::StandingSleep);
    }
}

void FacilityManagerSpot::WakeUp() {
    if (AiManagerNPCUnit* manager = Manager()) manager->SetAnimation(WorkState());
}

engine::Routine FacilityManagerSpot::DelayedAnim(FacilityManagerSpot* self, float seconds) {
    if (seconds > 0.0f) co_await engine::Seconds(seconds);
    if (AiManagerNPCUnit* manager = self->Manager()) manager->SetAnimation(self->WorkState());
    self->_managerDelay.Reset();
}

engine::Routine FacilityManagerSpot::DropIn(FacilityManagerSpot* self) {
    AiManagerNPCUnit* manager = self->Spawn();
    if (!manager) {
        self->_managerDelay.Reset();
        co_return;
    }
    engine::Transform& t = manager->transform();
    // He starts at zero scale, DROP_HEIGHT above the spot, and grows and falls over the same 0.5
    // s.
    manager->object().SetActive(true);
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition(glm::vec3(0.0f, DROP_HEIGHT, 0.0f));
    manager->SetAnimation(eAnimState::Idle);
    engine::Tweens::Scale(t, 1.0f, 0.5f);
    co_await engine::Tweens::LocalMove(t, glm::vec3(0.0f), 0.5f);
    // Looked up afresh, as he may have been destroyed while falling.
    if (AiManagerNPCUnit* landed = self->Manager()) landed->SetAnimation(self->WorkState());
    self->_managerDelay.Reset();
}

// Brings in the chair, then the manager, then slides the chair under him: 0.35 s to grow, a frame,
// 0.5 s to drop and 0.35 s to slide, about 1.2 s together. Without a chair only the manager's part
// plays.
engine::Routine FacilityManagerSpot::SitDown(FacilityManagerSpot* self) {
    engine::Object* chair = self->_chair.Get();
    const glm::vec3 seat = self->transform().position();
    glm::vec3 origin = chair ? chair->transform().position() : seat;
    glm::vec3 toSeat = seat - origin;
    // Height is dropped so that the chair slides level and the manager is not tilted when he turns
    // along this direction.
    toSeat.y = 0.0f;
    const float distance = glm::length(toSeat);
    // The unit direction from chair to seat, or zero when they coincide or there is no chair,
    // which avoids a division by zero. A chair at x = 2 and a seat at x = 5 give d = (1, 0, 0), so
    // the chair appears at x = 1 and later slides to 2.
    const glm::vec3 d = distance < 0.00001f ? glm::vec3(0.0f) : toSeat / distance;
    if (chair) {
        // The chair appears one unit back and slides in once he sits.
        chair->transform().SetLocalScale(glm::vec3(0.0f));
        chair->transform().SetPosition(origin - d);
        chair->SetActive(true);
        co_await engine::Tweens::Scale(chair->transform(), 1.0f, 0.35f);
    }
    AiManagerNPCUnit* manager = self->Spawn();
    if (!manager) {
        self->_managerDelay.Reset();
        co_return;
    }
    engine::Transform& t = manager->transform();
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition(glm::vec3(0.0f, DROP_HEIGHT, 0.0f));
    // A zero direction gives nothing to look at, so he keeps the rotation he was spawned with.
    if (d != glm::vec3(0.0f)) t.LookAt(t.position() + d);
    co_await engine::NextFrame{};
    manager = self->Manager();
    if (!manager) {
        self->_managerDelay.Reset();
        co_return;
    }
    manager->SetAnimation(eAnimState::Sitting);
    engine::Tweens::Scale(manager->transform(), 1.0f, 0.5f);
    co_await engine::Tweens::LocalMove(manager->transform(), glm::vec3(0.0f), 0.5f);
    // The chair is fetched again after the waits; origin still holds the place it had before it
    // was set back.
    if (engine::Object* slid = self->_chair.Get())
        co_await engine::Tweens::Move(slid->transform(), origin, 0.35f);
    if (AiManagerNPCUnit* seated = self->Manager()) seated->SetAnimation(self->WorkState());
    self->_managerDelay.Reset();
}

}  // namespace game
