#pragma once

#include "game/model/Enums.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace game {

class ATutorialStep;

// One entry of the tutorial flow: the step key, its class and how an object
// of that class is made.
struct TutorialFlowEntry {
    eTutorialSteps Step;
    std::type_index Type;
    std::function<std::shared_ptr<ATutorialStep>()> Create;

    template <class T>
    static TutorialFlowEntry Of(eTutorialSteps step) {
        return {step, std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
    }
};

}  // namespace game
