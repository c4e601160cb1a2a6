#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/InputServiceContext.h"

namespace game {

// Root of the input module's context, carried by its system object.
class InputServiceRootContext : public AContextRoot<InputServiceContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "Inputs.InputServiceRootContext";
};

}  // namespace game
