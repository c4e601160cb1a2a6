#pragma once

#include "game/ui/windows/AWindowRequest.h"

namespace game {

class NextMapPopup;

// Opens the next-map popup; it carries no arguments. Make it where
// NextMapPopup.h is included (the window type must be complete).
class NextMapPopupRequest : public AWindowRequest<NextMapPopup> {};

}  // namespace game
