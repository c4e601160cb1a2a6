#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>

namespace game {

// Counts a money value into a label. The first value is written at once;
// each later one counts from the value shown to the new one over
// `_updateTime` seconds of unscaled time (so also while the game is paused),
// eased out; a value arriving mid-count restarts the count from where it
// stands, so a label never runs two counts. The label ends exactly on the
// value. Texts are the idle money format.
class DataBinder_Med_IdleCurrency : public engine::Component {
public:
    // The value to show.
    void CurrencyInput(double value);
    // The value on the label now; -1 until the first value arrives.
    double CurrentValue() const { return _currentValue; }
    bool IsCounting() const { return _counterRoutine.IsRunning(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    // The text written during a count.
    virtual std::string CountText(double value) const;
    void Write(const std::string& text);

    engine::Ref<engine::UILabel> _targetField;
    float _updateTime = 0.5f;

private:
    engine::Routine IncrementCounterRoutine(double target);

    engine::RoutineHandle _counterRoutine;
    double _currentValue = -1;
};

}  // namespace game
