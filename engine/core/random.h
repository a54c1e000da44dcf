#pragma once
// One seedable random source for game code, so headless runs can be made repeatable.
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min,
                                                     std::nextafter(max, max + 1.0f))(Engine());
    }
    // Uniform integer in [min, max], both ends included (unlike the exclusive-end int ranges of
    // some engines: callers state the range they mean).
    static int RangeInclusive(int min, int max) {
        return std::uniform_int_distribution<int>(min, max)(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }

  private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{0x9E3779B97F4A7C15ull};
        return engine;
    }
};

}  // namespace engine
