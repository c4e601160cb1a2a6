/*
 * Binds a single VibratorService that other contexts can inject as well.
 */
#include "game/app/VibratorServiceContext.h"

#include "game/app/VibratorService.h"

namespace game {

void VibratorServiceContext::MapBindings() {
    _context = GetContextView();
    Bind<VibratorService>().ToSingleton().CrossContext();
}

}  // namespace game
