/*
 * Holds one global 256-bit generator state from which every draw here is made, so the order of
 * calls decides the results. Seed replaces the whole state; without it, each run starts from the
 * same constants.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                       0x2545F4914F6CDD1Dull};

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances seed by reference, so the four words differ although they come from one
    // number.
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. Range(3, 7) has span 4, so a draw
    // of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that 1 itself can come up.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Value() * 6.28318530718f;
    // The root spreads points evenly over the area: a quarter of the draws fall within radius 0.5,
    // which holds a quarter of the disc.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
