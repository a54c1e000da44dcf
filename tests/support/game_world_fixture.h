#pragma once
// A world of the game on a private data folder and preference store. Every process-wide setting
// a test may change is put back when it ends, and Relaunch ends the world as the process would
// end and starts a new one on the same files.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "engine/platform/wall_clock.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Harbix::testing {

class GameWorldTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit GameWorldTest(float frameStep = kStep) : m_frameStep(frameStep) {}

    void SetUp() override {
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir(dir / "data");
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        PrepareLaunch();
        StartWorld();
    }
    void TearDown() override {
        // The world goes first: what it holds writes what is pending when it ends.
        world.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::SetDataDir({});
        engine::Resources::SetRoot({});
        engine::WallClock::UseSystemClock();
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::DeviceInfo::ResetToDefaults();
        engine::ResetProcessStatics();
    }

    // Process-wide settings (clock, resource folder, files) the first launch starts with.
    virtual void PrepareLaunch() {}
    // Makes the world and what the test needs in it, at every launch.
    virtual void StartWorld() = 0;
    // Drops what was recorded from the launch that has ended.
    virtual void ForgetLaunch() {}

    // `betweenLaunches` runs while no world is up, so nothing writes over what it does.
    void Relaunch(const std::function<void()>& betweenLaunches = {}) {
        world.reset();
        engine::ResetProcessStatics();
        if (betweenLaunches) betweenLaunches();
        ForgetLaunch();
        StartWorld();
    }

    // A new world whose scene indices 0 to 4 are empty stand-ins.
    void CreatePlainWorld() {
        world.emplace();
        for (int index = 0; index <= 4; ++index) {
            world->Scenes().Register(index, "Scene" + std::to_string(index), [] {});
        }
    }
    void Enter(int sceneIndex) {
        world->Scenes().LoadScene(sceneIndex);
        world->Tick(m_frameStep);
    }

    TempDir dir;
    LogCapture log;
    std::optional<engine::World> world;

  private:
    float m_frameStep;
};

}  // namespace Harbix::testing
