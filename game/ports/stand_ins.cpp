/*
 * Answers the port calls without any outside service: events and most display requests become log
 * lines, and queries return fixed values. Two calls go further: a rewarded ad runs its success
 * callback, and a scene request is passed on to the current engine world. The objects hold no
 * state of their own, so one call does not affect the answer to the next.
 */
#include "game/ports/stand_ins.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace Harbix::Gildrun {
namespace {

// Parameters follow in the order EventParams iterates: event "level_up" with level 3 gives
// "[Tracking] LogEvent: level_up level=3".
std::string Line(std::string_view eventName, const EventParams& params) {
    std::string line = "[Tracking] LogEvent: " + std::string(eventName);
    for (const auto& [name, value] : params) line += " " + name + "=" + value;
    return line;
}

void Say(std::string_view tag, std::string_view what) {
    engine::Log::Info(std::string(tag) + " " + std::string(what));
}

}  // namespace

void StandInAnalytics::LogEvent(std::string_view eventName, const EventParams& params) {
    engine::Log::Info(Line(eventName, params));
}

// Nothing is accumulated here; a repeated call logs another line, just as LogEvent does.
void StandInAnalytics::LogEventAccumulated(std::string_view eventName, const EventParams& params) {
    engine::Log::Info(Line(eventName, params));
}

void StandInAnalytics::LogSongStart(int songID, std::string_view songName,
                                    std::string_view songPlayType, std::string_view songMode) {
    // An empty mode is logged as "normal", so song_mode has a value even when the caller passes
    // none.
    engine::Log::Info(
        Line("song_start",
             {{"song_id", std::to_string(songID)},
              {"song_name", std::string(songName)},
              {"song_play_type", std::string(songPlayType)},
              {"song_mode", songMode.empty() ? std::string("normal") : std::string(songMode)}}));
}

void StandInAnalytics::SetCurrentScreen(std::string_view) {}

void StandInAnalytics::LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                              std::string_view source, int level) {
    engine::Log::Info(
        Line("earn_virtual_currency", {{"virtual_currency_name", std::string(currencyName)},
                                       {"value", std::to_string(value)},
                                       {"source", std::string(source)},
                                       {"level", std::to_string(level)}}));
}

void StandInAnalytics::LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                               std::string_view itemName, int level) {
    engine::Log::Info(
        Line("spend_virtual_currency", {{"virtual_currency_name", std::string(currencyName)},
                                        {"value", std::to_string(value)},
                                        {"item_name", std::string(itemName)},
                                        {"level", std::to_string(level)}}));
}

// std::to_string writes a double with six decimals, so a checkpoint of 0.5 appears as 0.500000.
void StandInAnalytics::LogLTVCheckPoint(int day, double checkpoint) {
    engine::Log::Info(Line("LTV checkpoint", {{"day", std::to_string(day)},
                                              {"checkpoint", std::to_string(checkpoint)}}));
}

void StandInAds::InitConsent(bool) {}
void StandInAds::SetupConfig() {}
// True from the first call, so code that waits for the SDK to start can go on at once.
bool StandInAds::IsInitSDKSuccess() {
    return true;
}
// Goes with the empty ShowAppOpenAds: a caller that checks first is told there is nothing to show.
bool StandInAds::IsAppOpenAdsLoaded() {
    return false;
}
void StandInAds::ShowAppOpenAds() {}
void StandInAds::SetupBannerCollapsibleEvent() {}

void StandInAds::ShowBanner() {
    Say("[Ads]", "show banner (no ad layer)");
}

void StandInAds::HideBanner() {
    Say("[Ads]", "hide banner (no ad layer)");
}

void StandInAds::ShowInterstitialAds() {
    Say("[Ads]", "interstitial (no ad layer)");
}

// The success callback runs before this call returns, so whatever it touches must be ready
// beforehand. The failure callback is not used. An empty onSuccess is skipped because calling an
// empty std::function throws.
void StandInAds::ViewRewardedVideo(std::function<void()> onSuccess, std::function<void()>) {
    Say("[Ads]", "rewarded ad granted (no ad layer)");
    if (onSuccess) onSuccess();
}

std::string StandInDevice::NetworkCountryISO() {
    return {};
}

// The address goes into the warning so that a link asked for can still be read in the log.
bool StandInDevice::OpenLink(std::string_view url) {
    engine::Log::Warning("[Device] no link handler; not opening " + std::string(url));
    return false;
}

std::string StandInLocalization::Text(std::string_view) {
    return {};
}

void StandInReview::RequestReview() {
    Say("[Review]", "no review service; the review request ends");
}

void StandInSceneLoader::LoadScene(int sceneIndex) {
    Say("[Scenes]", "load scene " + std::to_string(sceneIndex));
    // Without a current world the request ends as a log line and no scene changes.
    if (engine::World* world = engine::World::CurrentOrNull()) {
        world->Scenes().LoadSceneAsync(sceneIndex);
    }
}

}  // namespace Harbix::Gildrun
