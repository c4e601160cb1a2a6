#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// Poses a character built of primitive parts from its Animator's parameters:
// the children "Body", "Head", "ArmL", "ArmR", "LegL", "LegR" (any may be
// missing) are turned each frame towards the pose of the current state,
// blended smoothly. Base poses come from the integer state parameter; upper
// body poses of layer 1 come from bool parameters and blend by the layer's
// weight. Pose names: Idle, Walk, Sit, Eat, Type, Hug, Work, Sleep (base);
// HoldSign, Speaker, Carry (upper body).
class CharacterPoser : public Component {
public:
    std::string stateParam = "AnimatorState";
    std::string walkSpeedParam = "WalkSpeed";
    std::vector<std::pair<int, std::string>> statePoses;
    std::vector<std::pair<std::string, std::string>> upperPoses;
    float blendSpeed = 12.0f;
    float strideRate = 9.0f;  // walk cycles per second at full speed, in radians

    struct Pose {
        glm::vec3 body{0.0f};     // body offset (metres)
        glm::vec3 bodyRot{0.0f};  // degrees
        glm::vec3 head{0.0f};
        glm::vec3 armL{0.0f}, armR{0.0f};
        glm::vec3 legL{0.0f}, legR{0.0f};
    };
    enum class BaseKind { Idle, Walk, Sit, Eat, Type, Work, Hug, Sleep };
    enum class UpperKind { None, HoldSign, Speaker, Carry };
    // Unknown names are Idle and None.
    static BaseKind BaseKindOf(const std::string& name);
    static UpperKind UpperKindOf(const std::string& name);
    // The pose a named state shows at a moment of its cycle.
    static Pose BasePose(const std::string& name, float t, float walkSpeed);
    static Pose BasePose(BaseKind kind, float t, float walkSpeed);
    static bool UpperPose(const std::string& name, float t, Pose& pose);
    static bool UpperPose(UpperKind kind, float t, Pose& pose);
    const Pose& current() const { return _current; }

    static void DescribeFields(FieldSet& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // A posed part, found by name, and the turn last given to it.
    struct Bone {
        Ref<Object> object;  // says whether `at` still stands
        Transform* at = nullptr;
        Transform* parent = nullptr;
        bool setOnce = false;
        glm::vec3 euler{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    Transform* BoneAt(Bone& bone, const char* path);
    static void Turn(Bone& bone, Transform& t, const glm::vec3& euler);

    Animator* _animator = nullptr;
    Bone _body, _head, _armL, _armR, _legL, _legR;
    std::vector<std::pair<int, BaseKind>> _baseKinds;
    std::vector<UpperKind> _upperKinds;
    Pose _current;
    glm::vec3 _bodyRest{0.0f};
    int32_t _stateId = 0;
    int32_t _walkId = 0;
    std::vector<int32_t> _upperIds;
};

}  // namespace engine
