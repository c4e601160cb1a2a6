/*
 * Reads a marker's trigger entries from JSON and carries them out on their targets. Both name
 * conversions search the same ACTION_NAMES table, so a new action needs a row there and a case in
 * Run.
 */
#include "game/tutorial/TutorialMarkerAction.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

namespace {
constexpr float SHOW_TIME = 0.35f;

struct ActionName {
    eMarkerAction Value;
    const char* Name;
};
constexpr ActionName ACTION_NAMES[] = {{eMarkerAction::Activate, "Activate"},
                                       {eMarkerAction::Deactivate, "Deactivate"},
                                       {eMarkerAction::Show, "Show"},
                                       {eMarkerAction::Hide, "Hide"}};
}  // namespace

const char* ToString(eMarkerAction value) {
    for (const ActionName& entry : ACTION_NAMES) {
        if (entry.Value == value) return entry.Name;
    }
    // A value without a row gives an empty string, not null.
    return "";
}

// The match is exact, so "show" fails where "Show" succeeds. On failure `out` keeps its old value.
bool TryParse(std::string_view text, eMarkerAction& out) {
    for (const ActionName& entry : ACTION_NAMES) {
        if (text == entry.Name) {
            out = entry.Value;
            return true;
        }
    }
    return false;
}

void TutorialMarkerAction::Run() const {
    engine::Object* target = Target.Get();
    if (!target) return;
    switch (Action) {
        case eMarkerAction::Activate:
            target->SetActive(true);
            break;
        case eMarkerAction::Deactivate:
        case eMarkerAction::Hide:
            target->SetActive(false);
            break;
        case eMarkerAction::Show: {
            engine::Transform& t = target->transform();
            // The kill comes before the scale is read: a scale caught midway through an earlier
            // Show would become the full size of this one.
            engine::Tweens::Kill(t, true);
            const glm::vec3 scale = t.localScale();
            // Zeroed before activation, so the object does not appear at full size first.
            t.SetLocalScale(glm::vec3(0.0f));
            target->SetActive(true);
            engine::Tweens::Scale(t, scale, SHOW_TIME).SetEase(engine::Ease::OutBack);
            break;
        }
    }
}

void ReadValue(const nlohmann::json& j, TutorialMarkerAction& out, engine::LoadContext& ctx) {
    if (!j.is_object()) throw engine::DataError("expected {\"Action\": name, \"Target\": \"#id\"}");
    // A missing "Action" leaves the value already in `out`, which is Activate for a new entry,
    // while a missing "Target" throws.
    if (auto it = j.find("Action"); it != j.end()) engine::ReadValue(*it, out.Action, ctx);
    auto target = j.find("Target");
    if (target == j.end()) throw engine::DataError("a marker action needs a \"Target\"");
    engine::ReadValue(*target, out.Target, ctx);
}

}  // namespace game
