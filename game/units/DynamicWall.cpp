#include "game/units/DynamicWall.h"

#include "game/model/IUnit.h"
#include "game/model/UnitsModel.h"
#include "game/utils/Ease.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

void DynamicWall::Inject(engine::Injector& injector) {
    injector.Into(_unitsModel);
}

void DynamicWall::Awake() {
    _targetYOffset = std::clamp(_targetYOffset, 0.0f, 5.0f);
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
    if (!target || _children.empty()) return;
    const glm::vec3 t = target->transform().position() + glm::vec3(0.0f, _targetYOffset, 0.0f);
    const float radiusSq = _affectRadius * _affectRadius;
    for (size_t i = 0; i < _children.size(); ++i) {
        const glm::vec3 origin = _blockOrigins[i];
        const glm::vec3 away = origin - t;
        const float distSq = glm::dot(away, away);
        if (distSq < radiusSq) {
            const float d = std::sqrt(distSq);
            const glm::vec3 dir = d > 0.00001f ? away / d : glm::vec3(0.0f);
            const float push = Ease::Do(1.0f - d / _affectRadius, _moveEase) * _pushPower;
            _positions[i] = origin + dir * push;
            if (engine::Object* block = _children[i].Get())
                block->transform().SetPosition(_positions[i]);
            _wasAffected[i] = true;
            continue;
        }
        _positions[i] = origin;
        if (!_wasAffected[i]) continue;
        _wasAffected[i] = false;
        if (engine::Object* block = _children[i].Get()) block->transform().SetPosition(origin);
    }
}

void DynamicWall::DescribeFields(engine::FieldSet& f) {
    f.Field("Target", &DynamicWall::_target)
        .Field("AffectRadius", &DynamicWall::_affectRadius)
        .Field("PushPower", &DynamicWall::_pushPower)
        .Field("TargetYOffset", &DynamicWall::_targetYOffset)
        .Custom(
            "MoveEase", [](engine::Component& c, const nlohmann::json& j, engine::LoadContext&) {
                auto& wall = static_cast<DynamicWall&>(c);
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
