/*
 * Checks the table of particle looks and the function that turns a look, a tint, an elapsed time,
 * an origin and a seed into a list of particles. The tests pass the time in directly, so no world
 * has to be ticked to see a later moment. The last test goes through a ParticleEffect component
 * instead, which supplies these values from its own state.
 */
#include "engine/render/particle_presets.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

namespace engine {
namespace {

TEST(ParticlePresets, kinds_pick_their_look_and_unknown_kinds_get_the_plain_burst) {
    const ParticlePreset& gain = ParticlePresets::Find("main_fx_tien");
    const ParticlePreset& loss = ParticlePresets::Find("main_fx_tru_tien");
    EXPECT_GT(gain.color.g, gain.color.r);
    EXPECT_GT(loss.color.r, loss.color.g);
    EXPECT_EQ(gain.shape, ParticleShape::Coin);
    EXPECT_TRUE(ParticlePresets::Find("dance_sparkles").loop);
    // The addresses are compared, so unknown kinds must share one fallback preset and not merely
    // get equal copies.
    EXPECT_EQ(&ParticlePresets::Find("no_such_effect"), &ParticlePresets::Find(""));
}

TEST(ParticlePresets, a_burst_starts_at_the_emitter_and_is_gone_after_its_lifetime) {
    const ParticlePreset& preset = ParticlePresets::Find("main_fx_tien");
    const glm::vec3 origin(1.0f, 2.0f, 3.0f);
    std::vector<Particle> out;
    ParticlePresets::Emit(preset, glm::vec4(1.0f), 0.0f, false, origin, 7, out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(preset.count));
    for (const Particle& p : out) {
        // At time 0 the particles have not moved yet, so their distance from the origin is bounded
        // by the spawn radius alone.
        EXPECT_LE(glm::distance(p.position, origin), preset.spawnRadius + 1e-4f);
        EXPECT_GT(p.color.a, 0.9f);
    }
    out.clear();
    // One percent past the lifetime avoids a comparison exactly on the boundary.
    ParticlePresets::Emit(preset, glm::vec4(1.0f), preset.lifetime * 1.01f, false, origin, 7, out);
    EXPECT_TRUE(out.empty());
}

TEST(ParticlePresets, a_loop_keeps_emitting_long_after_one_lifetime) {
    const ParticlePreset& preset = ParticlePresets::Find("wealthy_sparkle");
    std::vector<Particle> out;
    // The times are far apart and not whole numbers, so the result does not hang on one lucky
    // phase of the cycle. More than half of the particles must be alive at each of them.
    for (float t : {2.0f, 10.3f, 57.7f}) {
        out.clear();
        ParticlePresets::Emit(preset, glm::vec4(1.0f), t, true, glm::vec3(0.0f), 3, out);
        EXPECT_GT(out.size(), static_cast<std::size_t>(preset.count / 2)) << "at " << t;
    }
}

TEST(ParticlePresets, the_effect_colour_tints_the_preset_and_the_same_moment_looks_the_same) {
    const ParticlePreset& preset = ParticlePresets::Find("main_fx_tien");
    std::vector<Particle> first;
    std::vector<Particle> second;
    ParticlePresets::Emit(preset, {0.0f, 0.0f, 1.0f, 0.5f}, 0.2f, false, glm::vec3(0.0f), 11,
                          first);
    ParticlePresets::Emit(preset, {0.0f, 0.0f, 1.0f, 0.5f}, 0.2f, false, glm::vec3(0.0f), 11,
                          second);
    // Without this an empty result would pass the loop below unseen.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        // The tint multiplies the preset, so its red of 0 removes red exactly, and its alpha of
        // 0.5 caps the alpha of each particle.
        EXPECT_EQ(first[i].color.r, 0.0f);
        EXPECT_LE(first[i].color.a, 0.5f);
    }
}

TEST(ParticlePresets, an_effect_shows_particles_only_while_playing) {
    World world;
    auto* effect = GameObject::Create("Fx")->AddComponent<ParticleEffect>();
    effect->kind = "main_fx_tru_tien";
    std::vector<Particle> out;
    ParticlePresets::Emit(*effect, glm::vec3(0.0f), 1, out);
    EXPECT_TRUE(out.empty());
    effect->Play();
    // No tick has passed since Play, so the particles must show from the very first moment.
    ParticlePresets::Emit(*effect, glm::vec3(0.0f), 1, out);
    EXPECT_FALSE(out.empty());
}

}  // namespace
}  // namespace engine
