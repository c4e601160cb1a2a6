/*
 * Shows a money value in a label, either at once or as an eased count. CurrencyInput picks the way
 * and starts IncrementCounterRoutine, which advances once per frame. `_currentValue` links them:
 * it holds the value last shown, and a new count starts from it.
 */
#include "game/ui/hud/DataBinder_Med_IdleCurrency.h"

#include "game/utils/Ease.h"
#include "game/utils/TextFormatterExtensions.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace game {

std::string DataBinder_Med_IdleCurrency::CountText(double value) const {
    return exToIdleFormat(value, 1, 1);
}

void DataBinder_Med_IdleCurrency::Write(const std::string& text) {
    // The label defaults to the one on this object.
    if (!_targetField)
        _targetField = engine::Ref<engine::UILabel>::From(object().GetComponent<engine::UILabel>());
    if (engine::UILabel* label = _targetField.Get()) label->SetText(text);
}

void DataBinder_Med_IdleCurrency::CurrencyInput(double value) {
    // A count of no length (or a binder that cannot run routines yet) shows the value at once.
    if (_currentValue == -1 || _updateTime <= 0 || !isActiveAndEnabled()) {
        // A count still running would overwrite this value on its next frame.
        StopRoutine(_counterRoutine);
        _counterRoutine.Reset();
        _currentValue = value;
        Write(exToIdleFormat(value, 1, 1));
        return;
    }
    // Stopped before the new count starts, so one routine writes at a time. If a count from 100 to
    // 200 is interrupted at 150 by 300, the next runs from 150 to 300.
    StopRoutine(_counterRoutine);
    _counterRoutine = StartRoutine(IncrementCounterRoutine(value));
}

engine::Routine DataBinder_Med_IdleCurrency::IncrementCounterRoutine(double target) {
    const double start = _currentValue;
    float t = 0;
    while (true) {
        // Tested before the step, so the frame that passes the end still writes. With 0.5 s and
        // frames of 0.2 s, t reaches 0.6 on the third pass, the clamp makes it 1 and the target is
        // written; the fourth pass ends the routine.
        if (t >= _updateTime) {
            _counterRoutine.Reset();
            co_return;
        }
        t += engine::Time::unscaledDeltaTime();
        const float k = Ease::Do(std::clamp(t / _updateTime, 0.0f, 1.0f), EaseType::easeOut_x2);
        const double value = start + (target - start) * static_cast<double>(k);
        _currentValue = value;
        Write(CountText(value));
        co_await engine::NextFrame{};
    }
}

void DataBinder_Med_IdleCurrency::DescribeFields(engine::FieldSet& f) {
    f.Field("TargetField", &DataBinder_Med_IdleCurrency::_targetField)
        .Field("UpdateTime", &DataBinder_Med_IdleCurrency::_updateTime);
}

}  // namespace game
