#pragma once

#include "game/core/Enums.h"
#include "game/model/ITutorialStep.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace game {

// One entry of the tutorial flow: the step key, its class and how an object
// of that class is made.
struct TutorialFlowEntry {
    eTutorialSteps Step;
    std::type_index Type;
    std::function<std::shared_ptr<ITutorialStep>()> Create;

    template <class T>
    static TutorialFlowEntry Of(eTutorialSteps step) {
        return {step, std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
    }
};

// The whole flow, in order, as the composition root binds it for the model.
struct TutorialFlowTable {
    std::vector<TutorialFlowEntry> Entries;
};

}  // namespace game
