#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game {

// Writes a countdown into a label as clock text, at most once per whole
// second: the text changes only when the seconds' ceiling does.
class DataBinder_Med_IdleTimer : public engine::Component {
public:
    // Seconds left.
    void TimeInput(float seconds);

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::UILabel> _targetField;
    int32_t _lastValue = 0;
};

}  // namespace game
