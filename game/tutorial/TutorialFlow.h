#pragma once

#include "game/model/TutorialFlowEntry.h"

#include <vector>

namespace game {

// The fixed order of the tutorial: every step key with its step class, in
// flow order. The tutorial model copies it when it is made.
class TutorialFlow {
public:
    static std::vector<TutorialFlowEntry> Make();
};

}  // namespace game
