#pragma once

#include "game/core/BaseObject.h"

namespace game {

// BaseObject for views: components that take collaborators from the
// contexts. They override Inject, which the engine calls before Awake, so a
// view's injected members are set before its start-up hooks run.
class BaseObjectView : public BaseObject {};

}  // namespace game
