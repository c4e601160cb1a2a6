#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

class ZoneBorderShape;

// The ground marking of a processing zone: while units stand in the zone the
// border fades to its active colour and an outline pops out around it; when
// the last one leaves both go back.
class ProcessingZoneController : public engine::Component {
public:
    // Activates or deactivates, only when the state changes.
    void SetActivity(bool active);
    void Activate();
    void Deactivate();
    bool activityState() const { return _activityState; }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;

private:
    bool _useRecolor = false;
    engine::Ref<ZoneBorderShape> _zoneBorder;
    glm::vec4 _zoneDefaultColor{1.0f};
    glm::vec4 _zoneActiveColor{1.0f};
    bool _useBorder = false;
    engine::Ref<engine::Object> _outline;
    glm::vec3 _outlineDefaultScale{1.0f};
    glm::vec3 _outlineActiveScale{1.0f};
    bool _activityState = false;
};

}  // namespace game
