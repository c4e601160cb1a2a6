#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Names by which data files refer to content under the assets folder
// ("Street/Window", "Textures/Previews/Flats.png"). A name comes from a file a
// player can edit, so it must not reach outside the folder: it is relative and
// made of '/'-separated segments of letters, digits, '_', '-' and '.', none of
// them empty, "." or "..". That leaves no leading '/', no backslash, no drive
// ("C:") and no scheme ("file://").
bool IsSafeContentName(std::string_view name);

// `root`/NAME`extension` when the name is safe and that file, symbolic links
// followed, stays under `root`; otherwise nullopt and `error` says why, quoting
// the name (the caller adds what kind of name it was).
std::optional<std::filesystem::path> ResolveContentName(const std::filesystem::path& root,
                                                        std::string_view name,
                                                        std::string_view extension,
                                                        std::string& error);

}  // namespace engine
