/*
 * Takes the player's dollars in small steps while someone stands still in the zone and turns them
 * into progress towards the facility's next level. SetUp subscribes to the map and level events
 * and applies the present state; from then on a running payment routine calls TickUpgrade, which
 * moves money from StorageModel to MapsModel. MapsModel reports a reached level back through
 * OnUpgradeFinished, which swaps the facility's pieces and refills the delay timer the routine is
 * counting down. That shared timer is how a level-up pauses a routine that keeps running.
 */
#include "game/facilities/FacilityUpgradeZone.h"

#include "game/facilities/FacilityUpgradeMoneyAdd.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/render/UpgradeVfxSetup.h"
#include "game/ui/signs/UIFacilityUpgradeButton.h"
#include "game/ui/windows/WindowsService.h"
#include "game/units/Unit.h"
#include "game/utils/Rounding.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace game {

namespace {

void ReadLevelObjects(engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
    if (!j.is_array())
        throw engine::DataError(
            "expected a list of {\"Object\", \"RequiredLevel\", \"HideLevel\"}");
    auto& sets = static_cast<FacilityUpgradeZone&>(c);
    // Filled completely before it is handed over, so an error thrown halfway leaves the
    // component's list as it was.
    std::vector<FacilityUpgradeZone::LevelObjectSet> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        if (!e.is_object())
            throw engine::DataError("[" + std::to_string(i) + "]: expected an object");
        // Missing keys keep the struct's defaults: with RequiredLevel 0 and HideLevel -1 a piece
        // is there from the start and stays. An entry without an object is skipped later by
        // CheckObjects.
        if (e.contains("Object")) engine::ReadValue(e["Object"], out[i].Object, ctx);
        if (e.contains("RequiredLevel"))
            engine::ReadValue(e["RequiredLevel"], out[i].RequiredLevel, ctx);
        if (e.contains("HideLevel")) engine::ReadValue(e["HideLevel"], out[i].HideLevel, ctx);
    }
    sets.SetUpgradableObjects(std::move(out));
}

}  // namespace

void FacilityUpgradeZone::DescribeFields(engine::FieldSet& f) {
    FacilityZone::DescribeFields(f);
    f.Field("UpgradeButton", &FacilityUpgradeZone::_upgradeButton);
    f.Field("UpgradeParticles", &FacilityUpgradeZone::_upgradeParticles);
    f.Field("UpgradeVfx", &FacilityUpgradeZone::_upgradeVfx);
    f.Custom("UpgradableObjects", ReadLevelObjects);
}

void FacilityUpgradeZone::Inject(engine::Injector& injector) {
    FacilityZone::Inject(injector);
    injector.Into(_progressionModel);
    injector.Into(_windowsService);
}

void FacilityUpgradeZone::Awake() {
    if (UIFacilityUpgradeButton* button = _upgradeButton.Get())
        button->SetFacilityType(_facilityType);
}

// Used both for the position given to MapsModel and for the target of the flying notes, so an
// override moves the two together.
engine::Transform& FacilityUpgradeZone::MoneyTarget() {
    return transform();
}

void FacilityUpgradeZone::SetUp() {
    // The base goes first because it fills _facility and the config that the checks below read.
    FacilityZone::SetUp();
    if (_mapsModel)
        _mapsModel->OnFacilityUpgradeFinished.Add<&FacilityUpgradeZone::OnUpgradeFinished>(this);
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Add<&FacilityUpgradeZone::LevelUpdate>(this);
    _subscribed = true;
    // The events report later changes, so the state at start-up has to be applied by hand.
    // CheckActivity may switch the whole zone off.
    if (_facility) CheckObjects(_facility->Level());
    CheckUpgradability();
    CheckActivity();
}

void FacilityUpgradeZone::OnDestroy() {
    // A zone destroyed before its set-up has no handlers to remove.
    if (!_subscribed) return;
    if (_mapsModel)
        _mapsModel->OnFacilityUpgradeFinished.Remove<&FacilityUpgradeZone::OnUpgradeFinished>(this);
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&FacilityUpgradeZone::LevelUpdate>(this);
    _subscribed = false;
}

// At start-up a maxed facility loses its button at once, without the shrinking that
// OnUpgradeFinished plays.
void FacilityUpgradeZone::CheckUpgradability() {
    UIFacilityUpgradeButton* button = _upgradeButton.Get();
    if (button && _facility && _facility->IsMaxLevel()) button->object().SetActive(false);
}

void FacilityUpgradeZone::LevelUpdate(int32_t) {
    CheckActivity();
}

// Both branches compare with activeSelf, so a level update that changes nothing does not replay
// the growth. The level handler stays subscribed until OnDestroy, which is how a zone that is
// switched off can switch itself on again.
void FacilityUpgradeZone::CheckActivity() {
    if (!_facility || !_progressionModel) return;
    engine::Object& self = object();
    const bool unlocked = _progressionModel->CurrentLevel() >= _facility->UnlockLevel();
    if (!unlocked && self.activeSelf()) {
        transform().SetLocalScale(glm::vec3(0.0f));
        self.SetActive(false);
    } else if (unlocked && !self.activeSelf()) {
        self.SetActive(true);
        // Starts from zero so that the zone grows to full size over 0.3 s.
        transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(transform(), 1.0f, 0.3f);
    }
}

void FacilityUpgradeZone::OnExited(Unit& unit) {
    FacilityZone::OnExited(unit);
    // Takes back the progress mark that TickUpgrade sets on a paying unit.
    unit.ToggleFacilityUpgradeProgressZone(this, false);
}

// A price of 100 over 20 ticks gives 5 per tick; over 100 ticks it would give 1, which a minimum
// price of 2 raises to 2. With a tick count of zero or less the whole price is due in one tick.
double FacilityUpgradeZone::TickAmount() const {
    if (!_facility) return 0;
    const int32_t ticks = _facilitiesConfig.UpgradeTicksRequired;
    const double share =
        ticks > 0 ? _facility->UpgradeMoneyRequired() / ticks : _facility->UpgradeMoneyRequired();
    return std::max(share, static_cast<double>(_facilitiesConfig.UpgradeTickMinPrice));
}

// One unit standing still is enough for payment to go on. An empty zone also yields true, but
// PaymentRoutine has ruled that out before it asks.
bool FacilityUpgradeZone::AllUnitsMoving() const {
    for (Unit* unit : UnitsInRange()) {
        if (!unit->IsMoving()) return false;
    }
    return true;
}

engine::Routine FacilityUpgradeZone::FacilityTickRoutine() {
    return PaymentRoutine(this);
}

engine::Routine FacilityUpgradeZone::PaymentRoutine(FacilityUpgradeZone* self) {
    // The reference points into the zone itself, so it holds across the waits for as long as the
    // zone lives.
    const FacilitiesConfig& config = self->_facilitiesConfig;
    double amount = self->TickAmount();
    self->_upgradeDelayTimer = config.UpgradeDelayTime;
    float tick = config.UpgradeTakeMoneyTick;
    while (true) {
        // Checked again after each wait, as units may leave or be destroyed and the last level may
        // be reached in between.
        if (self->UnitsInRangeCount() == 0 || !self->_facility || self->_facility->IsMaxLevel()) {
            self->_facilityTickHandle.Reset();
            co_return;
        }
        // Skips both countdowns without resetting them, so payment resumes where it stood when the
        // window closes.
        if (self->_windowsService && self->_windowsService->IsAnyWindowOpened()) {
            co_await engine::NextFrame{};
            continue;
        }
        // Refills the delay but leaves the tick countdown alone: whatever was left of the interval
        // still applies after the next stop.
        if (self->AllUnitsMoving()) {
            self->_upgradeDelayTimer = config.UpgradeDelayTime;
            co_await engine::NextFrame{};
            continue;
        }
        // OnUpgradeFinished can refill this timer between two frames, which sends a paying routine
        // back to waiting here.
        if (self->_upgradeDelayTimer > 0) {
            self->_upgradeDelayTimer -= engine::Time::unscaledDeltaTime();
            co_await engine::NextFrame{};
            // A level reached meanwhile is paid at the new level's rate.
            if (self->_upgradeDelayTimer <= 0) amount = self->TickAmount();
            continue;
        }
        tick -= engine::Time::unscaledDeltaTime();
        // The overshoot is not carried over, so at most one payment falls in a frame. With an
        // interval of 0.1 s and frames of 0.016 s, six frames leave 0.004 and the seventh pays.
        if (tick < 0) {
            tick = config.UpgradeTakeMoneyTick;
            self->TickUpgrade(amount);
        }
        co_await engine::NextFrame{};
    }
}

void FacilityUpgradeZone::TickUpgrade(double amount) {
    if (!_storageModel || !_mapsModel || !_facility) return;
    const double wallet = _storageModel->Count(eStorageItem::Dollars);
    // An empty wallet ends the step before the payer is marked or notes fly; the routine goes on
    // and tries again at the next tick.
    if (wallet <= 0) return;
    const std::vector<Unit*> units = UnitsInRange();
    // The unit that entered first among those still inside pays, and the notes start from it.
    Unit* payer = units.empty() ? nullptr : units.front();
    if (payer) payer->ToggleFacilityUpgradeProgressZone(this, true);
    // The smallest of the three limits the payment, and a half goes to the even number: with 30 in
    // the wallet, a rate of 12.5 and 80 still due, 12 is paid.
    const double pay = RoundHalfToEven(std::min({wallet, amount, _facility->UpgradeMoneyLeft()}));
    // The money leaves the wallet before a reached level is announced: the
    // experience it grants may open the next map, which takes all money.
    _storageModel->Take(eStorageItem::Dollars, pay);
    _mapsModel->TickFacilityUpgrade(_facilityType, pay, MoneyTarget().position());
    if (FacilityUpgradeMoneyAdd* particles = _upgradeParticles.Get()) {
        engine::Transform& source = payer ? payer->transform() : transform();
        // The notes are spread over one payment interval, so steady payment looks like an unbroken
        // stream: 4 notes at 0.2 s leave 0.05 s apart.
        particles->PushParticles(_facilitiesConfig.UpgradeParticlesPerTick,
                                 _facilitiesConfig.UpgradeTakeMoneyTick, MoneyTarget(), source,
                                 _facilitiesConfig.VfxSpawnOffset);
    }
}

void FacilityUpgradeZone::OnUpgradeFinished(FacilityUpgradeArgs args) {
    const eFacility facility = args.Type;
    // The event is raised for other facilities too; those are ignored here.
    if (facility != _facilityType || !_facility) return;
    // Overwrites whatever remains of the delay. When it runs out, PaymentRoutine reads the new
    // level's rate.
    _upgradeDelayTimer = _facilitiesConfig.UpgradeNextLevelDelayTime;
    if (UpgradeVfxSetup* vfx = _upgradeVfx.Get()) vfx->PlayVfx();
    CheckObjects(_facility->Level());
    UIFacilityUpgradeButton* button = _upgradeButton.Get();
    if (button && _facility->IsMaxLevel()) {
        engine::Object* hide = &button->object();
        // The button is switched off once it has shrunk, since doing so at once would cut the
        // animation short.
        engine::Tweens::Scale(button->transform(), 0.0f, 0.35f).OnComplete([hide] {
            hide->SetActive(false);
        });
    }
}

// Compares each piece's active state with the level, so a repeated call with the same level leaves
// settled pieces alone. A piece with RequiredLevel 2 and HideLevel 4 is off at level 1, appears at
// 2, stays at 3 and is hidden at 4.
void FacilityUpgradeZone::CheckObjects(int32_t level) {
    if (_upgradableObjects.empty()) return;
    std::vector<engine::Ref<engine::Object>> show;
    std::vector<engine::Ref<engine::Object>> hide;
    for (const LevelObjectSet& set : _upgradableObjects) {
        engine::Object* obj = set.Object.Get();
        if (!obj) continue;
        // Too early for this piece: it goes off without animation, and the test below cannot pick
        // it up again at this level.
        if (obj->activeSelf() && level < set.RequiredLevel) obj->SetActive(false);
        if (!obj->activeSelf() && level >= set.RequiredLevel &&
            (set.HideLevel == -1 || level < set.HideLevel)) {
            show.push_back(set.Object);
        }
        if (obj->activeSelf() && set.HideLevel != -1 && level >= set.HideLevel)
            hide.push_back(set.Object);
    }
    // Holds its own copy of the references and looks each one up when it runs, because a piece may
    // be destroyed while the old ones shrink.
    auto showAll = [show] {
        for (const auto& ref : show) {
            if (engine::Object* obj = ref.Get()) TweenExtensions::DoShowFancy(*obj, 0.3f);
        }
    };
    if (hide.empty()) {
        showAll();
        return;
    }
    // A new piece shows up only once the piece it replaces has shrunk away.
    for (size_t i = 1; i < hide.size(); ++i) {
        if (engine::Object* obj = hide[i].Get()) TweenExtensions::DoHideFancy(*obj, 0.3f);
    }
    // All hide animations last 0.3 s, so the end of the first one stands for the end of them all.
    if (engine::Object* first = hide.front().Get())
        TweenExtensions::DoHideFancy(*first, 0.3f, showAll);
}

}  // namespace game
