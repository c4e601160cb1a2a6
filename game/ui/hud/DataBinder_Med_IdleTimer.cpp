/*
 * Writes a remaining time into a label, but only when its rounded-up second changes, so input on
 * every frame does not rebuild the text each time.
 */
#include "game/ui/hud/DataBinder_Med_IdleTimer.h"

#include "game/utils/TextFormatterExtensions.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// The ceiling as an int; values an int cannot hold (and NaN) are clamped.
int32_t CeilToInt(float seconds) {
    // Tested first, because NaN would fail both limit checks below and reach a cast that is
    // undefined for it.
    if (std::isnan(seconds)) return 0;
    // A double holds both int limits exactly, which a float does not.
    const double c = std::ceil(static_cast<double>(seconds));
    if (c >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (c <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(c);
}
}  // namespace

void DataBinder_Med_IdleTimer::TimeInput(float seconds) {
    const int32_t whole = CeilToInt(seconds);
    // 4.9 and 4.2 both round up to 5, so the second writes nothing, while 3.9 gives 4 and does.
    if (whole != _lastValue) {
        if (!_targetField)
            _targetField =
                engine::Ref<engine::UILabel>::From(object().GetComponent<engine::UILabel>());
        if (engine::UILabel* label = _targetField.Get())
            label->SetText(exToHumanTimeFormat(seconds));
    }
    _lastValue = whole;
}

void DataBinder_Med_IdleTimer::DescribeFields(engine::FieldSet& f) {
    f.Field("TargetField", &DataBinder_Med_IdleTimer::_targetField);
}

}  // namespace game
