/*
 * Runs the baking cycle and keeps the plates in step with the facility's stored income.
 * TickRoutine advances the model once a frame; while a cake is under way ProcessingTick turns
 * progress into a stage, and SetStage starts that stage's routine in place of the last one. When a
 * cake completes, DropCakes fills slots up to the stored count, and TryTakeCake empties them
 * again. SetUp has to run first, since it records the rest positions of cakes and dough that the
 * animations return to.
 */
#include "game/facilities/bakery/BakeryProcessingZone.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

using engine::Ease;
using engine::Tweens;

// Reads one of the two slot lists and refuses a file whose lists differ in
// length, whichever of them comes first.
engine::FieldSet::Setter SlotList(
    std::vector<engine::Ref<engine::Object>> BakeryProcessingZone::*own,
    std::vector<engine::Ref<engine::Object>> BakeryProcessingZone::*other, const char* ownName,
    const char* otherName) {
    // The check runs after each list is read and is skipped while the other is still empty, so
    // with two filled lists it is the second one read that gets compared.
    return [own, other, ownName, otherName](engine::Component& c, const nlohmann::json& j,
                                            engine::LoadContext& ctx) {
        auto& zone = static_cast<BakeryProcessingZone&>(c);
        engine::ReadValue(j, zone.*own, ctx);
        const auto& others = zone.*other;
        if (!others.empty() && others.size() != (zone.*own).size()) {
            throw engine::DataError(std::string(ownName) + " lists " +
                                    std::to_string((zone.*own).size()) + " slots but " + otherName +
                                    " lists " + std::to_string(others.size()));
        }
    };
}

}  // namespace

void BakeryProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("ZoneMarker", &BakeryProcessingZone::_processingZoneMarker);
    f.Field("CakeReference", &BakeryProcessingZone::_cakeReference);
    f.Field("OwenDoor", &BakeryProcessingZone::_owenDoor);
    f.Field("OwenInside", &BakeryProcessingZone::_owenInside);
    f.Field("Dough", &BakeryProcessingZone::_dough);
    f.Field("OwenParticles", &BakeryProcessingZone::_owenParticles);
    f.Field("SmokeParticles", &BakeryProcessingZone::_smokeParticles);
    f.Custom("Cakes", SlotList(&BakeryProcessingZone::_cakes, &BakeryProcessingZone::_plates,
                               "Cakes", "Plates"));
    f.Custom("Plates", SlotList(&BakeryProcessingZone::_plates, &BakeryProcessingZone::_cakes,
                                "Plates", "Cakes"));
    f.Field("DoughToOwen", &BakeryProcessingZone::_doughToOwen);
    f.Field("CakeReady", &BakeryProcessingZone::_cakeReady);
    f.Field("CakeReset", &BakeryProcessingZone::_cakeReset);
}

// The index is not checked here: callers stay below SlotsCount, which fits both lists. The result
// is null when the slot's reference is empty.
engine::Object* BakeryProcessingZone::Cake(int32_t i) const {
    return _cakes[static_cast<size_t>(i)].Get();
}

engine::Object* BakeryProcessingZone::Plate(int32_t i) const {
    return _plates[static_cast<size_t>(i)].Get();
}

// A slot needs both its cake and its plate; a list left short in a file
// costs the slots it lacks, never a crash.
int32_t BakeryProcessingZone::SlotsCount() const {
    return static_cast<int32_t>(std::min(_cakes.size(), _plates.size()));
}

// Counts by the active flag, so a cake still falling onto its plate already counts and one just
// taken no longer does.
int32_t BakeryProcessingZone::ShownCakes() const {
    int32_t shown = 0;
    for (int32_t i = 0; i < SlotsCount(); ++i) {
        if (engine::Object* cake = Cake(i); cake && cake->activeSelf()) ++shown;
    }
    return shown;
}

// Only whole cakes count: an income of 2.9 gives 2. The clamp keeps the result within the slots
// there are, so it can be compared with ShownCakes.
int32_t BakeryProcessingZone::StoredCakes() const {
    if (!_facility) return 0;
    return std::clamp(static_cast<int32_t>(std::floor(_facility->IncomeStored())), 0, SlotsCount());
}

bool BakeryProcessingZone::HasAnyCake() const {
    return ShownCakes() > 0;
}

void BakeryProcessingZone::SetUp() {
    FacilityProcessingZone::SetUp();
    // The plates bound the cakes the facility reports.
    if (_facility) _facility->SetPropsCap(SlotsCount());
    // Set before CheckRoom below, which acts only on a change: a bakery that loads full then
    // shrinks its marker, and one with room leaves it alone.
    _isServiceActive = true;
    SetEmitter(_owenParticles, false);
    SetEmitter(_smokeParticles, false);
    _cakePositions.clear();
    const int32_t stored = StoredCakes();
    for (int32_t i = 0; i < SlotsCount(); ++i) {
        engine::Object* cake = Cake(i);
        engine::Object* plate = Plate(i);
        // An empty cake reference still gets an entry, so that the positions stay aligned with the
        // slot indices DropCakes uses.
        _cakePositions.push_back(cake ? cake->transform().localPosition() : glm::vec3(0.0f));
        if (cake) cake->SetActive(stored > i);
        if (plate) plate->SetActive(stored > i);
    }
    // Must be saved before PoseForProgress, which may move the dough into the oven.
    if (engine::Object* dough = _dough.Get()) _doughPosition = dough->transform().localPosition();
    PoseForProgress(_facility ? _facility->ProcessingProgress() : 0.0f);
    CheckRoom();
}

// Puts door and dough straight into the pose for a loaded progress, without tweens. With the
// default thresholds, 0.1 and 0.9 give dough at rest, 0.5 gives flattened dough in the oven and
// 0.75 gives hidden dough. The stage is left unchanged, so the first ProcessingTick can still
// start its routine.
void BakeryProcessingZone::PoseForProgress(float p) {
    if (engine::Object* door = _owenDoor.Get())
        door->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    engine::Object* dough = _dough.Get();
    if (!dough) return;
    engine::Transform& t = dough->transform();
    if (p > _cakeReset || p < _doughToOwen) {
        t.SetLocalPosition(_doughPosition);
        t.SetLocalScale(glm::vec3(1.0f));
    } else if (p > _cakeReady) {
        t.SetLocalPosition(_doughPosition);
        t.SetLocalScale(glm::vec3(0.0f));
    } else if (p > _doughToOwen) {
        if (engine::Object* inside = _owenInside.Get())
            t.SetPosition(inside->transform().position());
        t.SetLocalScale(glm::vec3(1.5f, 0.2f, 1.5f));
    }
}

// Tweens the marker only when room appears or runs out, so repeated calls with the same answer do
// not restart the animation. It counts shown cakes, so call it after cakes have been switched on
// or off.
void BakeryProcessingZone::CheckRoom() {
    engine::Object* marker = _processingZoneMarker.Get();
    if (HasRoom()) {
        if (!_isServiceActive && marker)
            Tweens::Scale(marker->transform(), 1.0f, 0.25f).SetEase(Ease::OutQuad);
        _isServiceActive = true;
    } else {
        if (_isServiceActive && marker)
            Tweens::Scale(marker->transform(), 0.0f, 0.25f).SetEase(Ease::InQuad);
        _isServiceActive = false;
    }
}

// Does nothing for an empty reference, so callers need not test theirs.
void BakeryProcessingZone::SetEmitter(const engine::Ref<engine::Object>& emitter, bool on) {
    if (engine::Object* o = emitter.Get()) o->SetActive(on);
}

engine::Routine BakeryProcessingZone::FacilityTickRoutine() {
    return TickRoutine(this);
}

// Lives as long as a unit is in the zone or the facility can complete by itself. Units are pruned
// first in each pass, so the head count that decides whether to go on is current.
engine::Routine BakeryProcessingZone::TickRoutine(BakeryProcessingZone* self) {
    self->OnProcessingStarted();
    while (true) {
        if (self->PruneUnits()) self->OnUnitsCountChanged();
        const Facility* facility = self->_facility.get();
        const bool selfCompleting = facility && facility->CanAutocompleteProcessing();
        const bool nobody = self->UnitsInRangeCount() == 0;
        if (nobody && !selfCompleting) break;
        if (!self->HasRoom()) {
            // Full plates: wait for the courier to make room. A self-completing
            // bakery with nobody at it and no cake under way has nothing to
            // finish, so it ends instead of waiting for ever.
            const bool underWay = facility && facility->ProcessingProgress() > 0.0f;
            if (nobody && !underWay) break;
            // The model is not ticked on this path, so this loop does not advance the cake while
            // the plates are full.
            co_await engine::NextFrame{};
            continue;
        }
        // A true result means a cake was completed in this tick. That frame goes to dropping it,
        // and the stage is next updated a frame later.
        if (self->_mapsModel && self->_mapsModel->TickFacilityProcessing(
                                    self->_facilityType, self->ProcessingOrigin().position())) {
            self->ProcessingFinished();
        } else {
            self->ProcessingTick();
        }
        co_await engine::NextFrame{};
    }
    self->OnProcessingEnded();
    self->_facilityTickHandle.Reset();
}

// SetStage ignores a stage that has not changed, so a visit resuming in the same stage needs the
// two lines after the tick: they relight the oven and restart the kneading that OnProcessingEnded
// stopped.
void BakeryProcessingZone::OnProcessingStarted() {
    if (!HasRoom()) {
        MakeCakesJump();
        return;
    }
    ProcessingTick();
    if (_currentStage == CurrentStage::DoughtToOwen) SetEmitter(_owenParticles, true);
    if (_currentStage == CurrentStage::Preparation) RestartStage();
}

// Kneading loops without end and has to be stopped here. The other stage routines run out by
// themselves, so they may finish after the zone has emptied.
void BakeryProcessingZone::OnProcessingEnded() {
    if (_currentStage == CurrentStage::DoughtToOwen) SetEmitter(_owenParticles, false);
    if (_currentStage == CurrentStage::Preparation) StopRoutine(_currentStageRoutine);
}

// Tests from the highest threshold down, so the first match wins: with the defaults, 0.85 is
// Reset, 0.75 FinishBaking, 0.5 DoughtToOwen and 0.1 Preparation. Progress exactly equal to
// _doughToOwen keeps the current stage.
void BakeryProcessingZone::ProcessingTick() {
    const float p = _facility ? _facility->ProcessingProgress() : 0.0f;
    if (p > _cakeReset) {
        SetStage(CurrentStage::Reset);
    } else if (p > _cakeReady) {
        SetStage(CurrentStage::FinishBaking);
    } else if (p > _doughToOwen) {
        SetStage(CurrentStage::DoughtToOwen);
    } else if (p < _doughToOwen) {
        SetStage(CurrentStage::Preparation);
    }
}

void BakeryProcessingZone::SetStage(CurrentStage stage) {
    // ProcessingTick comes here every frame; without this test the stage's routine would start
    // over each time and never get past its beginning.
    if (stage == _currentStage) return;
    _currentStage = stage;
    RestartStage();
}

// Stops the old routine before starting the next, because they animate the same dough and door.
// _currentStage must already hold the new stage.
void BakeryProcessingZone::RestartStage() {
    StopRoutine(_currentStageRoutine);
    _currentStageRoutine.Reset();
    switch (_currentStage) {
        case CurrentStage::Preparation:
            _currentStageRoutine = StartRoutine(PreparationRoutine(this));
            break;
        case CurrentStage::DoughtToOwen:
            _currentStageRoutine = StartRoutine(DoughToOwenRoutine(this));
            break;
        case CurrentStage::FinishBaking:
            _currentStageRoutine = StartRoutine(FinishBakingRoutine(this));
            break;
        case CurrentStage::Reset:
            _currentStageRoutine = StartRoutine(ResetRoutine(this));
            break;
        case CurrentStage::Idle:
            break;
    }
}

void BakeryProcessingZone::ProcessingFinished() {
    FacilityProcessingZone::ProcessingFinished();
    // Cakes drop before the room check, which would otherwise still see the last slot as empty and
    // leave the marker up.
    DropCakes();
    CheckRoom();
}

// Works from the difference between stored and shown: with 3 stored and slots 0 and 2 shown, one
// is missing and slot 1 gets it. A zero or negative difference drops nothing.
void BakeryProcessingZone::DropCakes() {
    int32_t missing = StoredCakes() - ShownCakes();
    for (int32_t i = 0; i < SlotsCount() && missing > 0; ++i) {
        engine::Object* cake = Cake(i);
        engine::Object* plate = Plate(i);
        if (!cake || cake->activeSelf()) continue;
        --missing;
        const glm::vec3 home = _cakePositions[static_cast<size_t>(i)];
        engine::Transform& ct = cake->transform();
        Tweens::Kill(ct, true);
        ct.SetLocalScale(glm::vec3(0.0f));
        // The cake starts 5 units above its plate and half turned; the tweens below bring it home
        // in half a second.
        ct.SetLocalPosition(home + glm::vec3(0.0f, 5.0f, 0.0f));
        ct.SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        cake->SetActive(true);
        Tweens::LocalMove(ct, home, 0.5f).SetEase(Ease::InCubic);
        Tweens::Scale(ct, 1.0f, 0.5f).SetEase(Ease::OutSine);
        Tweens::LocalRotateEuler(ct, glm::vec3(0.0f), 0.4f);
        if (plate) {
            // Must come before the plate is switched on: a shrink left over from TryTakeCake ends
            // by switching the plate off, which would hide it under the new cake.
            Tweens::Kill(plate->transform(), true);
            plate->transform().SetLocalScale(glm::vec3(0.0f));
            plate->SetActive(true);
            Tweens::Scale(plate->transform(), 1.0f, 0.25f);
        }
    }
}

bool BakeryProcessingZone::TryTakeCake(glm::vec3& cakePosition) {
    cakePosition = glm::vec3(0.0f);
    // Taken before the cake is hidden, so the model is told the count including the one being
    // sold, for example 3 shown and 1 collected.
    const int32_t shown = ShownCakes();
    // A cake is only sold when the model holds it too.
    if (shown == 0 || StoredCakes() == 0) return false;
    for (int32_t i = 0; i < SlotsCount(); ++i) {
        engine::Object* cake = Cake(i);
        if (!cake || !cake->activeSelf()) continue;
        Tweens::Kill(cake->transform(), true);
        cakePosition = cake->transform().position();
        cake->SetActive(false);
        if (engine::Object* plate = Plate(i)) {
            Tweens::Kill(plate->transform(), true);
            // The callback runs after the shrink, when the plate may be gone, so it holds a
            // reference and looks the object up again.
            engine::Ref<engine::Object> ref = plate->ref();
            Tweens::Scale(plate->transform(), 0.0f, 0.2f).OnComplete([ref] {
                if (engine::Object* p = ref.Get()) {
                    p->SetActive(false);
                    // Full size is restored while the plate is hidden, so that code which merely
                    // activates it does not show it at scale zero.
                    p->transform().SetLocalScale(glm::vec3(1.0f));
                }
            });
        }
        break;
    }
    if (_mapsModel) _mapsModel->CollectItemFromFacility(_facilityType, shown, 1);
    // Runs after the cake is hidden, so a bakery that was full brings its marker back at once.
    CheckRoom();
    return true;
}

void BakeryProcessingZone::MakeCakesJump() {
    // Entering again during a wave replaces it, so two waves never run over the same cakes.
    StopRoutine(_jumpRoutine);
    _jumpRoutine = StartRoutine(JumpRoutine(this));
}

// Sends a hop along the slots: slot 0 at once, slot 1 after about 0.2 seconds, slot 2 after 0.4.
// Each hop lasts 0.4 seconds, so neighbours overlap. A slot without a cake object still takes its
// turn in the timing.
engine::Routine BakeryProcessingZone::JumpRoutine(BakeryProcessingZone* self) {
    for (int32_t i = 0; i < self->SlotsCount(); ++i) {
        if (engine::Object* cake = self->Cake(i)) {
            Tweens::Kill(cake->transform(), true);
            Tweens::PunchPosition(cake->transform(), glm::vec3(0.0f, 0.5f, 0.0f), 0.4f, 2, 1.0f);
            Tweens::PunchScale(cake->transform(), glm::vec3(0.1f), 0.4f, 2, 1.0f);
        }
        co_await engine::Seconds{0.2f};
    }
    self->_jumpRoutine.Reset();
}

// Kneads the dough in a cycle of about 0.6 seconds, stretched on the way up and back to normal on
// the way down. It ends only when RestartStage or OnProcessingEnded stops it, unless there is no
// dough.
engine::Routine BakeryProcessingZone::PreparationRoutine(BakeryProcessingZone* self) {
    self->SetEmitter(self->_owenParticles, false);
    engine::Object* dough = self->_dough.Get();
    if (!dough) co_return;
    engine::Transform& t = dough->transform();
    Tweens::Kill(t);
    // The saved rest position is used, not the current one: a run stopped in mid-hop would
    // otherwise make the dough creep upwards.
    const glm::vec3 home = self->_doughPosition;
    while (true) {
        engine::TweenHandle up =
            Tweens::LocalMove(t, home + glm::vec3(0.0f, 0.25f, 0.0f), 0.3f).SetEase(Ease::OutSine);
        Tweens::Scale(t, glm::vec3(0.5f, 1.5f, 0.5f), 0.3f).SetEase(Ease::OutSine);
        // The scale tween has the same length, so waiting for the move covers both.
        co_await up;
        engine::TweenHandle down = Tweens::LocalMove(t, home, 0.3f).SetEase(Ease::InSine);
        Tweens::Scale(t, glm::vec3(1.0f), 0.3f).SetEase(Ease::InSine);
        co_await down;
    }
}

// Takes about a second: 0.25 to lift, 0.5 to fly and 0.25 to flatten while the door closes. The
// oven is lit last, once the dough is inside. If progress reaches the next stage sooner,
// RestartStage cuts this short.
engine::Routine BakeryProcessingZone::DoughToOwenRoutine(BakeryProcessingZone* self) {
    engine::Object* dough = self->_dough.Get();
    engine::Object* door = self->_owenDoor.Get();
    engine::Object* inside = self->_owenInside.Get();
    if (!dough || !inside) co_return;
    engine::Transform& t = dough->transform();
    Tweens::Kill(t);
    if (door) Tweens::Kill(door->transform());
    engine::TweenHandle lift =
        Tweens::LocalMove(t, self->_doughPosition + glm::vec3(0.0f, 0.5f, 0.0f), 0.25f)
            .SetEase(Ease::OutSine);
    Tweens::Scale(t, glm::vec3(1.0f), 0.25f).SetEase(Ease::InSine);
    // The door opens alongside the lift and is not awaited, so it is still swinging when the
    // flight begins.
    if (door)
        Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f, 0.0f, -75.0f), 0.5f)
            .SetEase(Ease::OutSine);
    co_await lift;
    const glm::vec3 s = t.position();
    const glm::vec3 e = inside->transform().position();
    // Normalising a zero vector would give NaN, so coinciding ends get no direction and hence no
    // sideways bend.
    const glm::vec3 d = glm::distance(s, e) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(e - s);
    // Bends the flight sideways: from (0,0,0) to (10,0,0) the direction is (1,0,0), its cross
    // product with up is (0,0,1), and the middle point becomes (7,0,3).
    const glm::vec3 middle = s + 0.7f * (e - s) + 3.0f * glm::cross(d, glm::vec3(0.0f, 1.0f, 0.0f));
    co_await TweenExtensions::DoBezierMove(t, middle, e, 0.5f).SetEase(Ease::InSine);
    Tweens::Scale(t, glm::vec3(1.5f, 0.2f, 1.5f), 0.25f).SetEase(Ease::InSine);
    if (door) {
        co_await Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f), 0.25f)
            .SetEase(Ease::InSine);
    } else {
        // Stands in for the door's closing time, so the oven lights after the same delay without a
        // door.
        co_await engine::Seconds{0.25f};
    }
    // A flight that was under way when the player left still ends in a lit oven.
    self->SetEmitter(self->_owenParticles, true);
}

engine::Routine BakeryProcessingZone::FinishBakingRoutine(BakeryProcessingZone* self) {
    self->SetEmitter(self->_owenParticles, false);
    engine::Object* dough = self->_dough.Get();
    engine::Object* door = self->_owenDoor.Get();
    if (dough) {
        Tweens::Kill(dough->transform());
        // The dough returns to its start unseen, at scale zero, ready for ResetRoutine to grow it
        // there.
        dough->transform().SetLocalPosition(self->_doughPosition);
        dough->transform().SetLocalScale(glm::vec3(0.0f));
    }
    engine::TweenHandle open;
    if (door) {
        Tweens::Kill(door->transform());
        open = Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f, 0.0f, -35.0f), 0.3f)
                   .SetEase(Ease::OutSine);
    }
    // Off for a frame, then on: the smoke puffs again for every cake.
    self->SetEmitter(self->_smokeParticles, false);
    co_await engine::NextFrame{};
    // The smoke object stays active from here until the next cake finishes or SetUp runs.
    self->SetEmitter(self->_smokeParticles, true);
    co_await open;
    if (door)
        Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f), 0.3f).SetEase(Ease::InSine);
}

// Closes the door again because entering this stage may have stopped FinishBakingRoutine before
// its own closing tween. The dough only needs its size back, as that stage has normally put it
// home.
engine::Routine BakeryProcessingZone::ResetRoutine(BakeryProcessingZone* self) {
    self->SetEmitter(self->_owenParticles, false);
    if (engine::Object* door = self->_owenDoor.Get()) {
        Tweens::Kill(door->transform());
        Tweens::LocalRotateEuler(door->transform(), glm::vec3(0.0f), 0.3f).SetEase(Ease::InSine);
    }
    if (engine::Object* dough = self->_dough.Get()) {
        Tweens::Kill(dough->transform());
        Tweens::Scale(dough->transform(), 1.0f, 0.15f).SetEase(Ease::InSine);
    }
    // A wait is needed for this function to be a coroutine at all; the tweens above carry on
    // without it.
    co_await engine::NextFrame{};
}

}  // namespace game
