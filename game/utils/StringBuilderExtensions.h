#pragma once

#include <string>

namespace game {

// Appends `offset` tab characters (none for a count below one) and returns the
// builder, so indented dumps read as builder chains.
std::string& exTab(std::string& builder, int offset);

}  // namespace game
