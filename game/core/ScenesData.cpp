/*
 * Translates between scene identifiers and scene names. One table keyed by the raw int32_t serves
 * both enumerations, and parsing goes through the same table by comparing each candidate's name
 * with the text. A new scene therefore needs its enumeration member, a table entry and a place in
 * the matching TryParse list.
 */
#include "game/core/ScenesData.h"

#include "engine/core/Log.h"

#include <initializer_list>

namespace game {

const std::unordered_map<int32_t, std::string>& ScenesData::_sceneMap() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation. It is never changed afterwards, which keeps the references Find returns
    // valid.
    static const std::unordered_map<int32_t, std::string> map{
        {static_cast<int32_t>(Scenes::Additive::Layer_HUD), ADDITIVE_LAYER_HUD},
        {static_cast<int32_t>(Scenes::Additive::Layer_UI_Game), ADDITIVE_LAYER_UI_GAME},
        {static_cast<int32_t>(Scenes::Additive::MAP_Flats), ADDITIVE_MAP_FLATS},
        {static_cast<int32_t>(Scenes::Additive::MAP_Homeless), ADDITIVE_MAP_HOMELESS},
        {static_cast<int32_t>(Scenes::Additive::MAP_Mansion), ADDITIVE_MAP_MANSION},
        {static_cast<int32_t>(Scenes::Static::Main_Game), STATIC_MAIN_GAME},
        {static_cast<int32_t>(Scenes::Static::Main_Loader), STATIC_MAIN_LOADER},
    };
    return map;
}

const std::string& ScenesData::Find(int32_t id) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    const auto& map = _sceneMap();
    auto it = map.find(id);
    if (it != map.end()) return it->second;
    engine::Log::Error("no scene with identifier ", id);
    return none;
}

const std::string& ScenesData::GetSceneName(Scenes::Additive scene) {
    return Find(static_cast<int32_t>(scene));
}

const std::string& ScenesData::GetSceneName(Scenes::Static scene) {
    return Find(static_cast<int32_t>(scene));
}

}  // namespace game

namespace game::Scenes {

namespace {
template <class E>
bool ParseAmong(std::string_view name, std::initializer_list<E> members, E& out) {
    for (E member : members) {
        // Every candidate is looked up by identifier, so one that lacks a table entry would log an
        // error on each parse that reaches it.
        if (ScenesData::GetSceneName(member) == name) {
            out = member;
            return true;
        }
    }
    return false;
}
}  // namespace

bool TryParse(std::string_view name, Static& out) {
    // Only these two names match: "Main_Game" gives 1017157114, while "MAP_Flats" is refused here
    // and accepted by the Additive overload.
    return ParseAmong(name, {Static::Main_Game, Static::Main_Loader}, out);
}

bool TryParse(std::string_view name, Additive& out) {
    return ParseAmong(name,
                      {Additive::Layer_HUD, Additive::Layer_UI_Game, Additive::MAP_Flats,
                       Additive::MAP_Homeless, Additive::MAP_Mansion},
                      out);
}

}  // namespace game::Scenes
