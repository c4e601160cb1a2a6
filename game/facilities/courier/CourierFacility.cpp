/*
 * Plays a courier's visits from one endless coroutine. TickRoutine waits for the bakery's first
 * goods and the required level, advances the facility's processing frame by frame and, when a
 * cycle completes, awaits TripRoutine. A trip raises the lift, walks the courier to the table,
 * boxes the cakes the bakery hands over and takes them back down. The stages share _courier,
 * _boxes and the rest positions stored in Start, and depend on running in that order. Because the
 * trip is awaited, processing is not ticked here while the courier is out.
 */
#include "game/facilities/courier/CourierFacility.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/bakery/BakeryProcessingZone.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/units/AiCourierNPCUnit.h"
#include "game/utils/TextFormatterExtensions.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

namespace game {

namespace {

using engine::Ease;
using engine::Tweens;

// Looked up once and shared by Awake, GhostAlpha and the fades, so they all address the same
// property.
const int32_t ALPHA_MODIFIER = engine::Material::PropertyId("_AlphaModifier");

// Unset or destroyed objects are skipped, which makes these scene parts optional.
void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

// The strings are the names used in the data, and some differ from their members (TimeCounter
// fills _courierTimeCounter), so change one only together with the data.
void CourierFacility::DescribeFields(engine::FieldSet& f) {
    f.Field("CourierUI", &CourierFacility::_courierUI);
    f.Field("CourierPrefab", &CourierFacility::_courierPrefab);
    f.Field("CakeBox", &CourierFacility::_cakeBox);
    f.Field("Bakery", &CourierFacility::_bakery);
    f.Field("Elevator", &CourierFacility::_elevator);
    f.Field("CourierSpawn", &CourierFacility::_courierSpawn);
    f.Field("PathDoor", &CourierFacility::_pathDoor);
    f.Field("PathPostDoor", &CourierFacility::_pathPostDoor);
    f.Field("PathCakes", &CourierFacility::_pathCakes);
    f.Field("PathCakesZone", &CourierFacility::_pathCakesZone);
    f.Field("ElevatorDoorL", &CourierFacility::_elevatorDoorL);
    f.Field("ElevatorDoorR", &CourierFacility::_elevatorDoorR);
    f.Field("FlatDoor", &CourierFacility::_flatDoor);
    f.Field("TimeCounter", &CourierFacility::_courierTimeCounter);
    f.Field("TimerHolder", &CourierFacility::_courierTimerHolder);
    f.Field("ArrivedHolder", &CourierFacility::_courierArrivedHolder);
    f.Field("WaitingHolder", &CourierFacility::_courierWaitingHolder);
    f.Field("CakeParticles", &CourierFacility::_cakeParticles);
    f.Field("CakeNotFound", &CourierFacility::_cakeNotFound);
    f.Field("CakeFakes", &CourierFacility::_cakeFakes);
}

void CourierFacility::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
    injector.Into(_progressionModel);
}

engine::Transform* CourierFacility::CourierObject() const {
    engine::Object* courier = _courier.Get();
    return courier ? &courier->transform() : nullptr;
}

// Looked up anew on each call, because the routines suspend between uses and the object may be
// gone when they resume.
AiCourierNPCUnit* CourierFacility::Courier() const {
    engine::Object* courier = _courier.Get();
    return courier ? courier->GetComponent<AiCourierNPCUnit>() : nullptr;
}

BakeryProcessingZone* CourierFacility::Bakery() const {
    return _bakery.Get();
}

// Before Awake has made the material, the ghosts count as fully transparent.
float CourierFacility::GhostAlpha() const {
    return _ghostMaterial ? _ghostMaterial->GetFloat(ALPHA_MODIFIER) : 0.0f;
}

// An unset point reads as the world origin, not as "stay here", so the path points need to be set
// in the scene.
glm::vec3 CourierFacility::PositionOf(const engine::Ref<engine::Object>& o) {
    engine::Object* obj = o.Get();
    return obj ? obj->transform().position() : glm::vec3(0.0f);
}

void CourierFacility::Awake() {
    if (engine::Object* sign = _cakeNotFound.Get())
        sign->transform().SetLocalScale(glm::vec3(0.0f));
    // Warm the effect up out of sight, so its first real use does not stall.
    if (FacilityParticleEmitter* particles = _cakeParticles.Get()) {
        particles->transform().SetPosition(glm::vec3(0.0f, -100.0f, 0.0f));
        particles->Play();
        particles->Stop();
    }
    // One material carries the fade value for all ghost cakes: the tweens write to it and Update
    // copies it to the renderers.
    _ghostMaterial = std::make_shared<engine::Material>();
    _ghostMaterial->SetFloat(ALPHA_MODIFIER, 0.0f);
    for (auto& ref : _cakeFakes) {
        if (engine::MeshRenderer* r = ref.Get()) {
            // Without alpha blending the opacity set in Update would not show. The ghosts stay
            // inactive until LookForCakesRoutine needs them.
            r->blend = engine::BlendMode::Alpha;
            r->object().SetActive(false);
        }
    }
}

void CourierFacility::Start() {
    // The closed positions are stored before anything moves the doors, as SlideElevatorDoors works
    // out its targets from them.
    if (engine::Object* l = _elevatorDoorL.Get()) _doorLStart = l->transform().position();
    if (engine::Object* r = _elevatorDoorR.Get()) _doorRStart = r->transform().position();
    if (engine::Object* e = _elevator.Get()) {
        // The scene holds the lift at its upper stop. That height is remembered, then the lift is
        // lowered by ELEVATOR_DROP to wait for the first trip.
        _elevatorStart = e->transform().position();
        e->transform().SetPosition(_elevatorStart - glm::vec3(0.0f, ELEVATOR_DROP, 0.0f));
    }
    // The bakery stands in a template of its own; when the scene does not
    // name it, the courier finds it on the map.
    if (!_bakery.Get()) {
        for (BakeryProcessingZone* zone :
             engine::World::Current().FindAll<BakeryProcessingZone>()) {
            if (zone->FacilityZoneType() == eFacility::Flat_Production_Bakery) {
                _bakery = engine::Ref<BakeryProcessingZone>::From(zone);
                break;
            }
        }
    }
    if (_mapsModel) {
        _courierFacility = _mapsModel->GetFacility(eFacility::Flat_Production_Courier);
        _bakeryFacility = _mapsModel->GetFacility(eFacility::Flat_Production_Bakery);
    }
    // A trip carries at most a full set of plates; the count it reports stays there.
    if (_courierFacility)
        _courierFacility->SetPropsCap(Bakery() ? std::max(Bakery()->SlotsCount(), 1) : 1);
    if (_progressionModel) {
        _progressionModel->OnPlayerLevelUpdate.Add<&CourierFacility::LevelUpdate>(this);
        _subscribed = true;
        // Reading the level here gives the right value before the first update arrives; from then
        // on LevelUpdate keeps it current.
        _currentLevel = _progressionModel->CurrentLevel();
    }
    // Started last, because the routine reads the facilities and the level set above as soon as it
    // runs.
    StartRoutine(TickRoutine(this));
}

void CourierFacility::OnDestroy() {
    if (_subscribed && _progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&CourierFacility::LevelUpdate>(this);
    _subscribed = false;
}

void CourierFacility::SetState(eCurierState state) {
    // Repeated states are dropped, so the despawned set by both DespawnRoutine and TripRoutine is
    // logged once per trip.
    if (state == _currentCourierState) return;
    _currentCourierState = state;
    engine::Log::Debug("courier: state ", static_cast<int32_t>(state), " at ", engine::Time::time(),
                       " s");
}

void CourierFacility::LevelUpdate(int32_t level) {
    // Only stores the level; TickRoutine polls it while the courier is locked.
    _currentLevel = level;
}

// The ghost cakes read the shared value; renderers without a shader of their
// own take it as their opacity.
void CourierFacility::Update() {
    const float alpha = GhostAlpha();
    for (auto& ref : _cakeFakes) {
        if (engine::MeshRenderer* r = ref.Get()) {
            // Only the opacity is replaced, so each cake keeps its own tint.
            glm::vec4 c = r->color;
            c.w = alpha;
            r->SetColor(c);
        }
    }
}

// Callers pass at most one true: waiting before the first goods, timer during the countdown,
// arrived during a trip.
void CourierFacility::ShowHolders(bool timer, bool arrived, bool waiting) {
    SetActive(_courierTimerHolder, timer);
    SetActive(_courierArrivedHolder, arrived);
    SetActive(_courierWaitingHolder, waiting);
}

engine::Routine CourierFacility::TickRoutine(CourierFacility* self) {
    // Borrowed from _bakeryFacility, which Start fills. When null, the opening wait is skipped and
    // the unlock level counts as 0.
    const Facility* bakery = self->_bakeryFacility.get();
    if (bakery && bakery->ProcessingsTotal() == 0) {
        self->ShowHolders(false, false, true);
        while (bakery->IncomeProps() < 1) co_await engine::NextFrame{};
        self->ShowHolders(false, false, false);
    }
    // Tests the counts, not whether the wait above ran: a bakery found at one cycle and one prop
    // skips the wait but still gets the quick first courier.
    if (bakery && self->_courierFacility && bakery->ProcessingsTotal() <= 1 &&
        bakery->IncomeProps() <= 1) {
        // The first courier comes at once: a cycle of no length completes on
        // the next tick, and reads back as a plain number from the save.
        self->_courierFacility->SetCustomProduction(0.0f, 1);
    }
    self->ShowHolders(true, false, false);
    while (true) {
        const int32_t unlockAt = bakery ? bakery->UnlockLevel() : 0;
        // While the level is too low the UI is hidden and processing is not ticked, so the
        // countdown does not run down unseen. One check a second is enough here.
        if (self->_currentLevel < unlockAt) {
            SetActive(self->_courierUI, false);
            while (self->_currentLevel < unlockAt) co_await engine::Seconds{1.0f};
            SetActive(self->_courierUI, true);
        }
        // This wait must stay ahead of the continue below: without a maps model the loop would
        // otherwise spin for ever within one frame.
        co_await engine::NextFrame{};
        if (!self->_mapsModel) continue;
        const bool done = self->_mapsModel->TickFacilityProcessing(
            eFacility::Flat_Production_Courier, self->obj_position());
        if (engine::UILabel* label = self->_courierTimeCounter.Get()) {
            if (self->_courierFacility)
                label->SetText(exToHumanTimeFormat(self->_courierFacility->ProcessingLeft()));
        }
        // Awaiting the trip keeps the loop here until the courier has left, so two trips cannot
        // overlap.
        if (done) co_await TripRoutine(self);
    }
}

engine::Routine CourierFacility::TripRoutine(CourierFacility* self) {
    self->_tripRunning = true;
    self->ShowHolders(false, true, false);
    // A routine hands back no value, so SpawnRoutine reports through this flag. The pointer stays
    // valid because this coroutine's frame outlives the awaited call.
    bool ready = false;
    co_await SpawnRoutine(self, &ready);
    if (ready) {
        co_await ToTableRoutine(self);
        BakeryProcessingZone* bakery = self->Bakery();
        // Checked on arrival at the table, so cakes finished during the walk count. Even after a
        // vain search TakeCakesRoutine still runs, and picks up a cake that appeared during the
        // blinking.
        if (!bakery || !bakery->HasAnyCake()) co_await LookForCakesRoutine(self);
        co_await TakeCakesRoutine(self);
        co_await BackToDoorRoutine(self);
        co_await DespawnRoutine(self);
    } else {
        engine::Log::Warning("courier: the courier never got ready; this trip is skipped");
        // SpawnRoutine has already raised the lift, so it is put back down for the next trip to
        // start from the bottom.
        if (engine::Object* e = self->_elevator.Get())
            e->transform().SetPosition(self->_elevatorStart - glm::vec3(0.0f, ELEVATOR_DROP, 0.0f));
    }
    self->ShowHolders(true, false, false);
    // Also covers the skipped trip, which never reaches DespawnRoutine.
    self->SetState(eCurierState::despawned);
    self->_tripRunning = false;
}

// The left door moves one unit along its own forward axis and the right one a unit against its
// own. Targets come from the stored closed positions, not the current ones, so repeated or
// interrupted slides cannot add up to a drift. The slide is not awaited; callers time their own
// pauses.
void CourierFacility::SlideElevatorDoors(bool open, float duration) {
    if (engine::Object* l = _elevatorDoorL.Get()) {
        glm::vec3 to = open ? _doorLStart + l->transform().forward() : _doorLStart;
        Tweens::Move(l->transform(), to, duration);
    }
    if (engine::Object* r = _elevatorDoorR.Get()) {
        glm::vec3 to = open ? _doorRStart - r->transform().forward() : _doorRStart;
        Tweens::Move(r->transform(), to, duration);
    }
}

// Only starts the walk; follow it with WaitWalk where the next step needs the courier to have
// arrived.
void CourierFacility::Walk(const engine::Ref<engine::Object>& to, bool keepCargo) {
    if (AiCourierNPCUnit* courier = Courier()) {
        if (keepCargo) {
            courier->MoveUnitWithCargoTowardsPoint(PositionOf(to));
        } else {
            courier->MoveUnitTowardsPoint(PositionOf(to));
        }
    }
}

void CourierFacility::TurnTo(const engine::Ref<engine::Object>& to) {
    if (AiCourierNPCUnit* courier = Courier())
        courier->RotateUnitTowardsPoint(PositionOf(to), 0.25f);
}

engine::Routine CourierFacility::WaitWalk(CourierFacility* self) {
    // The courier is fetched again each frame, so its disappearance ends the wait instead of
    // blocking the trip.
    while (AiCourierNPCUnit* courier = self->Courier()) {
        if (!courier->IsMoving()) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine CourierFacility::SpawnRoutine(CourierFacility* self, bool* ready) {
    engine::Object* elevator = self->_elevator.Get();
    // Awaited, so the lift is fully up before the courier is placed in it.
    if (elevator)
        co_await Tweens::Move(elevator->transform(), self->_elevatorStart, 1.0f)
            .SetEase(Ease::Linear);
    // The courier is made on the first trip and reused later. As a child of the lift it travels
    // down with it at the end.
    if (!self->_courier.Get() && elevator && !self->_courierPrefab.empty()) {
        engine::Object* made = engine::Templates::Instantiate(
            self->_courierPrefab.path, self->_elevatorStart - glm::vec3(0.0f, ELEVATOR_DROP, 0.0f),
            glm::quat(1, 0, 0, 0), &elevator->transform());
        if (made) self->_courier = made->ref();
    }
    // Bounded: a courier that cannot start must not hold the countdown for ever.
    double waited = 0;
    // A missing courier ends this loop at once, and the check below then leaves *ready false.
    while (self->Courier() && !self->Courier()->IsReady() && waited < READY_WAIT) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    AiCourierNPCUnit* courier = self->Courier();
    if (!courier || !courier->IsReady()) co_return;
    *ready = true;
    // Position and facing are set before activation, so the courier appears in its proper place.
    courier->TeleportUnitToPoint(PositionOf(self->_courierSpawn));
    courier->SetLookAt(PositionOf(self->_pathDoor));
    courier->object().SetActive(true);
    self->SetState(eCurierState::lift);
    self->SlideElevatorDoors(true, 0.35f);
    // Shorter than the 0.35 s door slide, so the courier sets off while the doors are still
    // opening.
    co_await engine::Seconds{0.2f};
}

engine::Routine CourierFacility::ToTableRoutine(CourierFacility* self) {
    self->Walk(self->_pathDoor, false);
    self->TurnTo(self->_pathDoor);
    // Gives the courier a second to clear the lift before the doors close behind it; WaitWalk then
    // covers the rest of the way.
    co_await engine::Seconds{1.0f};
    self->SlideElevatorDoors(false, 0.35f);
    self->SetState(eCurierState::corridor);
    co_await WaitWalk(self);
    self->TurnTo(self->_pathPostDoor);
    co_await engine::Seconds{0.2f};
    engine::Object* door = self->_flatDoor.Get();
    if (door) Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f, -90.0f, 0.0f), 0.3f);
    // The door needs 0.3 s to open, so the courier starts through while it is still swinging. It
    // is closed only after the walk to _pathPostDoor has ended.
    co_await engine::Seconds{0.1f};
    self->Walk(self->_pathPostDoor, false);
    co_await WaitWalk(self);
    if (door) Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f), 0.4f);
    self->SetState(eCurierState::apartment);
    self->Walk(self->_pathCakes, false);
    co_await WaitWalk(self);
    self->SetState(eCurierState::table);
    self->TurnTo(self->_pathCakesZone);
    co_await engine::Seconds{0.3f};
}

engine::Routine CourierFacility::LookForCakesRoutine(CourierFacility* self) {
    engine::Object* sign = self->_cakeNotFound.Get();
    if (sign) {
        if (engine::Transform* courier = self->CourierObject())
            sign->transform().SetPosition(courier->position() + glm::vec3(0.0f, 3.0f, 0.0f));
        // The sign was shrunk to nothing in Awake, so it has to grow to be seen.
        Tweens::Scale(sign->transform(), 1.0f, 0.25f);
    }
    co_await engine::Seconds{0.25f};
    // Reset before the ghosts are switched on, so they cannot flash up at an old opacity.
    self->_ghostMaterial->SetFloat(ALPHA_MODIFIER, 0.0f);
    for (auto& ref : self->_cakeFakes) {
        if (engine::MeshRenderer* r = ref.Get()) r->object().SetActive(true);
    }
    // Each fade runs inside its wait: two blinks in about a second and a quarter.
    const float fades[4][2] = {
        {0.0f, GHOST_ALPHA}, {GHOST_ALPHA, 0.0f}, {0.0f, GHOST_ALPHA}, {GHOST_ALPHA, 0.0f}};
    for (const auto& fade : fades) {
        // Each 0.25 s fade ends 0.06 s before the next begins, so two fades do not write the value
        // at the same time.
        TweenExtensions::DoSetFloat(self->_ghostMaterial, ALPHA_MODIFIER, fade[0], fade[1], 0.25f);
        co_await engine::Seconds{0.31f};
    }
    for (auto& ref : self->_cakeFakes) {
        if (engine::MeshRenderer* r = ref.Get()) r->object().SetActive(false);
    }
    self->_ghostMaterial->SetFloat(ALPHA_MODIFIER, 0.0f);
    // Not awaited: the sign shrinks while the next stage is already starting.
    if (sign) Tweens::Scale(sign->transform(), 0.0f, 0.25f);
}

engine::Routine CourierFacility::TakeCakesRoutine(CourierFacility* self) {
    BakeryProcessingZone* bakery = self->Bakery();
    engine::Transform* courier = self->CourierObject();
    if (!bakery || !courier) co_return;
    // Taken once, since the courier stands still while loading; all boxes stack over this point,
    // 0.6 in front of it.
    const glm::vec3 collect = courier->position() + courier->forward() * 0.6f;
    // Grows by 0.35 per cake, so the first three boxes end up 0.8, 1.15 and 1.5 above the
    // courier's position.
    float height = 0.0f;
    glm::vec3 cakeAt(0.0f);
    // The bakery is asked for again on each pass because the loop suspends. The cake's place comes
    // back in cakeAt, and a false result ends the loading.
    while (self->Bakery() && self->Bakery()->TryTakeCake(cakeAt)) {
        // An empty box or cake template only drops that visual; the cake is taken all the same.
        engine::Object* box =
            self->_cakeBox.empty() ? nullptr : engine::Templates::Instantiate(self->_cakeBox.path);
        const engine::TemplateRef& cakeRef = self->Bakery()->CakeReference();
        engine::Object* cake =
            cakeRef.empty() ? nullptr : engine::Templates::Instantiate(cakeRef.path);
        // A temporary cake marks the place while the box comes down over it, and is destroyed once
        // the box has landed.
        if (cake) cake->transform().SetPosition(cakeAt);
        if (FacilityParticleEmitter* particles = self->_cakeParticles.Get()) {
            particles->transform().SetPosition(cakeAt);
            particles->Play();
        }
        if (box) {
            // The box starts 3 above the cake at zero size; its drop and growth both last as long
            // as the wait below.
            box->transform().SetPosition(cakeAt + glm::vec3(0.0f, 3.0f, 0.0f));
            box->transform().SetLocalScale(glm::vec3(0.0f));
            Tweens::Move(box->transform(), cakeAt, 0.25f);
            Tweens::Scale(box->transform(), glm::vec3(0.8f, 0.5f, 0.8f), 0.25f);
        }
        co_await engine::Seconds{0.25f};
        if (FacilityParticleEmitter* particles = self->_cakeParticles.Get()) particles->Stop();
        if (cake) engine::Object::Destroy(cake);
        engine::Transform* holder = self->CourierObject();
        if (box && holder) {
            // As a child of the courier the box moves along with it. _boxes remembers it so that
            // DespawnRoutine can destroy it.
            box->transform().SetParent(holder, true);
            Tweens::Move(box->transform(), collect + glm::vec3(0.0f, height + 0.8f, 0.0f), 0.3f);
            self->_boxes.push_back(box->ref());
        } else if (box) {
            // With the courier gone nobody would carry the box or clear it later, so it is removed
            // here.
            engine::Object::Destroy(box);
        }
        height += 0.35f;
        if (AiCourierNPCUnit* c = self->Courier()) c->SetCargo(true);
        // Outlasts the 0.3 s flight to the stack, so a box is in place before the next one starts
        // or the courier leaves.
        co_await engine::Seconds{0.35f};
    }
}

engine::Routine CourierFacility::BackToDoorRoutine(CourierFacility* self) {
    self->SetState(eCurierState::return_to_corridor);
    // Loading is over, so one reading holds for both walks. Without boxes the courier uses the
    // plain walk.
    const bool cargo = !self->_boxes.empty();
    self->Walk(self->_pathPostDoor, cargo);
    co_await WaitWalk(self);
    engine::Object* door = self->_flatDoor.Get();
    if (door) Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f, -90.0f, 0.0f), 0.3f);
    self->Walk(self->_pathDoor, cargo);
    co_await WaitWalk(self);
    if (door) Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f), 0.3f);
}

engine::Routine CourierFacility::DespawnRoutine(CourierFacility* self) {
    self->SetState(eCurierState::return_to_lift);
    self->Walk(self->_courierSpawn, !self->_boxes.empty());
    co_await engine::Seconds{1.0f};
    self->SlideElevatorDoors(true, 0.35f);
    // The doors open a second into the walk but close only once the courier has stopped inside.
    co_await WaitWalk(self);
    self->SlideElevatorDoors(false, 0.35f);
    // Slightly longer than the 0.35 s slide, so the doors are shut before the lift moves.
    co_await engine::Seconds{0.4f};
    if (engine::Object* elevator = self->_elevator.Get())
        co_await Tweens::Move(elevator->transform(),
                              self->_elevatorStart - glm::vec3(0.0f, ELEVATOR_DROP, 0.0f), 1.0f)
            .SetEase(Ease::Linear);
    // Done after the descent, so the boxes do not vanish in view.
    for (auto& box : self->_boxes) {
        if (engine::Object* b = box.Get()) engine::Object::Destroy(b);
    }
    // The list must be empty for the next trip, which decides from it whether the courier walks
    // with cargo.
    self->_boxes.clear();
    self->SetState(eCurierState::despawned);
    // The courier itself is kept for the next trip, so its cargo state has to be reset by hand.
    if (AiCourierNPCUnit* c = self->Courier()) c->SetCargo(false);
}

}  // namespace game
