#include "game/app/LoaderContextStartCommand.h"

#include "engine/platform/DisplaySettings.h"

namespace game {

void LoaderContextStartCommand::Execute() {
    engine::DisplaySettings::SetVSync(false);
    engine::DisplaySettings::SetTargetFrameRate(TargetFrameRate);
}

}  // namespace game
