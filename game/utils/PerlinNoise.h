#pragma once

namespace game {

// Two-dimensional gradient (Perlin) noise with values in 0..1: smooth, the
// same for the same point on every run and platform, 0.5 on every whole-number
// lattice point, repeating every 256 units on each axis.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace game
