#include "game/app/UiOverlayToolsContext.h"

namespace game {

void UiOverlayToolsContext::MapBindings() {
    _context = GetContextView();
}

}  // namespace game
