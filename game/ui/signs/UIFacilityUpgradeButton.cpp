/*
 * Keeps a facility's upgrade sign in step with the model. Start subscribes to upgrade progress and
 * completion, finds or adds a canvas group and fills in the labels and the bar; after that the two
 * handlers redraw what changed, for their own facility only. Each payment also stamps
 * _lastPayment, which Update compares with the clock to fade the sign. The facility type has to be
 * set before Start, since the facility is looked up only there.
 */
#include "game/ui/signs/UIFacilityUpgradeButton.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/utils/TextFormatterExtensions.h"
#include "game/utils/TweenHelpers.h"
#include "game/utils/UIProgressBar.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace game {

std::string UIFacilityUpgradeButton::LevelText(int32_t level) {
    return "LVL " + std::to_string(level);
}

void UIFacilityUpgradeButton::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

void UIFacilityUpgradeButton::Start() {
    if (!_mapsModel) return;
    _mapsModel->OnFacilityUpgradeProgress.Add<&UIFacilityUpgradeButton::OnUpgradeProgress>(this);
    _mapsModel->OnFacilityUpgradeFinished.Add<&UIFacilityUpgradeButton::OnUpgradeFinished>(this);
    _subscribed = true;
    engine::CanvasGroup* group = object().GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    _group = group;
    Initialize();
}

// Moves alpha towards its target at a fixed rate: (1 - 0.3) / 0.2 is 3.5 per second, so a frame of
// 0.02 s changes it by 0.07 and the full fade takes 0.2 s. The min and max stop it from
// overshooting. Unscaled time keeps the fade independent of the game's time scale.
void UIFacilityUpgradeButton::Update() {
    engine::CanvasGroup* group = _group.Get();
    if (!group) return;
    // _lastPayment starts at -1e9, so the sign isn't taken for a paying one before the first
    // payment.
    const bool paying = engine::Time::unscaledTime() - _lastPayment <= PayingHold;
    const float target = paying ? PayingAlpha : 1.0f;
    const float step = engine::Time::unscaledDeltaTime() * (1.0f - PayingAlpha) / FadeTime;
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                         : std::max(target, group->alpha - step);
}

void UIFacilityUpgradeButton::OnDestroy() {
    if (!_mapsModel || !_subscribed) return;
    _mapsModel->OnFacilityUpgradeProgress.Remove<&UIFacilityUpgradeButton::OnUpgradeProgress>(this);
    _mapsModel->OnFacilityUpgradeFinished.Remove<&UIFacilityUpgradeButton::OnUpgradeFinished>(this);
    _subscribed = false;
}

void UIFacilityUpgradeButton::Initialize() {
    _facility = _mapsModel->GetFacility(_facilityType);
    // A sign placed on a map without its facility shows nothing.
    if (!_facility) return;
    WritePrice();
    if (engine::UILabel* level = _upgradeLevel.Get()) level->SetText(LevelText(_facility->Level()));
    if (UIProgressBar* bar = _upgradeProgress.Get()) bar->SetProgress(_facility->UpgradeProgress());
    LabelCheck();
}

// Uses _facility unchecked, so callers must make sure it is set: Initialize returns early without
// it, and OnUpgradeProgress asks IsOwn first.
void UIFacilityUpgradeButton::WritePrice() {
    if (engine::UILabel* price = _upgradePrice.Get())
        price->SetText(exToIdleFormat(_facility->UpgradeMoneyLeft(), 1, 1));
}

// Exactly one of the two icons is switched on, matching the label's text. Like WritePrice, it
// needs _facility to be set.
void UIFacilityUpgradeButton::LabelCheck() {
    const bool manager = _facility->IsNextUpgradeManager();
    if (engine::UILabel* label = _upgradeLabel.Get())
        label->SetText(manager ? MANAGER_TEXT : UPGRADE_TEXT);
    if (engine::Object* icon = _humanIcon.Get()) icon->SetActive(manager);
    if (engine::Object* icon = _arrowIcon.Get()) icon->SetActive(!manager);
}

// The events arrive for every facility, so each handler filters with this first. It is false when
// the lookup found no facility, which also guards the handlers' later use of _facility.
bool UIFacilityUpgradeButton::IsOwn(eFacility facility) const {
    return _facility && facility == _facility->Type();
}

void UIFacilityUpgradeButton::OnUpgradeProgress(eFacility facility) {
    if (!IsOwn(facility)) return;
    _lastPayment = engine::Time::unscaledTime();
    if (engine::Object* price = _priceImage.Get()) {
        // Ends a punch still running before the next one starts, so quick payments don't pile up
        // punches on one transform.
        engine::Tweens::Kill(price->transform(), true);
        engine::Tweens::PunchScale(price->transform(), glm::vec3(0.15f, 0.15f, 0.0f), 0.15f, 4,
                                   1.0f);
    }
    WritePrice();
    if (UIProgressBar* bar = _upgradeProgress.Get()) {
        // Ends the earlier bar tween so that two don't drive the bar at once. SetTarget ties the
        // new tween to the bar, so this Kill can find it at the next payment.
        engine::Tweens::Kill(*bar, false);
        TweenExtensions::DoSetProgress(*bar, _facility->UpgradeProgress(), 0.25f).SetTarget(*bar);
    }
}

void UIFacilityUpgradeButton::OnUpgradeFinished(FacilityUpgradeArgs args) {
    const eFacility facility = args.Type;
    if (!IsOwn(facility)) return;
    if (UIProgressBar* bar = _upgradeProgress.Get()) {
        // The tween from the last payment may still be running; left alone, it would go on writing
        // progress over the 0 set next.
        engine::Tweens::Kill(*bar, true);
        bar->SetProgress(0.0f);
    }
    if (engine::UILabel* level = _upgradeLevel.Get()) level->SetText(LevelText(_facility->Level()));
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::PunchScale(transform(), glm::vec3(0.2f), 0.3f, 4, 1.0f);
    LabelCheck();
}

void UIFacilityUpgradeButton::DescribeFields(engine::FieldSet& f) {
    f.Field("FacilityType", &UIFacilityUpgradeButton::_facilityType)
        .Field("UpgradeArrow", &UIFacilityUpgradeButton::_upgradeArrow)
        .Field("PriceImage", &UIFacilityUpgradeButton::_priceImage)
        .Field("UpgradeLevel", &UIFacilityUpgradeButton::_upgradeLevel)
        .Field("UpgradePrice", &UIFacilityUpgradeButton::_upgradePrice)
        .Field("UpgradeLabel", &UIFacilityUpgradeButton::_upgradeLabel)
        .Field("UpgradeProgress", &UIFacilityUpgradeButton::_upgradeProgress)
        .Field("ArrowIcon", &UIFacilityUpgradeButton::_arrowIcon)
        .Field("HumanIcon", &UIFacilityUpgradeButton::_humanIcon);
}

}  // namespace game
