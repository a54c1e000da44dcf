#pragma once
// A real world stepped at the headless frame rate, for tween tests.
#include <gtest/gtest.h>

#include "engine/anim/tween_system.h"
#include "engine/anim/tweens.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace anim_test {

inline constexpr float kStep = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    ~TweenTest() override { engine::Time::SetTimeScale(1.0f); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    // Frames covering the given seconds of unscaled time, plus one for rounding.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kStep) + 1); }
    engine::TweenSystem& Tweens() { return world.System<engine::TweenSystem>(); }

    engine::World world;
};

}  // namespace anim_test
