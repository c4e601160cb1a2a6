#pragma once

#include "game/ui/windows/AWindowRequest.h"

namespace game {

class SettingsWindow;

// Opens the settings window; it carries no arguments. Make it where
// SettingsWindow.h is included (the window type must be complete).
class SettingsWindowRequest : public AWindowRequest<SettingsWindow> {};

}  // namespace game
