#pragma once

#include "game/core/BaseObjectView.h"
#include "game/model/ModelFwd.h"
#include "game/utils/EaseType.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec4.hpp>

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
// Two operations for whoever lays the wall out: PlayBounceAnim runs a
// stand-in target along a curve (Start over Mid to Finish) for a second, so
// the wall shows how it makes way; SwapMaterials colours every block inside
// a section's box with the section's material.
//
// File fields: "Target" ("#id"), "AffectRadius" (5), "PushPower" (3),
// "TargetYOffset" (1, 0..5: added to the target's height), "MoveEase" (EaseType, instant),
// "MaterialsControll" (list of {"WallMaterial": colour, "BoundBox": "#id"}),
// "Start", "Mid", "Finish" ("#id" of the bounce's control points).
class DynamicWall : public BaseObjectView {
public:
    // A region of the wall and the material its blocks get: the box is
    // centred at BoundBox's position and is as large as its local scale.
    // Materials are colours here: blocks of one colour share one material.
    struct WallSection {
        glm::vec4 WallMaterial{1.0f};
        engine::Ref<engine::Object> BoundBox;
    };

    // Stand-in target from Start over Mid to Finish over 1 s of game time
    // (radius 4, power 3 meanwhile), then the wall's own values again. A
    // preview already running is ended first.
    void PlayBounceAnim();
    bool IsBouncing() const { return _bounceHandle.IsRunning(); }
    void SwapMaterials();
    const std::vector<WallSection>& Sections() const { return _materialsControll; }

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
    void OnDisable() override;

private:
    static engine::Routine BounceRoutine(DynamicWall* self);
    // Puts back what a preview replaced, and removes its stand-in.
    void RestoreCached();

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
    std::vector<WallSection> _materialsControll;
    engine::Ref<engine::Object> _start;
    engine::Ref<engine::Object> _mid;
    engine::Ref<engine::Object> _finish;
    engine::RoutineHandle _bounceHandle;
    bool _hasCache = false;
    engine::Ref<engine::Object> _cachedTarget;
    float _cachedAffectRadius = 0.0f;
    float _cachedPushPower = 0.0f;
    engine::Ref<engine::Object> _tempTarget;
};

}  // namespace game
