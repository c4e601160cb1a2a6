#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

namespace game {

// What a marker does to an object of its scene when a step triggers it.
// Show activates the object and grows it from nothing to its own scale.
enum class eMarkerAction : int32_t { Activate = 0, Deactivate = 1, Show = 2, Hide = 3 };

const char* ToString(eMarkerAction value);
bool TryParse(std::string_view text, eMarkerAction& out);

// One entry of a marker's trigger list. In files:
// {"Action": "Show", "Target": "#id"} with an object id of the same file.
struct TutorialMarkerAction {
    eMarkerAction Action = eMarkerAction::Activate;
    engine::Ref<engine::Object> Target;

    // Nothing happens when the target is gone.
    void Run() const;
};

// Found by the field reader through argument lookup.
void ReadValue(const nlohmann::json& j, TutorialMarkerAction& out, engine::LoadContext& ctx);

}  // namespace game
