#pragma once

#include "game/core/BaseObjectView.h"
#include "game/model/ModelFwd.h"
#include "game/utils/EaseType.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace game {

// A wall of blocks (the children of this object, as they are when it is
// created) that make way for the player: every block nearer to the target
// than the radius is pushed straight away from it by Ease(1 - d / radius) x
// power, recomputed from its resting place each frame, and is put back the
// frame it falls outside. Blocks out of reach that were not pushed are not
// written to. The target is the player's unit, once it has registered.
//
// File fields: "Target" ("#id"), "AffectRadius" (5), "PushPower" (3),
// "TargetYOffset" (1, 0..5: added to the target's height), "MoveEase" (EaseType, instant).
class DynamicWall : public BaseObjectView {
public:
    engine::Object* Target() const { return _target.Get(); }
    size_t BlockCount() const { return _children.size(); }
    glm::vec3 BlockOrigin(size_t i) const { return _blockOrigins[i]; }
    glm::vec3 BlockPosition(size_t i) const { return _positions[i]; }
    bool WasAffected(size_t i) const { return _wasAffected[i]; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<UnitsModel> _unitsModel;
    engine::Ref<engine::Object> _target;
    float _affectRadius = 5.0f;
    float _pushPower = 3.0f;
    float _targetYOffset = 1.0f;
    EaseType _moveEase = EaseType::instant;
    std::vector<engine::Ref<engine::Object>> _children;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _blockOrigins;
    std::vector<bool> _wasAffected;
};

}  // namespace game
