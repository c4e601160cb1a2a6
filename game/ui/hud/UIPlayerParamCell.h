#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/hud/ParamModifierBgType.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace game {

// One need gauge of the HUD: a bar and a "{0}%" label read from the model
// every frame while shown, a warning background below `_modifierBg_Change`
// (the same threshold both ways) and a bounce when the need is refilled.
// UIPlayerParams injects it and calls Init.
class UIPlayerParamCell : public engine::Component {
public:
    virtual ePlayerParam ParamType() const = 0;

    // Subscribes the refill bounce; call after the cell is injected.
    void Init();
    virtual void UpdateData();
    virtual void UpdateModifierState();

    ParamModifierBgType BackgroundState() const { return _modifierParamBgType; }
    float CurrentValue() const { return _currentParamValue; }
    float CurrentModifier() const { return _currentModifierValue; }
    bool HasModel() const { return static_cast<bool>(_playerParametersModel); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

    // The text of a 0..1 share as a rounded-up percentage ("51%" for 0.501).
    static std::string PercentText(float share);

protected:
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<PlayerParametersModel> _playerParametersModel;

private:
    void BounceCheck(ePlayerParam param);

    engine::Ref<engine::Object> _progressHolder;
    engine::Ref<UIProgressBar> _paramProgress;
    engine::Ref<engine::UILabel> _paramPercentile;
    float _modifierBg_Change = 0.5f;
    engine::Ref<engine::Object> _modifierBg_Normal;
    engine::Ref<engine::Object> _modifierBg_Warning;
    ParamModifierBgType _modifierParamBgType = ParamModifierBgType::Undefined;
    float _currentParamValue = 1.0f;
    float _currentModifierValue = 1.0f;
    bool _subscribed = false;
};

}  // namespace game
