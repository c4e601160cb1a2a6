#include "game/app/LoaderContextInstaller.h"

#include "engine/data/FieldRegistry.h"
#include "game/app/LoaderContextRoot.h"

namespace game {

// Our renderer has no built-in on-screen debug panel, so there is nothing to
// switch off beside the context.
void LoaderContextInstaller::ContextLoad() {
    Load<LoaderContextRoot>(true);
}

}  // namespace game
