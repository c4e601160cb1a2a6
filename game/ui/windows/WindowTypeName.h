#pragma once

#include <string>
#include <typeindex>

namespace game {

// The full, readable name of a window type ("game::NextMapPopup"), as the
// window manager's messages name it.
std::string WindowTypeName(std::type_index type);

}  // namespace game
