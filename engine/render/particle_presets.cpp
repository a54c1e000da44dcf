/*
 * Turns a playing effect into the billboards visible at one instant. The effect's kind picks a row
 * of a fixed table, and each particle's birth, direction, speed and colour are recomputed from
 * hashes of a seed, its index and a channel number, so nothing is kept between frames. The caller
 * has to pass the same seed for an effect every frame, or its particles jump. The overload that
 * takes an effect applies its scale to what the preset overload appended.
 */
#include "engine/render/particle_presets.h"

#include <array>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

#include "engine/render/particle_effect.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Sets every field except spawnRadius, which keeps the struct's default of 0.1 for the whole
// table.
ParticlePreset Preset(std::string_view kind, int count, glm::vec4 color, glm::vec4 variant,
                      float size, float speed, float upward, float gravity, float lifetime,
                      bool loop, bool additive, ParticleShape shape) {
    ParticlePreset p;
    p.kind = kind;
    p.count = count;
    p.color = color;
    p.colorVariant = variant;
    p.size = size;
    p.speed = speed;
    p.upward = upward;
    p.gravity = gravity;
    p.lifetime = lifetime;
    p.loop = loop;
    p.additive = additive;
    p.shape = shape;
    return p;
}

const glm::vec4 kGreen{0.25f, 0.85f, 0.3f, 1.0f};
const glm::vec4 kLime{0.6f, 1.0f, 0.35f, 1.0f};
const glm::vec4 kRed{0.95f, 0.2f, 0.15f, 1.0f};
const glm::vec4 kDarkRed{0.6f, 0.05f, 0.05f, 1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kWhite{1.0f};

const std::array<ParticlePreset, 11>& Table() {
    using S = ParticleShape;
    // Built on the first call and never changed, so references from Find stay valid. The last row
    // must stay last, because Find falls back to it; a new kind goes above it and raises the array
    // size in both places.
    static const std::array<ParticlePreset, 11> table = {
        // Money picked up or added: green notes and coins jump out and fall.
        Preset("main_fx_tien", 14, kGreen, kLime, 0.22f, 3.0f, 0.7f, -9.0f, 0.7f, false, false,
               S::Coin),
        // Money lost: red coins drop away.
        Preset("main_fx_tru_tien", 14, kRed, kDarkRed, 0.22f, 2.5f, 0.5f, -9.0f, 0.7f, false, false,
               S::Coin),
        // Through a good gate: a bright upward fountain.
        Preset("main_fx_nv_chon_dung", 28, {0.3f, 1.0f, 0.5f, 1.0f}, {0.6f, 1.0f, 1.0f, 1.0f},
               0.25f, 4.0f, 0.85f, -3.0f, 0.9f, false, true, S::Glow),
        // Through a bad gate: a dull red puff.
        Preset("main_fx_nv_chon_sai", 24, kRed, {0.4f, 0.1f, 0.1f, 1.0f}, 0.3f, 2.5f, 0.4f, -1.0f,
               0.9f, false, false, S::Glow),
        Preset("money_fly", 10, kGreen, kGold, 0.15f, 0.6f, 0.2f, 0.0f, 0.5f, true, true, S::Glow),
        Preset("dance_sparkles", 18, {1.0f, 0.3f, 0.9f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, 0.18f,
               2.0f, 0.9f, -1.0f, 0.8f, true, true, S::Glow),
        Preset("dirt_splash", 16, {0.45f, 0.3f, 0.15f, 1.0f}, {0.3f, 0.2f, 0.1f, 1.0f}, 0.2f, 2.2f,
               0.6f, -8.0f, 0.6f, true, false, S::Glow),
        Preset("change_skin", 30, kWhite, kGold, 0.3f, 3.5f, 0.3f, -1.0f, 0.7f, false, true,
               S::Glow),
        Preset("wealthy_sparkle", 12, kGold, kWhite, 0.16f, 0.8f, 0.9f, 0.5f, 1.0f, true, true,
               S::Glow),
        Preset("ui_fx_upgrade", 20, kGold, kWhite, 0.25f, 3.0f, 0.8f, -4.0f, 0.8f, false, true,
               S::Glow),
        Preset("", 12, kWhite, {0.9f, 0.9f, 1.0f, 1.0f}, 0.18f, 2.0f, 0.5f, -2.0f, 0.7f, false,
               true, S::Glow),
    };
    return table;
}

// A cheap integer hash spread to [0, 1): each particle's randomness, the same every frame.
float Random01(std::uint32_t seed, std::uint32_t index, std::uint32_t channel) {
    // Unsigned arithmetic wraps, so any seed is valid. Each channel gives a particle an
    // independent-looking value; reusing a channel would tie two properties together.
    std::uint32_t x = seed * 0x9E3779B1u ^ (index * 0x85EBCA77u) ^ (channel * 0xC2B2AE3Du);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is not reached.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

const ParticlePreset& ParticlePresets::Find(std::string_view kind) {
    const auto& table = Table();
    for (const ParticlePreset& preset : table) {
        if (preset.kind == kind) return preset;
    }
    return table.back();
}

void ParticlePresets::Emit(const ParticleEffect& effect, glm::vec3 origin, std::uint32_t seed,
                           std::vector<Particle>& out) {
    if (!effect.IsPlaying()) return;
    const ParticlePreset& preset = Find(effect.kind);
    // The list may already hold other effects' particles; only those from this index on are scaled
    // below.
    const std::size_t first = out.size();
    Emit(preset, effect.color, effect.Elapsed(), effect.loop || preset.loop, origin, seed, out);
    const float scale = effect.scale;
    // A zero, negative, infinite or NaN scale leaves the particles as the preset made them.
    if (scale == 1.0f || !std::isfinite(scale) || !(scale > 0.0f)) return;
    for (std::size_t i = first; i < out.size(); ++i) {
        // Scaling the offset from the origin widens the whole motion, gravity's drop included: at
        // scale 2, a particle 0.5 above the origin moves to 1.0 above it.
        out[i].position = origin + (out[i].position - origin) * scale;
        out[i].size *= scale;
    }
}

void ParticlePresets::Emit(const ParticlePreset& preset, glm::vec4 tint, float elapsed, bool loop,
                           glm::vec3 origin, std::uint32_t seed, std::vector<Particle>& out) {
    // The floor keeps the divisions by life finite for a zero or negative lifetime.
    const float life = preset.lifetime > 0.01f ? preset.lifetime : 0.01f;
    for (int i = 0; i < preset.count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        float age = elapsed;
        std::uint32_t generation = 0;
        if (loop) {
            // Staggered births so that a looping effect emits evenly.
            const float shifted = elapsed + Random01(seed, index, 0) * life;
            // The generation counts finished cycles. With a life of 0.8 and a stagger of 0.2,
            // elapsed 0.5 gives 0.7, generation 0, not born yet; elapsed 1.5 gives 1.7, generation
            // 2, age 0.1.
            generation = static_cast<std::uint32_t>(shifted / life);
            age = shifted - static_cast<float>(generation) * life;
            // In the first cycle a particle is born when its staggered clock wraps.
            if (generation == 0) continue;
        } else {
            // Burst particles live a little less or more than the preset, so they do not all
            // vanish at once.
            age = elapsed / (0.7f + 0.3f * Random01(seed, index, 0));
        }
        // A burst's age runs ahead of elapsed, as its divisor lies between 0.7 and 1: with a life
        // of 0.7, a hash of 0 ends the particle at 0.49 seconds.
        if (age < 0.0f || age >= life) continue;
        // Each rebirth gets a new key and so a new path and colour. The stagger above hashes the
        // plain seed instead, since it must hold still from cycle to cycle.
        const std::uint32_t key = seed + generation * 7919u;
        const float azimuth = 2.0f * kPi * Random01(key, index, 1);
        // The vertical part of a unit direction, pulled from an even spread over -1 to 1 toward 1.
        // An upward of 0.7 lifts the lowest value from -1 to 0.4, so nothing starts out downward.
        const float lift = glm::mix(Random01(key, index, 2) * 2.0f - 1.0f, 1.0f, preset.upward);
        // The horizontal length that completes the unit vector; fmax keeps a rounding error from
        // reaching sqrt as a negative.
        const float across = std::sqrt(std::fmax(0.0f, 1.0f - lift * lift));
        const glm::vec3 direction(across * std::cos(azimuth), lift, across * std::sin(azimuth));
        const float speed = preset.speed * (0.5f + 0.5f * Random01(key, index, 3));
        const glm::vec3 start = origin + direction * (preset.spawnRadius * Random01(key, index, 4));
        // Position is solved directly from age rather than stepped, so it does not depend on the
        // frame rate. At gravity -9 and age 0.5, the drop is 1.125 units.
        const glm::vec3 position = start + direction * speed * age +
                                   glm::vec3(0.0f, 0.5f * preset.gravity * age * age, 0.0f);
        const float t = age / life;
        glm::vec4 color =
            glm::mix(preset.color, preset.colorVariant, Random01(key, index, 5)) * tint;
        // At half its life a particle still has 0.75 of its alpha, at nine tenths only 0.19.
        color.a *= 1.0f - t * t;  // fade out late
        // Shrinks steadily toward half the birth size.
        const float size = preset.size * (1.0f - 0.5f * t);
        out.push_back({position, size, color, preset.shape, preset.additive});
    }
}

}  // namespace engine
