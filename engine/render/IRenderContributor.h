#pragma once

namespace engine {

class RenderFrame;

// Anything that adds its own draws to each rendered frame: the contributor
// components of a scene, and the UI system's overlay. It registers with its
// World's RenderRegistry and stays registered only while it has draws to add.
class IRenderContributor {
public:
    virtual ~IRenderContributor() = default;
    virtual void Contribute(RenderFrame& frame) = 0;
};

}  // namespace engine
