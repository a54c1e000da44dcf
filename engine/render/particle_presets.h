#pragma once
// How each kind of ParticleEffect looks: a small table of presets by kind name, and the
// billboards an effect shows at a moment of its life. Stateless: a particle's place follows from
// the effect's elapsed time and a seed, so nothing is stored per particle.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class ParticleEffect;

enum class ParticleShape : std::uint8_t { Glow, Coin };

struct ParticlePreset {
    std::string_view kind;
    int count = 16;
    glm::vec4 color{1.0f};
    // Each particle's colour lies between color and colorVariant.
    glm::vec4 colorVariant{1.0f};
    float size = 0.2f;      // world units at birth
    float speed = 2.0f;     // units per second at birth
    float upward = 0.5f;    // 0: all directions, 1: straight up
    float gravity = -4.0f;  // units per second squared along y
    float lifetime = 0.8f;  // seconds each particle lives
    float spawnRadius = 0.1f;
    bool loop = false;      // keeps emitting while playing
    bool additive = false;  // glows add light instead of covering
    ParticleShape shape = ParticleShape::Glow;
};

struct Particle {
    glm::vec3 position;
    float size;
    glm::vec4 color;  // straight alpha
    ParticleShape shape;
    bool additive;
};

class ParticlePresets {
  public:
    // The preset for a kind; unknown kinds get a plain white burst.
    static const ParticlePreset& Find(std::string_view kind);
    // Appends the particles alive now for a playing effect at `origin`.
    static void Emit(const ParticleEffect& effect, glm::vec3 origin, std::uint32_t seed,
                     std::vector<Particle>& out);
    static void Emit(const ParticlePreset& preset, glm::vec4 tint, float elapsed, bool loop,
                     glm::vec3 origin, std::uint32_t seed, std::vector<Particle>& out);
};

}  // namespace engine
