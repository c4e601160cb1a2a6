/*
 * Polls the model each frame for one need and shows the value as a bar, a percentage and one of
 * two backgrounds. The value and modifier read in UpdateData are kept for the getters and for
 * subclasses that extend it. The bounce is the one part driven by an event: Init subscribes it and
 * so has to follow Inject, while the polling works without Init.
 */
#include "game/ui/hud/UIPlayerParamCell.h"

#include "game/model/PlayerParametersModel.h"
#include "game/utils/UIProgressBar.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {

std::string UIPlayerParamCell::PercentText(float share) {
    // Float arithmetic on purpose: the texts follow the gauge's own float value.
    const float percent = std::ceil(share * 100.0f);
    // Casting NaN or a float beyond int's range to int is undefined, so NaN becomes 0 and the rest
    // is held within a billion either way, which fits. Because of the rounding up, 0.001 reads
    // "1%", not "0%".
    const float limited = std::isnan(percent) ? 0.0f : std::clamp(percent, -1e9f, 1e9f);
    return std::to_string(static_cast<int>(limited)) + "%";
}

void UIPlayerParamCell::Inject(engine::Injector& injector) {
    injector.Into(_playerParametersModel);
}

void UIPlayerParamCell::Init() {
    // A repeated call does nothing, so one refill can't bounce the gauge twice.
    if (!_playerParametersModel || _subscribed) return;
    _playerParametersModel->OnParamReset.Add<&UIPlayerParamCell::BounceCheck>(this);
    _subscribed = true;
}

void UIPlayerParamCell::OnDestroy() {
    if (_playerParametersModel && _subscribed)
        _playerParametersModel->OnParamReset.Remove<&UIPlayerParamCell::BounceCheck>(this);
    _subscribed = false;
}

void UIPlayerParamCell::Update() {
    if (_playerParametersModel) UpdateData();
}

// Needs the model; Update checks for it before calling.
void UIPlayerParamCell::UpdateData() {
    _currentParamValue = _playerParametersModel->GetPlayerParamValue(ParamType());
    _currentModifierValue = _playerParametersModel->GetPlayerParamModifier(ParamType());
    if (UIProgressBar* bar = _paramProgress.Get()) bar->SetProgress(_currentParamValue);
    if (engine::UILabel* label = _paramPercentile.Get())
        label->SetText(PercentText(_currentParamValue));

    // The state starts as Undefined, which differs from both, so the first pass sets a background.
    // After that the objects are touched only on a crossing: with a threshold of 0.5, 0.49 warns
    // and 0.5 is normal.
    if (_modifierParamBgType != ParamModifierBgType::Warning &&
        _currentParamValue < _modifierBg_Change) {
        _modifierParamBgType = ParamModifierBgType::Warning;
        UpdateModifierState();
    }
    if (_modifierParamBgType != ParamModifierBgType::Normal &&
        _currentParamValue >= _modifierBg_Change) {
        _modifierParamBgType = ParamModifierBgType::Normal;
        UpdateModifierState();
    }
}

void UIPlayerParamCell::UpdateModifierState() {
    const bool warning = _modifierParamBgType == ParamModifierBgType::Warning;
    if (engine::Object* bg = _modifierBg_Warning.Get()) bg->SetActive(warning);
    if (engine::Object* bg = _modifierBg_Normal.Get()) bg->SetActive(!warning);
}

void UIPlayerParamCell::BounceCheck(ePlayerParam param) {
    // The event covers all needs, so each cell picks out its own.
    if (param != ParamType()) return;
    engine::Object* holder = _progressHolder.Get();
    if (!holder) return;
    engine::Tweens::Kill(holder->transform(), true);
    engine::Tweens::PunchScale(holder->transform(), glm::vec3(0.2f), 0.2f, 4, 1.0f);
}

void UIPlayerParamCell::DescribeFields(engine::FieldSet& f) {
    f.Field("ProgressHolder", &UIPlayerParamCell::_progressHolder)
        .Field("ParamProgress", &UIPlayerParamCell::_paramProgress)
        .Field("ParamPercentile", &UIPlayerParamCell::_paramPercentile)
        .Custom("ModifierBg_Change",
                [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                    // The loaded threshold is kept within 0..1, the range of a share: 1.7 becomes
                    // 1, and NaN, which would fail both comparisons in UpdateData, becomes 0.5.
                    float value = 0.5f;
                    engine::ReadValue(j, value, ctx);
                    static_cast<UIPlayerParamCell&>(c)._modifierBg_Change =
                        std::isnan(value) ? 0.5f : std::clamp(value, 0.0f, 1.0f);
                })
        .Field("ModifierBg_Normal", &UIPlayerParamCell::_modifierBg_Normal)
        .Field("ModifierBg_Warning", &UIPlayerParamCell::_modifierBg_Warning);
}

}  // namespace game
