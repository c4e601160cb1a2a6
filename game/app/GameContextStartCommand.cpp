#include "game/app/GameContextStartCommand.h"

#include "engine/inject/Injector.h"
#include "engine/platform/DisplaySettings.h"
#include "game/ui/overlay/UiOverlayScreenController.h"

namespace game {

void GameContextStartCommand::Inject(engine::Injector& injector) {
    injector.Into(_screen);
}

void GameContextStartCommand::Execute() {
    engine::DisplaySettings::SetVSync(false);
    engine::DisplaySettings::SetTargetFrameRate(TargetFrameRate);
    if (_screen) _screen->Hide();
}

}  // namespace game
