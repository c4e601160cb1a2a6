/*
 * Sets the frame pacing for play, then hides the loading screen if there is one.
 */
#include "game/app/GameContextStartCommand.h"

#include "engine/inject/Injector.h"
#include "engine/platform/DisplaySettings.h"
#include "game/model/PlayerSettings.h"
#include "game/ui/overlay/UiOverlayScreenController.h"

namespace game {

void GameContextStartCommand::Inject(engine::Injector& injector) {
    injector.Into(_screen);
    injector.Into(_settings);
}

void GameContextStartCommand::Execute() {
    // In a windowed desktop run, PaceFrame reads both settings each frame; --fps overrides the
    // rate.
    engine::DisplaySettings::SetVSync(false);
    engine::DisplaySettings::SetTargetFrameRate(_settings ? _settings->FrameRate()
                                                          : TargetFrameRate);
    if (_screen) _screen->Hide();
}

}  // namespace game
