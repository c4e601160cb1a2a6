#include "game/app/VibratorServiceContext.h"

namespace game {

void VibratorServiceContext::MapBindings() {
    _context = GetContextView();
}

}  // namespace game
