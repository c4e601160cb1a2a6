#include "engine/anim/CharacterPoser.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"

#include <cmath>

namespace engine {

namespace {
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

CharacterPoser::Pose CharacterPoser::BasePose(const std::string& name, float t, float walkSpeed) {
    Pose p;
    float breath = std::sin(t * 2.0f);
    if (name == "Walk") {
        float s = std::sin(t);
        float amp = 35.0f * std::clamp(walkSpeed, 0.3f, 1.0f);
        p.legL.x = s * amp;
        p.legR.x = -s * amp;
        p.armL.x = -s * amp * 0.8f;
        p.armR.x = s * amp * 0.8f;
        p.body.y = std::abs(std::cos(t)) * 0.05f;
        p.bodyRot.x = 4.0f;
    } else if (name == "Sit") {
        p.body.y = -0.35f;
        p.legL.x = p.legR.x = -85.0f;
        p.armL.x = p.armR.x = -20.0f;
    } else if (name == "Eat") {
        p.body.y = -0.35f;
        p.legL.x = p.legR.x = -85.0f;
        p.armR.x = -100.0f + std::sin(t * 3.0f) * 25.0f;
        p.armL.x = -30.0f;
        p.head.x = 8.0f + std::sin(t * 3.0f) * 4.0f;
    } else if (name == "Type" || name == "Work") {
        if (name == "Type") {
            p.body.y = -0.35f;
            p.legL.x = p.legR.x = -85.0f;
        }
        p.armL.x = -70.0f + std::sin(t * 12.0f) * 6.0f;
        p.armR.x = -70.0f - std::sin(t * 12.0f) * 6.0f;
        p.head.x = 12.0f;
    } else if (name == "Hug") {
        p.armL.x = p.armR.x = -80.0f;
        p.armL.z = -25.0f;
        p.armR.z = 25.0f;
        p.bodyRot.z = std::sin(t * 2.0f) * 4.0f;
    } else if (name == "Sleep") {
        p.head.x = 30.0f;
        p.head.z = 10.0f;
        p.armL.z = -5.0f;
        p.armR.z = 5.0f;
        p.body.y = breath * 0.02f - 0.03f;
    } else {  // Idle: breathe, arms loose
        p.body.y = breath * 0.015f;
        p.armL.z = -4.0f - breath * 2.0f;
        p.armR.z = 4.0f + breath * 2.0f;
    }
    return p;
}

bool CharacterPoser::UpperPose(const std::string& name, float t, Pose& p) {
    if (name == "HoldSign") {
        p.armL.x = p.armR.x = -150.0f;
        p.armL.z = -10.0f;
        p.armR.z = 10.0f;
        return true;
    }
    if (name == "Speaker") {
        p.armR.x = -120.0f + std::sin(t * 6.0f) * 5.0f;
        p.armR.z = 20.0f;
        return true;
    }
    if (name == "Carry") {
        p.armL.x = p.armR.x = -70.0f;
        p.armL.z = -8.0f;
        p.armR.z = 8.0f;
        return true;
    }
    return false;
}

void CharacterPoser::Start() {
    _animator = object().GetComponent<Animator>();
    if (!_animator) _animator = object().GetComponentInParent<Animator>();
    _stateId = Animator::StringToHash(stateParam);
    _walkId = Animator::StringToHash(walkSpeedParam);
    _upperIds.clear();
    for (auto& u : upperPoses) _upperIds.push_back(Animator::StringToHash(u.first));
    if (Transform* b = transform().Find("Body")) _bodyRest = b->localPosition();
}

void CharacterPoser::LateUpdate() {
    if (!_animator || !_animator->playing()) return;
    float t = _animator->poseTime();
    int state = _animator->GetInteger(_stateId);
    float walk = _animator->GetFloat(_walkId);
    std::string base = "Idle";
    for (auto& s : statePoses) {
        if (s.first == state) base = s.second;
    }
    Pose target =
        BasePose(base, t * (base == "Walk" ? strideRate * std::max(walk, 0.3f) : 1.0f), walk);
    float upperWeight = _animator->GetLayerWeight(1);
    for (size_t i = 0; i < upperPoses.size(); ++i) {
        if (!_animator->GetBool(_upperIds[i])) continue;
        Pose upper = target;
        if (UpperPose(upperPoses[i].second, t, upper)) {
            target.armL = Lerp(target.armL, upper.armL, upperWeight);
            target.armR = Lerp(target.armR, upper.armR, upperWeight);
        }
        break;
    }
    float k = 1.0f - std::exp(-blendSpeed * Time::deltaTime());
    _current = Blend(_current, target, k);
    auto set = [this](const char* name, const glm::vec3& euler) {
        if (Transform* c = transform().Find(name)) c->SetLocalEulerAngles(euler);
    };
    if (Transform* b = transform().Find("Body")) {
        b->SetLocalPosition(_bodyRest + _current.body);
        b->SetLocalEulerAngles(_current.bodyRot);
    }
    set("Body/Head", _current.head);
    set("Body/ArmL", _current.armL);
    set("Body/ArmR", _current.armR);
    set("LegL", _current.legL);
    set("LegR", _current.legR);
}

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
                    p.statePoses.push_back({std::stoi(it.key()), it.value().get<std::string>()});
                }
            })
        .Custom("UpperPoses", [](Component& c, const nlohmann::json& j, LoadContext&) {
            auto& p = static_cast<CharacterPoser&>(c);
            if (!j.is_object()) throw DataError("expected {\"bool parameter\": \"pose\"}");
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!it.value().is_string()) throw DataError("pose names are texts");
                p.upperPoses.push_back({it.key(), it.value().get<std::string>()});
            }
        });
}

}  // namespace engine
