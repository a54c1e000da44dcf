/*
 * Builds the default table of ad, tracking and scene calls: a rewarded ad runs its success
 * callback at once, inside the request, events become log lines, and a scene load goes to the
 * current world if there is one. Get gives access to the table for use or replacement of entries;
 * Reset replaces it whole.
 */
#include "game/profile/progression_services.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/base/service_hooks.h"

namespace Harbix::Gildrun {
namespace {

void Say(std::string_view what) {
    engine::Log::Info(std::string("[Progression] ") + std::string(what));
}

ProgressionServices StandIns() {
    ProgressionServices s;
    s.ViewRewardedVideo = [](std::function<void()> onSuccess) {
        Say("rewarded ad granted (no ads manager yet)");
        if (onSuccess) onSuccess();
    };
    s.ViewRewardedVideoOrFail = [](std::function<void()> onSuccess, std::function<void()>) {
        Say("rewarded ad granted (no ads manager yet)");
        if (onSuccess) onSuccess();
    };
    s.LogEventAccumulated = [](std::string_view name, const std::vector<std::string>& params) {
        std::string line = "[Tracking] LogEvent: " + std::string(name);
        for (const std::string& p : params) line += " " + p;
        Say(line);
    };
    s.LoadSceneAsync = [](int sceneIndex) {
        Say("load scene " + std::to_string(sceneIndex));
        if (engine::World* world = engine::World::CurrentOrNull()) {
            world->Scenes().LoadSceneAsync(sceneIndex);
        }
    };
    return s;
}

}  // namespace

ProgressionServices& ProgressionServices::Get() {
    return ServiceHooks<ProgressionServices, &StandIns>();
}

void ProgressionServices::Reset() {
    Get() = StandIns();
}

}  // namespace Harbix::Gildrun
