#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/LocalStorageContext.h"

namespace game {

// Root of the save store's context, carried by its system object.
class LocalStorageRootContext : public AContextRoot<LocalStorageContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "LocalStorage.LocalStorageRootContext";
};

}  // namespace game
