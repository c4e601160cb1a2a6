#pragma once

#include "engine/core/Fwd.h"

namespace game {

// The look of one bundle of bank notes, shared by every money stack and
// flight: a green block with a paper band, one unit long, lying along x. Made
// on first use and kept for the run, so frames may point at both.
class MoneyBundleMesh {
public:
    static const engine::Mesh& Mesh();
    // Lit, drawn with the mesh's own colours.
    static const engine::Material& Material();
};

}  // namespace game
