#pragma once

#include "game/app/MainContextInstaller.h"

namespace game {

// The loader scene's installer: brings up LoaderContext.
class LoaderContextInstaller : public MainContextInstaller {
protected:
    void ContextLoad() override;
};

}  // namespace game
