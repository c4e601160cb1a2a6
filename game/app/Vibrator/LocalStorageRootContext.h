#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/VibratorServiceContext.h"

namespace game::Vibrator {

// Root of the vibration service's context, carried by its system object. It
// shares its short name with the save store's root; the namespace keeps them apart.
class LocalStorageRootContext : public game::AContextRoot<game::VibratorServiceContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "Vibrator.LocalStorageRootContext";
};

}  // namespace game::Vibrator
