/*
 * Keeps the injector from Inject so that Execute can hand it on to the tutorial model's
 * CheckTutorials.
 */
#include "game/tutorial/CheckTutorialCommand.h"

#include "game/model/TutorialModel.h"

namespace game {

void CheckTutorialCommand::Inject(engine::Injector& injector) {
    _injector = injector;
    injector.Into(_tutorialModel);
}

void CheckTutorialCommand::Execute() {
    if (_tutorialModel) _tutorialModel->CheckTutorials(_injector);
}

}  // namespace game
