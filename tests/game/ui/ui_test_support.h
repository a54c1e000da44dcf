/*
 * Builds the surroundings a popup test runs in and takes them down again. SetUp opens the store,
 * registers the templates, then loads and ticks the scene before it creates the popup layer.
 * TearDown resets process-wide state so that it does not leak into the next test.
 */
#pragma once
// A world with one scene, a private preference store and the popup layer of common popups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/device_info.h"
#include "game/content/remote_config.h"
#include "game/ui/common_pop_up_templates.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"

class PopUpWorldTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        // mkdtemp replaces the six X in place, so the buffer must be writable and dir is read from
        // it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "gildrun-ui-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        Harbix::Gildrun::CommonPopUpTemplates::Register();
        world.Scenes().Register(0, "Popups", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(kStep);
        manager = Harbix::Gildrun::CommonPopUpTemplates::CreatePopUpLayer();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::Templates::Clear();
        engine::DeviceInfo::ResetToDefaults();
        Harbix::Gildrun::RemoteConfig::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void TickFor(float seconds) {
        // Rounds up to whole frames: 0.04 s runs three steps of 1/60 s, and zero runs none.
        for (float t = 0.0f; t < seconds; t += kStep) world.Tick(kStep);
    }
    // A scripted tap on an object found by path; false when nothing took it.
    bool Tap(const std::string& path) {
        engine::GameObject* target = world.Find(path);
        return target && engine::SendPointerClick(*target) > 0;
    }

    std::filesystem::path dir;
    engine::World world;
    // Belongs to the current scene's layer; a test that loads a scene must create a layer and
    // assign this again.
    Harbix::Gildrun::UIPopUpManager* manager = nullptr;
};
