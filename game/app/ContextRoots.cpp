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
ENGINE_REGISTER_COMPONENT(game::MainContextRoot, "MainContextRoot");
ENGINE_REGISTER_COMPONENT(game::LoaderContextRoot, "LoaderContextRoot");
ENGINE_REGISTER_COMPONENT(game::GameContextRoot, "GameContextRoot");
ENGINE_REGISTER_COMPONENT(game::InputServiceRootContext, "InputServiceRootContext");
ENGINE_REGISTER_COMPONENT(game::JoystickRootContext, "JoystickRootContext");
ENGINE_REGISTER_COMPONENT(game::LocalStorageRootContext, "LocalStorageRootContext");
ENGINE_REGISTER_COMPONENT(game::UiOverlayToolsRootContext, "UiOverlayToolsRootContext");
ENGINE_REGISTER_COMPONENT(game::Vibrator::LocalStorageRootContext,
                          "Vibrator.LocalStorageRootContext");
ENGINE_REGISTER_COMPONENT(game::WindowsManagerRootContext, "WindowsManagerRootContext");
