#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/Bounds.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Scenery that may turn see-through, for when it stands between the camera and
// what the player must see. The static renderers it holds (down to the next
// Fadeable) are merged into one mesh of its own instead of into the ground
// cells: still one draw, and drawn blended, after the opaque scene, while its
// alpha is below 1. Renderers of it that are never merged draw with its colour
// too. PerChild makes each direct child a Fadeable instead, so one mark in data
// covers a row of buildings.
class Fadeable : public Component {
public:
    glm::vec4 color{1.0f};  // tints the group; alpha below 1 draws it see-through
    bool perChild = false;

    bool Faded() const { return color.w < kOpaque; }
    // The world box of the renderers it holds; empty when it holds none.
    // Scenery is static, so it is measured again only when the merge changes.
    const Bounds& bounds() const;
    // The world box of each renderer it holds: a row of boxes covers less than
    // the box round them all (a balcony, not the street beside it).
    const std::vector<Bounds>& parts() const;
    // The Fadeable a renderer belongs to, or nullptr.
    static Fadeable* Of(const MeshRenderer& renderer);

    static void DescribeFields(FieldSet& f);

    static constexpr float kOpaque = 0.999f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Measure() const;
    mutable Bounds _bounds;
    mutable std::vector<Bounds> _parts;
    mutable uint64_t _boundsVersion = ~0ull;
};

}  // namespace engine
