#pragma once
// A world with one scene and a record of the analytics events the phone's services report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "game/device/deep_link_channel.h"
#include "tests/support/fake_ports.h"

class DeviceServicesTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::ResetProcessStatics();
        // The start link belongs to the process, so it outlives the resets.
        Harbix::DeepLinkChannel::SetStartUrl("");
        analytics.Reinstall();
        analytics->logEvent = [this](std::string_view name,
                                     const Harbix::Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            events.push_back(line);
        };
        world.Scenes().Register(0, "Main", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(kStep);
    }
    void TearDown() override { engine::ResetProcessStatics(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }

    engine::World world;
    std::vector<std::string> events;
    Harbix::Gildrun::ScopedPort<Harbix::Gildrun::IAnalytics, Harbix::Gildrun::FakeAnalytics>
        analytics;
};
