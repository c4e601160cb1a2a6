/*
 * Works out each frame which scenery blocks the camera's line of sight to the player, and tweens
 * its alpha down or back up. PostConstruct hooks Tick into the late phase; Tick passes the eye and
 * feet positions to Covers for every registered Fadeable. The answers are kept in _covering, so a
 * tween starts when one flips, not every frame. Without a player or camera nothing covers, and
 * faded scenery returns.
 */
#include "game/camera/SceneryFader.h"

#include "game/model/IUnit.h"
#include "game/model/UnitsModel.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Fadeable.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace game {

void SceneryFader::Inject(engine::Injector& injector) {
    injector.Into(_unitsModel);
}

void SceneryFader::PostConstruct() {
    _host.AddHook(engine::Phase::Late, [this] { Tick(); });
}

namespace {
// Whether the segment from `a` to `b` meets the box (slabs: the part of the
// segment inside each pair of planes, intersected).
bool Meets(const engine::Bounds& box, const glm::vec3& a, const glm::vec3& b) {
    if (box.Empty()) return false;
    const glm::vec3 d = b - a;
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these planes there is nothing to divide by: the segment lies between them
        // throughout or misses the box.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < box.Min[axis] || a[axis] > box.Max[axis]) return false;
            continue;
        }
        // Fractions of the way from a to b: from x = 0 to 10, a box at 4 to 6 gives 0.4 and 0.6. A
        // negative direction reverses them, hence the swap.
        float t0 = (box.Min[axis] - a[axis]) / d[axis];
        float t1 = (box.Max[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool Inside(const engine::Bounds& box, const glm::vec3& p) {
    return p.x >= box.Min.x && p.x <= box.Max.x && p.y >= box.Min.y && p.y <= box.Max.y &&
           p.z >= box.Min.z && p.z <= box.Max.z;
}
}  // namespace

bool SceneryFader::Covers(const engine::Bounds& box, const glm::vec3& eye,
                          const glm::vec3& target) {
    // A box the body stands in (a doorway, a floor) does not hide it.
    return Meets(box, eye, target) && !Inside(box, target);
}

bool SceneryFader::Covers(const engine::Fadeable& scenery, const glm::vec3& eye,
                          const glm::vec3& feet) {
    const engine::Bounds& whole = scenery.bounds();
    const std::vector<engine::Bounds>& parts = scenery.parts();
    for (float h : BodyPoints) {
        const glm::vec3 body = feet + glm::vec3(0.0f, h, 0.0f);
        // Quick rejection by the overall box. Meets is used, not Covers, because a body inside the
        // overall box can still be hidden by a single part.
        if (!Meets(whole, eye, body)) continue;
        for (const engine::Bounds& part : parts)
            if (Covers(part, eye, body)) return true;
    }
    return false;
}

void SceneryFader::Tick() {
    engine::World* world = engine::World::CurrentOrNull();
    // Nothing is drawn in a headless run, so nothing needs to fade.
    if (!world || !world->TryService<engine::RenderSystem>()) return;
    engine::RenderRegistry& registry = engine::RenderRegistry::Of(*world);
    const std::vector<engine::Fadeable*>& fadeables = registry.fadeables();
    // Forget the ones that went (a map unloaded).
    std::erase_if(_covering, [&fadeables](const auto& entry) {
        return std::find(fadeables.begin(), fadeables.end(), entry.first) == fadeables.end();
    });
    // Comes after the clean-up, so that unloading the last scenery also empties _covering.
    if (fadeables.empty()) return;
    IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
    engine::CameraComponent* camera = registry.mainCamera();
    const bool looking = player && camera;
    glm::vec3 eye{0.0f};
    glm::vec3 feet{0.0f};
    if (looking) {
        eye = camera->transform().position();
        feet = player->UnitPosition();
    }
    for (engine::Fadeable* f : fadeables) {
        bool covers = false;
        if (looking) {
            covers = Covers(*f, eye, feet);
        }
        auto [entry, added] = _covering.try_emplace(f, false);
        if (!added && entry->second == covers) continue;
        // First seen, clear and not faded: the entry already holds false. One first seen faded
        // goes on and is tweened back.
        if (added && !covers && !f->Faded()) continue;
        entry->second = covers;
        // The old tween must go first, or two would drive one alpha; SetTarget ties the new one to
        // the same key.
        engine::Tweens::Kill(*f);
        TweenExtensions::DoSetAlpha(*f, covers ? FadedAlpha : 1.0f, FadeSeconds).SetTarget(*f);
    }
}

}  // namespace game
