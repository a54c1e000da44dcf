#pragma once
// A small seeded generator (splitmix64), so that every machine and standard library renders the
// same songs and charts from the same seed.
#include <cstdint>

namespace songgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
    // Uniform integer in [0, count).
    int Below(int count) {
        return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count));
    }
    bool Chance(double probability) { return Uniform() < probability; }

  private:
    std::uint64_t m_state;
};

}  // namespace songgen
