/*
 * Indentation helper that appends tabs in place to the caller's string.
 */
#include "game/utils/StringBuilderExtensions.h"

namespace game {

std::string& exTab(std::string& builder, int offset) {
    if (offset > 0) builder.append(static_cast<size_t>(offset), '\t');
    return builder;
}

}  // namespace game
