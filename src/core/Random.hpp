#pragma once

#include <cstdint>

namespace varnok {

// The game's one random generator: a linear congruential step whose result is
// bits 16 to 30 of the new seed (0 to 32767).
class RandomGenerator {
  public:
    void Seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t SeedValue() const { return seed_; }
    int Next() {
        seed_ = seed_ * 22695477u + 1u;
        return static_cast<int>((seed_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t seed_ = 0;
};

}  // namespace varnok
