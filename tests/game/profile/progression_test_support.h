/*
 * Adds popups and rewarded ads to the profile fixture. SetUp registers the templates, creates the
 * popup layer from them, launches the profile and lets its first save settle; the recorders go in
 * last, so start-up calls stay out of their lists. Tests then work the popups by path through Tap
 * and IsShown and read what the recorders gathered.
 */
#pragma once
// The profile world with the popup layer, the upgrade and offline-earnings templates, and the
// progression calls recorded. Rewarded ads are granted at once unless holdAds is set; then each
// request waits in pendingAds until the test grants it (or never does).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/templates.h"
#include "engine/input/pointer_click_handler.h"
#include "game/home/ui_pop_up_offline_earning.h"
#include "game/home/ui_pop_up_upgrade.h"
#include "game/rules/event_in_game_config.h"
#include "game/ui/common_pop_up_templates.h"
#include "game/ui/ui_pop_up_manager.h"
#include "tests/game/profile/profile_test_support.h"
#include "tests/support/fake_ports.h"

namespace Harbix::testing {

class ProgressionTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Gildrun::CommonPopUpTemplates::Register();
        Gildrun::UIPopUpUpgrade::RegisterTemplate();
        Gildrun::UIPopUpOfflineEarning::RegisterTemplate();
        manager = Gildrun::CommonPopUpTemplates::CreatePopUpLayer();
        profile = &Launch();
        // Lets the launch's own save finish before the recorders are installed and the test body
        // starts.
        Settle();
        InstallProgressionRecorders();
    }
    // The base goes first, so the templates stay registered until its teardown is done. Clearing
    // them leaves nothing behind for the next SetUp, which registers them again.
    void TearDown() override {
        ProfileTest::TearDown();
        engine::Templates::Clear();
    }

    void InstallProgressionRecorders() {
        ads.Reinstall();
        // The second callback is ignored, so a held request that is never granted gets no answer
        // at all.
        ads->viewRewardedVideo = [this](std::function<void()> onSuccess, std::function<void()>) {
            ++adRequests;
            if (holdAds) {
                pendingAds.push_back(std::move(onSuccess));
            } else if (onSuccess) {
                onSuccess();
            }
        };
        analytics->logEventAccumulated = [this](std::string_view name,
                                                const Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + " " + value;
            accumulated.push_back(line);
        };
        // Replaces the base fixture's loadScene handler, so recorded.reloads no longer counts from
        // here on; check loadedScenes instead.
        scenes->loadScene = [this](int index) { loadedScenes.push_back(index); };
        for (std::string_view event : {Gildrun::EventInGameConfig::OnClosePopUpUpgrade,
                                       Gildrun::EventInGameConfig::OnOpenPopUpSetting}) {
            EventDispatcher::Instance().RegisterListener(
                event, EventCallback::Make(this, event.data(), [this, event](const EventPayload&) {
                    posted.emplace_back(event);
                }));
        }
    }

    // The list is moved out first because a grant may request another ad. With holdAds set, that
    // request lands in the emptied pendingAds and waits for the next call, and the loop's vector
    // does not change under it.
    void GrantPendingAds() {
        std::vector<std::function<void()>> ads = std::move(pendingAds);
        pendingAds.clear();
        for (auto& grant : ads) grant();
    }

    // Taps an active object under the popup layer's parent, e.g. "UI_PopUp_Earning/ButtonClaim".
    bool Tap(const std::string& path) {
        // False both when the path finds nothing and when no handler took the click.
        engine::GameObject* target = world->Find("PopupCanvas/PopUpParent/" + path);
        return target && engine::SendPointerClick(*target) > 0;
    }
    bool IsShown(const std::string& path) const {
        return world->Find("PopupCanvas/PopUpParent/" + path) != nullptr;
    }

    Gildrun::UIPopUpManager* manager = nullptr;
    ProfileManager* profile = nullptr;
    // Read at each request, so clearing it later does not release requests already held.
    bool holdAds = false;
    int adRequests = 0;
    std::vector<std::function<void()>> pendingAds;
    std::vector<std::string> accumulated;  // "name p1 v1 p2 v2"
    std::vector<int> loadedScenes;
    Gildrun::ScopedPort<Gildrun::IAds, Gildrun::FakeAds> ads;
    std::vector<std::string> posted;
};

}  // namespace Harbix::testing
