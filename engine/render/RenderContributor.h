#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

namespace engine {

// A component that adds its own draws to each rendered frame (instanced
// stacks, trails, ground shapes, particles). It is asked only while enabled
// and active.
class RenderContributor : public Component {
public:
    virtual void Contribute(RenderFrame& frame) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
