#include "engine/data/FieldRegistry.h"
#include "game/app/GameContextRoot.h"
#include "game/app/InputServiceRootContext.h"
#include "game/app/JoystickRootContext.h"
#include "game/app/LoaderContextRoot.h"
#include "game/app/LocalStorageRootContext.h"
#include "game/app/MainContextRoot.h"
#include "game/app/UiOverlayToolsRootContext.h"
#include "game/app/Vibrator/LocalStorageRootContext.h"
#include "game/app/WindowsManagerRootContext.h"

// Scene and template files name the roots by their short names; the second
// LocalStorageRootContext goes by its namespace-qualified name.
