// Seeded random numbers of one engine. A float drawn in [a, b] may be either end; an integer
// drawn in [a, b) never reaches b.
#pragma once

#include <cstdint>
#include <random>

namespace fb {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform float in [a, b], both ends included.
    float range(float a, float b) {
        if (b < a) std::swap(a, b);
        // Draw on 2^24 + 1 evenly spaced points so both ends are reachable.
        constexpr uint32_t kSteps = 1u << 24;
        uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(engine_);
        return k == kSteps ? b : a + (b - a) * (static_cast<float>(k) / kSteps);
    }
    // Uniform integer in [a, b); a when the range is empty.
    int range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine_);
    }
    // Uniform float in [0, 1].
    float value() { return range(0.f, 1.f); }

private:
    std::mt19937_64 engine_;
};

} // namespace fb
