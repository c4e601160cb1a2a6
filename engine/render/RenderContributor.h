#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/IRenderContributor.h"

namespace engine {

// A component that adds its own draws to each rendered frame (instanced
// stacks, trails, ground shapes, particles). It is asked only while enabled
// and active, in the order the contributors became enabled.
class RenderContributor : public Component, public IRenderContributor {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
