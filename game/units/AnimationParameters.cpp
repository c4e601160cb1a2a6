/*
 * Supplies animator parameter ids by hashing each name inside its own accessor, so callers need
 * neither the strings nor a setup step.
 */
#include "game/units/AnimationParameters.h"

#include "engine/anim/Animator.h"

namespace game {

int32_t AnimationParameters::WalkSpeed() {
    // A function-local static is set on the first call, not at program start, so it does not
    // depend on the order in which other globals are built.
    static const int32_t id = engine::Animator::StringToHash("WalkSpeed");
    return id;
}

int32_t AnimationParameters::AnimatorState() {
    static const int32_t id = engine::Animator::StringToHash("AnimatorState");
    return id;
}

int32_t AnimationParameters::HasCargo() {
    static const int32_t id = engine::Animator::StringToHash("HasCargo");
    return id;
}

int32_t AnimationParameters::HasSign() {
    static const int32_t id = engine::Animator::StringToHash("HasSign");
    return id;
}

int32_t AnimationParameters::HasSpeaker() {
    static const int32_t id = engine::Animator::StringToHash("HasSpeaker");
    return id;
}

int32_t AnimationParameters::HatckOpened() {
    // The id comes from this exact spelling; another spelling gives another id.
    static const int32_t id = engine::Animator::StringToHash("HatckOpened");
    return id;
}

int32_t AnimationParameters::StartWork() {
    static const int32_t id = engine::Animator::StringToHash("StartWork");
    return id;
}

}  // namespace game
