/*
 * Ticks the frame-rate display with fixed steps and checks its smoothed time, its text, and
 * whether its object stays active at start depending on the debug flag.
 */
#include "game/content/fps.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/hx_game_config.h"

namespace {

class FPSTest : public ::testing::Test {
  protected:
    // The console switch is process-wide, so its value is kept here and put back in TearDown for
    // later tests.
    void SetUp() override { m_console = engine::Log::ConsoleEnabled(); }
    void TearDown() override {
        engine::Application::Reset();
        engine::Log::SetConsoleEnabled(m_console);
    }

    engine::World world;
    bool m_console = true;
};

TEST_F(FPSTest, converges_to_the_steady_frame_time_and_shows_it) {
    struct Case {
        float step;
        const char* text;
    };
    for (const Case c :
         {Case{1.0f / 30, "33.3 ms (30 fps)"}, Case{1.0f / 60, "16.7 ms (60 fps)"}}) {
        FPS* fps = engine::GameObject::Create("FPS")->AddComponent<FPS>();
        // The displayed time approaches the step gradually, so 600 frames are run to bring it
        // within 1e-5. A step of 1/30 s then reads as 33.3 ms.
        for (int i = 0; i < 600; ++i) world.Tick(c.step);
        EXPECT_NEAR(fps->deltaTime, c.step, 1e-5f);
        EXPECT_EQ(fps->m_showFps, c.text);
        engine::GameObject::Destroy(&fps->gameObject());
    }
}

TEST_F(FPSTest, hides_its_object_at_start_only_in_debug_mode) {
    for (const bool debug : {false, true}) {
        Harbix::HxGameConfig::Instance().IsDebugMode = debug;
        engine::GameObject* display = engine::GameObject::Create("FPS");
        display->AddComponent<FPS>();
        world.Tick(1.0f / 60);
        EXPECT_EQ(display->ActiveSelf(), !debug) << debug;
        engine::GameObject::Destroy(display);
        world.Tick(1.0f / 60);
    }
}

}  // namespace
