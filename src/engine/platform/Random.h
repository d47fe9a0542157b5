// Seedable uniform random integers.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    // Seed 0 picks a seed from the system's entropy source.
    void reseed(std::uint64_t seed) { engine_.seed(seed ? seed : std::random_device{}()); }
    // A uniform integer with minInclusive <= n <= maxInclusive.
    int range(int minInclusive, int maxInclusive) {
        return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
