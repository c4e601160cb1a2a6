#pragma once

#include "game/units/UnitModules.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// The props a unit holds: a fork (eating), a homeless sign (begging) and a
// speaker (waking managers). Hidden at every start-up; switched on they pop
// in from scale 0 to 1 over 0.3 s; switched off they vanish at once and are
// deactivated 0.3 s later. Props are authored at scale 1.
//
// File fields: "Fork", "HomelessSign", "Speaker" ("#id" each, any may be missing).
class UnitObjects : public engine::Component {
public:
    static constexpr float TOGGLE_TIME = 0.3f;

    void Init(const UnitModules& modules);
    void OMSetFork(bool on);
    void OMSetSign(bool on);
    void OMSetSoeaker(bool on);

    engine::Object* Fork() const { return _fork.Get(); }
    engine::Object* HomelessSign() const { return _homelessSign.Get(); }
    engine::Object* Speaker() const { return _speaker.Get(); }

    static void DescribeFields(engine::FieldSet& f);

private:
    static void ToggleObject(engine::Object* prop, bool on);

    engine::Ref<engine::Object> _fork;
    engine::Ref<engine::Object> _homelessSign;
    engine::Ref<engine::Object> _speaker;
    UnitModules _unitModules;
};

}  // namespace game
