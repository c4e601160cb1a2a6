#pragma once

#include "game/units/AUnitBrain.h"
#include "game/units/IInteractionZone.h"

namespace game::testing {

// The player's brain as far as the tutorial steps see it: it runs an
// interaction zone's scene to its end; `busy` stands for an interaction of its
// own that refuses the offer.
class TestPlayerBrain : public AUnitBrain {
public:
    bool IsInInteraction() const override { return busy || scenes > 0; }
    void OnFacilityInteraction(IInteractionZone* zone) override {
        if (IsInInteraction() || !zone) return;
        ++offered;
        StartRoutine(Scene(this, zone));
    }
    static engine::Routine Scene(TestPlayerBrain* self, IInteractionZone* zone) {
        ++self->scenes;
        co_await zone->Interact(self->Modules());
        --self->scenes;
    }
    bool busy = false;
    int scenes = 0;
    int offered = 0;
};

}  // namespace game::testing
