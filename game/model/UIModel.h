/*
 * Holds three independent hidden flags and tells listeners when one is set. Each Hide or Show call
 * goes through Set with its own flag and event; hiding the HUD, for instance, leaves the button
 * and manual flags alone. The events carry no value, so a listener reads the matching getter.
 */
#pragma once

#include "engine/core/Event.h"

namespace game {

// Three visibility flags for the HUD followers. The events fire on every
// call, also when the flag keeps its value.
class UIModel {
public:
    engine::Event<> OnHudVisibilityChanged;
    engine::Event<> OnButtonsVisibilityChanged;
    engine::Event<> OnManualsVisibilityChanged;

    bool IsHudHidden() const { return _isHudHidden; }
    bool IsButtonHidden() const { return _isButtonHidden; }
    bool IsManualHidden() const { return _isManualHidden; }

    void HideHud() { Set(_isHudHidden, true, OnHudVisibilityChanged); }
    void ShowHud() { Set(_isHudHidden, false, OnHudVisibilityChanged); }
    void HideButtons() { Set(_isButtonHidden, true, OnButtonsVisibilityChanged); }
    void ShowButtons() { Set(_isButtonHidden, false, OnButtonsVisibilityChanged); }
    void HideManuals() { Set(_isManualHidden, true, OnManualsVisibilityChanged); }
    void ShowManuals() { Set(_isManualHidden, false, OnManualsVisibilityChanged); }

private:
    static void Set(bool& flag, bool value, engine::Event<>& changed) {
        // Written before the event is raised, so a listener that reads the getter sees the new
        // value.
        flag = value;
        changed.Raise();
    }

    bool _isHudHidden = false;
    bool _isButtonHidden = false;
    bool _isManualHidden = false;
};

}  // namespace game
