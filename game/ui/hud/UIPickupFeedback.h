#pragma once

#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// What the player sees when money comes in: the HUD counter pulses, and a
// short "+$N" rises from above the player and fades. Gains that follow each
// other quickly (a run of bundles) add up on one text, which pops again.
// Sits on the money counter; the texts go on the counter's canvas.
class UIPickupFeedback : public engine::Component {
public:
    // Seconds a text rises and fades; gains within MergeTime add to it.
    static constexpr float RiseTime = 0.9f;
    static constexpr float MergeTime = 0.35f;
    // Canvas units the text rises.
    static constexpr float RiseBy = 110.0f;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

    // The text now rising, or nullptr (for tests).
    engine::UILabel* CurrentText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCurrency(eStorageItem item);
    void ShowGain(double amount);

    std::shared_ptr<StorageModel> _storageModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    engine::Ref<engine::Object> _counter;
    engine::Ref<engine::Object> _text;
    double _money = 0;
    double _shown = 0;
    double _shownAt = -1e9;
};

}  // namespace game
