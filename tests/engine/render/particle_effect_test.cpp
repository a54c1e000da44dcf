/*
 * Ticks a one-shot and a looping effect side by side to check when each counts as playing.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(ParticleEffectTest, plays_for_its_duration_unless_it_loops_and_stops_when_hidden) {
    World world;
    auto* once = GameObject::Create("Once")->AddComponent<ParticleEffect>();
    auto* looping = GameObject::Create("Loop")->AddComponent<ParticleEffect>();
    once->duration = 0.5f;
    looping->duration = 0.5f;
    looping->loop = true;
    once->Play();
    looping->Play();
    // 40 ticks of 1/60 s come to about 0.67 s, safely past the 0.5 s duration despite rounding in
    // the summed steps.
    for (int i = 0; i < 40; ++i) world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(once->PlayCount(), 1);
    // Hiding the object must stop even a loop, which would not end by itself.
    looping->gameObject().SetActive(false);
    EXPECT_FALSE(looping->IsPlaying());
}

}  // namespace
}  // namespace engine
