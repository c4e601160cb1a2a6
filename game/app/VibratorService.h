#pragma once

namespace game {

// The light buzz of buttons and pick-ups. Phones would pulse here; the light
// pulse does nothing by design, so every call is a no-op on every platform.
class VibratorService {
public:
    void PlayLight() {}
};

}  // namespace game
