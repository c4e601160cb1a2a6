#include "game/units/DynamicWall.h"

#include "game/model/IUnit.h"
#include "game/model/UnitsModel.h"
#include "game/utils/BezierUtils.h"
#include "game/utils/Ease.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

void DynamicWall::Inject(engine::Injector& injector) {
    injector.Into(_unitsModel);
}

void DynamicWall::Awake() {
    _targetYOffset = std::clamp(_targetYOffset, 0.0f, 5.0f);
    // The four lists share one index per block and must grow together. Rest positions are world
    // positions taken once here; children added later are not pushed.
    const auto& children = transform().children();
    _children.reserve(children.size());
    for (const auto& child : children) {
        const glm::vec3 origin = child->transform().position();
        _children.push_back(child->ref());
        _positions.push_back(origin);
        _blockOrigins.push_back(origin);
        _wasAffected.push_back(false);
    }
}

void DynamicWall::Start() {
    if (!_unitsModel) return;
    // The wall may go before a player ever registers: the callback holds it weakly.
    engine::Ref<DynamicWall> self = RefAs<DynamicWall>();
    _unitsModel->WaitAndGetUnitWithType(eUnit::Player, [self](IUnit* player) {
        if (DynamicWall* wall = self.Get()) wall->_target = player->UnitObject();
    });
}

void DynamicWall::Update() {
    engine::Object* target = _target.Get();
    // Without a target the blocks stay where they are.
    if (!target || _children.empty()) return;
    const glm::vec3 t = target->transform().position() + glm::vec3(0.0f, _targetYOffset, 0.0f);
    const float radiusSq = _affectRadius * _affectRadius;
    for (size_t i = 0; i < _children.size(); ++i) {
        const glm::vec3 origin = _blockOrigins[i];
        const glm::vec3 away = origin - t;
        // Squares are compared so that blocks out of reach need no square root. A radius of zero
        // lets no block through, which also keeps it out of the division below.
        const float distSq = glm::dot(away, away);
        if (distSq < radiusSq) {
            const float d = std::sqrt(distSq);
            // A block right at the target has no direction to go, so it gets zero and stays at its
            // origin.
            const glm::vec3 dir = d > 0.00001f ? away / d : glm::vec3(0.0f);
            // The push is strongest near the target and fades towards the edge. With a radius of
            // 4, a power of 3 and a linear ease, a block at distance 1 moves (1 - 0.25) * 3 = 2.25
            // units.
            const float push = Ease::Do(1.0f - d / _affectRadius, _moveEase) * _pushPower;
            _positions[i] = origin + dir * push;
            if (engine::Object* block = _children[i].Get())
                block->transform().SetPosition(_positions[i]);
            _wasAffected[i] = true;
            continue;
        }
        _positions[i] = origin;
        // The flag lets a block be set back once, on the first frame out of reach, instead of
        // being written every frame.
        if (!_wasAffected[i]) continue;
        _wasAffected[i] = false;
        if (engine::Object* block = _children[i].Get()) block->transform().SetPosition(origin);
    }
}

void DynamicWall::OnDisable() {
    // The routine stops with the component: do not leave the stand-in as the target.
    RestoreCached();
}

void DynamicWall::RestoreCached() {
    if (engine::Object* temp = _tempTarget.Get()) engine::Object::Destroy(temp);
    _tempTarget.Reset();
    if (!_hasCache) return;
    _target = _cachedTarget;
    if (_cachedAffectRadius != 0.0f) _affectRadius = _cachedAffectRadius;
    if (_cachedPushPower != 0.0f) _pushPower = _cachedPushPower;
    _hasCache = false;
    _cachedTarget.Reset();
    _cachedAffectRadius = 0.0f;
    _cachedPushPower = 0.0f;
}

void DynamicWall::PlayBounceAnim() {
    RestoreCached();
    StopRoutine(_bounceHandle);
    _bounceHandle.Reset();
    // A disabled wall starts no bounce, but a former one has been undone by now.
    if (!isActiveAndEnabled()) return;
    _bounceHandle = StartRoutine(BounceRoutine(this));
}

engine::Routine DynamicWall::BounceRoutine(DynamicWall* self) {
    // The real settings are saved before anything is replaced, since RestoreCached can only return
    // what is held here.
    self->_hasCache = true;
    self->_cachedTarget = self->_target;
    self->_cachedAffectRadius = self->_affectRadius;
    self->_cachedPushPower = self->_pushPower;
    engine::Object* temp = engine::World::Current().CreateObject("tempTarget");
    self->_tempTarget = temp->ref();
    self->_target = temp->ref();
    self->_affectRadius = 4.0f;
    self->_pushPower = 3.0f;
    // A missing marker counts as the world origin, so the curve is still defined.
    auto point = [](const engine::Ref<engine::Object>& ref) {
        engine::Object* o = ref.Get();
        return o ? o->transform().position() : glm::vec3(0.0f);
    };
    constexpr float DURATION = 1.0f;
    float elapsed = 0.0f;
    // The first step is at t = 0, and after a quarter of a second t is 0.25. The loop ends once
    // elapsed reaches the duration, so the last point drawn lies just before t = 1.
    while (elapsed < DURATION) {
        const float t = std::clamp(elapsed / DURATION, 0.0f, 1.0f);
        if (engine::Object* moving = self->_tempTarget.Get())
            moving->transform().SetPosition(
                exGetBeizerPoint(point(self->_start), point(self->_mid), point(self->_finish), t));
        co_await engine::NextFrame{};
        // Added after the wait, so it is the new frame's time that moves the curve on.
        elapsed += engine::Time::deltaTime();
    }
    self->RestoreCached();
    self->_bounceHandle.Reset();
}

// Tests each block's position, not its extent, against boxes aligned to the world axes; a box's
// rotation plays no part. Where boxes overlap, the later section in the list sets the colour last.
void DynamicWall::SwapMaterials() {
    for (const WallSection& section : _materialsControll) {
        engine::Object* bound = section.BoundBox.Get();
        if (!bound) continue;
        const glm::vec3 centre = bound->transform().position();
        // The local scale is read as the box's full size: a scale of 4 at x = 10 covers 8 to 12,
        // both ends included. The absolute value keeps a mirrored box from having a negative half
        // size.
        const glm::vec3 half = glm::abs(bound->transform().localScale()) * 0.5f;
        for (const auto& child : transform().children()) {
            const glm::vec3 d = glm::abs(child->transform().position() - centre);
            if (d.x > half.x || d.y > half.y || d.z > half.z) continue;
            if (auto* renderer = child->GetComponent<engine::MeshRenderer>())
                renderer->SetColor(section.WallMaterial);
        }
    }
}

void DynamicWall::DescribeFields(engine::FieldSet& f) {
    f.Field("Target", &DynamicWall::_target)
        .Field("AffectRadius", &DynamicWall::_affectRadius)
        .Field("PushPower", &DynamicWall::_pushPower)
        .Field("TargetYOffset", &DynamicWall::_targetYOffset)
        .Field("Start", &DynamicWall::_start)
        .Field("Mid", &DynamicWall::_mid)
        .Field("Finish", &DynamicWall::_finish)
        .Custom("MaterialsControll",
                [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                    auto& wall = static_cast<DynamicWall&>(c);
                    if (!j.is_array()) throw engine::DataError("expected a list of sections");
                    // Sized first: the references are filled in place once the file is read.
                    wall._materialsControll.assign(j.size(), WallSection{});
                    // Sections are numbered from 0 in the error text.
                    for (size_t i = 0; i < j.size(); ++i) {
                        const nlohmann::json& section = j[i];
                        if (!section.is_object())
                            throw engine::DataError("section " + std::to_string(i) +
                                                    ": expected an object");
                        WallSection& out = wall._materialsControll[i];
                        // Both keys are optional, and an absent one leaves the section's default
                        // in place.
                        if (section.contains("WallMaterial"))
                            engine::ReadValue(section["WallMaterial"], out.WallMaterial, ctx);
                        if (section.contains("BoundBox"))
                            engine::ReadValue(section["BoundBox"], out.BoundBox, ctx);
                    }
                })
        .Custom(
            "MoveEase", [](engine::Component& c, const nlohmann::json& j, engine::LoadContext&) {
                auto& wall = static_cast<DynamicWall&>(c);
                // A whole number is taken as the enum's own value. Other input must be a known
                // name, so 1.5 or an unknown word ends in the error below.
                if (j.is_number_integer()) {
                    wall._moveEase = static_cast<EaseType>(j.get<int32_t>());
                    return;
                }
                auto parsed = j.is_string() ? EaseTypeFromName(j.get<std::string>()) : std::nullopt;
                if (!parsed)
                    throw engine::DataError("expected an ease name (\"linear\", ...) or number");
                wall._moveEase = *parsed;
            });
}

}  // namespace game
