/*
 * Moves the parts of a character towards a procedural pose that follows its animator's parameters.
 * Start turns parameter and pose names into hashes and enum values, which LateUpdate relies on
 * every frame. LateUpdate computes a target pose from state and time, lays one upper body pose
 * over its arms, blends the kept pose towards the result and writes it to the parts. Parts are
 * cached by path, and rotations that have not changed are not written again.
 */
#include "engine/anim/CharacterPoser.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"

#include <cmath>

namespace engine {

namespace {
// Works on each component as a plain number, so angles do not take the shorter way round: from 350
// to 10 degrees it passes through 180.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float k) {
    return a + (b - a) * k;
}

CharacterPoser::Pose Blend(const CharacterPoser::Pose& a, const CharacterPoser::Pose& b, float k) {
    CharacterPoser::Pose p;
    p.body = Lerp(a.body, b.body, k);
    p.bodyRot = Lerp(a.bodyRot, b.bodyRot, k);
    p.head = Lerp(a.head, b.head, k);
    p.armL = Lerp(a.armL, b.armL, k);
    p.armR = Lerp(a.armR, b.armR, k);
    p.legL = Lerp(a.legL, b.legL, k);
    p.legR = Lerp(a.legR, b.legR, k);
    return p;
}
}  // namespace

CharacterPoser::BaseKind CharacterPoser::BaseKindOf(const std::string& name) {
    if (name == "Walk") return BaseKind::Walk;
    if (name == "Sit") return BaseKind::Sit;
    if (name == "Eat") return BaseKind::Eat;
    if (name == "Type") return BaseKind::Type;
    if (name == "Work") return BaseKind::Work;
    if (name == "Hug") return BaseKind::Hug;
    if (name == "Sleep") return BaseKind::Sleep;
    return BaseKind::Idle;
}

CharacterPoser::UpperKind CharacterPoser::UpperKindOf(const std::string& name) {
    if (name == "HoldSign") return UpperKind::HoldSign;
    if (name == "Speaker") return UpperKind::Speaker;
    if (name == "Carry") return UpperKind::Carry;
    return UpperKind::None;
}

// The overloads taking a name compare strings on each call; LateUpdate uses the enum versions with
// the kinds found in Start.
CharacterPoser::Pose CharacterPoser::BasePose(const std::string& name, float t, float walkSpeed) {
    return BasePose(BaseKindOf(name), t, walkSpeed);
}

bool CharacterPoser::UpperPose(const std::string& name, float t, Pose& p) {
    return UpperPose(UpperKindOf(name), t, p);
}

// For Walk, t is the phase of the stride in radians; for the other kinds it is in seconds. Fields
// a kind does not set stay zero, the rest pose of that part.
CharacterPoser::Pose CharacterPoser::BasePose(BaseKind kind, float t, float walkSpeed) {
    Pose p;
    float breath = std::sin(t * 2.0f);
    if (kind == BaseKind::Walk) {
        float s = std::sin(t);
        // The clamp keeps a visible step at low speed and caps the swing at 35 degrees. At walk
        // speed 0.5 the legs swing 17.5 degrees and the arms 14, each arm against the leg on its
        // side.
        float amp = 35.0f * std::clamp(walkSpeed, 0.3f, 1.0f);
        p.legL.x = s * amp;
        p.legR.x = -s * amp;
        p.armL.x = -s * amp * 0.8f;
        p.armR.x = s * amp * 0.8f;
        // The absolute value gives two rises per stride: highest, 0.05, when the legs pass each
        // other and 0 when they are furthest apart.
        p.body.y = std::abs(std::cos(t)) * 0.05f;
        p.bodyRot.x = 4.0f;
    } else if (kind == BaseKind::Sit) {
        p.body.y = -0.35f;
        p.legL.x = p.legR.x = -85.0f;
        p.armL.x = p.armR.x = -20.0f;
    } else if (kind == BaseKind::Eat) {
        p.body.y = -0.35f;
        p.legL.x = p.legR.x = -85.0f;
        p.armR.x = -100.0f + std::sin(t * 3.0f) * 25.0f;
        p.armL.x = -30.0f;
        p.head.x = 8.0f + std::sin(t * 3.0f) * 4.0f;
    } else if (kind == BaseKind::Type || kind == BaseKind::Work) {
        // Both kinds share the arm and head motion; Type adds the seated body and legs. The arms
        // move in opposite phase between -76 and -64 degrees.
        if (kind == BaseKind::Type) {
            p.body.y = -0.35f;
            p.legL.x = p.legR.x = -85.0f;
        }
        p.armL.x = -70.0f + std::sin(t * 12.0f) * 6.0f;
        p.armR.x = -70.0f - std::sin(t * 12.0f) * 6.0f;
        p.head.x = 12.0f;
    } else if (kind == BaseKind::Hug) {
        p.armL.x = p.armR.x = -80.0f;
        p.armL.z = -25.0f;
        p.armR.z = 25.0f;
        p.bodyRot.z = std::sin(t * 2.0f) * 4.0f;
    } else if (kind == BaseKind::Sleep) {
        p.head.x = 30.0f;
        p.head.z = 10.0f;
        p.armL.z = -5.0f;
        p.armR.z = 5.0f;
        // The body stays below its rest height, between 0.01 and 0.05 lower, while it breathes.
        p.body.y = breath * 0.02f - 0.03f;
    } else {  // Idle: breathe, arms loose
        p.body.y = breath * 0.015f;
        p.armL.z = -4.0f - breath * 2.0f;
        p.armR.z = 4.0f + breath * 2.0f;
    }
    return p;
}

// Changes arm angles only and leaves the others as they came in, so the caller passes a copy of
// the base pose. Speaker sets the right arm alone and the left one keeps its base angles. For None
// nothing is changed and the result is false.
bool CharacterPoser::UpperPose(UpperKind kind, float t, Pose& p) {
    if (kind == UpperKind::HoldSign) {
        p.armL.x = p.armR.x = -150.0f;
        p.armL.z = -10.0f;
        p.armR.z = 10.0f;
        return true;
    }
    if (kind == UpperKind::Speaker) {
        p.armR.x = -120.0f + std::sin(t * 6.0f) * 5.0f;
        p.armR.z = 20.0f;
        return true;
    }
    if (kind == UpperKind::Carry) {
        p.armL.x = p.armR.x = -70.0f;
        p.armL.z = -8.0f;
        p.armR.z = 8.0f;
        return true;
    }
    return false;
}

void CharacterPoser::Start() {
    _animator = object().GetComponent<Animator>();
    // An animator on the object itself comes before one on a parent. With neither, LateUpdate does
    // nothing.
    if (!_animator) _animator = object().GetComponentInParent<Animator>();
    // Names are hashed here once, so a change to the parameter names or pose lists afterwards has
    // no effect until Start runs again.
    _stateId = Animator::StringToHash(stateParam);
    _walkId = Animator::StringToHash(walkSpeedParam);
    _baseKinds.clear();
    for (auto& s : statePoses) _baseKinds.push_back({s.first, BaseKindOf(s.second)});
    _upperIds.clear();
    _upperKinds.clear();
    for (auto& u : upperPoses) {
        // The two lists are filled in step: index i in both belongs to the same entry of
        // upperPoses.
        _upperIds.push_back(Animator::StringToHash(u.first));
        _upperKinds.push_back(UpperKindOf(u.second));
    }
    // Body offsets are added to this position; without it the body would be placed around its
    // parent's origin.
    if (Transform* b = transform().Find("Body")) _bodyRest = b->localPosition();
}

// The cached pointer may be stale, so the reference is asked whether the object lives before the
// parent is read through it. A part that was not found is looked for again on the next call.
Transform* CharacterPoser::BoneAt(Bone& bone, const char* path) {
    // Looked up by name once, then again only if the part went or moved elsewhere.
    if (bone.at && bone.object.IsAlive() && bone.at->parent() == bone.parent) return bone.at;
    Transform* found = transform().Find(path);
    bone.object = found ? Ref<Object>::From(&found->object()) : Ref<Object>();
    bone.at = found;
    bone.parent = found ? found->parent() : nullptr;
    // The remembered angles belong to the former part, so the next Turn must write to the new one.
    bone.setOnce = false;
    return found;
}

void CharacterPoser::Turn(Bone& bone, Transform& t, const glm::vec3& euler) {
    // The same angles give the same rotation: skip the conversion while the
    // part holds still and nothing else turned it.
    if (bone.setOnce && euler == bone.euler && t.localRotation() == bone.rotation) return;
    t.SetLocalEulerAngles(euler);
    bone.setOnce = true;
    bone.euler = euler;
    // Read back from the transform rather than computed, so that the exact comparison above holds
    // as long as nothing else turns the part.
    bone.rotation = t.localRotation();
}

void CharacterPoser::LateUpdate() {
    // While playback is stopped the parts are left alone and the character keeps its last pose.
    if (!_animator || !_animator->playing()) return;
    float t = _animator->poseTime();
    int state = _animator->GetInteger(_stateId);
    float walk = _animator->GetFloat(_walkId);
    BaseKind base = BaseKind::Idle;
    for (auto& s : _baseKinds) {
        // The loop does not stop at a match, so if a state value is listed twice the later entry
        // counts.
        if (s.first == state) base = s.second;
    }
    // Walking turns seconds into a phase. At stride rate 9 and walk speed 0.5 it advances 4.5
    // radians per second, a full stride in about 1.4 seconds; the floor of 0.3 keeps the legs
    // moving at very low speed.
    Pose target = BasePose(
        base, t * (base == BaseKind::Walk ? strideRate * std::max(walk, 0.3f) : 1.0f), walk);
    float upperWeight = _animator->GetLayerWeight(1);
    for (size_t i = 0; i < _upperKinds.size(); ++i) {
        // The first entry whose bool is set decides and the loop then ends, even if its kind is
        // None.
        if (!_animator->GetBool(_upperIds[i])) continue;
        Pose upper = target;
        if (UpperPose(_upperKinds[i], t, upper)) {
            // The layer weight mixes the arms: with a base angle of -20, Carry at -70 and weight
            // 0.5, the arm aims at -45. Weight 0 leaves the base arms.
            target.armL = Lerp(target.armL, upper.armL, upperWeight);
            target.armR = Lerp(target.armR, upper.armR, upperWeight);
        }
        break;
    }
    // The share of the remaining way covered in this frame. At blend speed 12 and 1/60 second it
    // is 1 - exp(-0.2), about 0.18. Two half steps cover as much as one whole step towards a fixed
    // target, so the blend does not depend on the frame rate, and a zero time step changes
    // nothing.
    float k = 1.0f - std::exp(-blendSpeed * Time::deltaTime());
    _current = Blend(_current, target, k);
    if (Transform* b = BoneAt(_body, "Body")) {
        glm::vec3 at = _bodyRest + _current.body;
        if (b->localPosition() != at) b->SetLocalPosition(at);
        Turn(_body, *b, _current.bodyRot);
    }
    // Head and arms are children of Body and move with its offset and tilt. The legs hang directly
    // on the character, so the body can sink or bob without moving them.
    auto set = [this](Bone& bone, const char* path, const glm::vec3& euler) {
        if (Transform* c = BoneAt(bone, path)) Turn(bone, *c, euler);
    };
    set(_head, "Body/Head", _current.head);
    set(_armL, "Body/ArmL", _current.armL);
    set(_armR, "Body/ArmR", _current.armR);
    set(_legL, "LegL", _current.legL);
    set(_legR, "LegR", _current.legR);
}

// Both pose lists are appended to here and turned into kinds in Start, so the fields must be
// loaded before it runs.
void CharacterPoser::DescribeFields(FieldSet& f) {
    f.Field("BlendSpeed", &CharacterPoser::blendSpeed)
        .Field("StrideRate", &CharacterPoser::strideRate)
        .Custom(
            "StatePoses",
            [](Component& c, const nlohmann::json& j, LoadContext&) {
                auto& p = static_cast<CharacterPoser&>(c);
                if (!j.is_object()) throw DataError("expected {\"state value\": \"pose\"}");
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (!it.value().is_string()) throw DataError("pose names are texts");
                    // JSON keys are texts, so the state value is written as one: "3" becomes state
                    // 3.
                    p.statePoses.push_back({std::stoi(it.key()), it.value().get<std::string>()});
                }
            })
        .Custom("UpperPoses", [](Component& c, const nlohmann::json& j, LoadContext&) {
            auto& p = static_cast<CharacterPoser&>(c);
            if (!j.is_object()) throw DataError("expected {\"bool parameter\": \"pose\"}");
            // A default nlohmann object is walked in key order, not in the order of the file.
            // Since the first set bool wins in LateUpdate, the alphabetically first parameter
            // takes precedence.
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!it.value().is_string()) throw DataError("pose names are texts");
                p.upperPoses.push_back({it.key(), it.value().get<std::string>()});
            }
        });
}

}  // namespace engine
