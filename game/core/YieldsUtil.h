#pragma once

#include "engine/routine/Routine.h"

namespace game {

// Shared waits: one wait object per distinct duration, made on first request
// and kept for the run, so routines that wait the same time share it.
class YieldsUtil {
public:
    // `co_await YieldsUtil::Wait(0.5f);` suspends for that many seconds of
    // scaled game time. The reference stays valid for the whole run.
    static const engine::Seconds& Wait(float seconds);
};

}  // namespace game
