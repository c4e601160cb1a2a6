/*
 * Sets the display pacing, then shows the overlay if one was injected. It takes no hold, so the
 * sequence moves straight on.
 */
#include "game/app/LoaderContextStartCommand.h"

#include "engine/inject/Injector.h"
#include "engine/platform/DisplaySettings.h"
#include "game/ui/overlay/UiOverlayScreenController.h"

namespace game {

void LoaderContextStartCommand::Inject(engine::Injector& injector) {
    injector.Into(_screen);
}

void LoaderContextStartCommand::Execute() {
    engine::DisplaySettings::SetVSync(false);
    engine::DisplaySettings::SetTargetFrameRate(TargetFrameRate);
    if (_screen) _screen->Show();
}

}  // namespace game
