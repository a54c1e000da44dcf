/*
 * Builds the default table of functions for tracking, catalogues, reload, review, ads and texts.
 * Tracking calls become log lines, while the two catalogue entries read a packed file on first use
 * and keep the result in a static cache. Get hands out the table by reference, so an entry can be
 * replaced in place. Reset assigns a fresh table, which undoes such replacements and empties the
 * cache; a catalogue reference obtained earlier must not be used after it.
 */
#include "game/profile/profile_services.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "game/base/service_hooks.h"
#include "game/rules/scene_id.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[ProfileManager] ";

void Untracked(std::string_view what) {
    engine::Log::Info(std::string(kTag) + "event without tracking: " + std::string(what));
}

// The packed catalogue, read once per process; empty (with a warning) when missing or unusable.
template <class Catalogue>
Catalogue LoadPacked(std::string_view path) {
    Catalogue catalogue;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning(std::string(kTag) + "no catalogue \"" + std::string(path) +
                             "\"; it reads as empty");
    } else if (!engine::FromJsonText(*text, catalogue)) {
        engine::Log::Warning(std::string(kTag) + "catalogue \"" + std::string(path) +
                             "\" is not usable; it reads as empty");
        // A failed parse may leave some fields filled, so whatever it wrote is dropped.
        catalogue = Catalogue{};
    }
    return catalogue;
}

// An unset optional means not read yet. A set one with an empty list means the file was tried and
// gave nothing, so it is not read again.
struct PackedCatalogues {
    std::optional<ListWingDataModel> wings;
    std::optional<ListPetDataModel> pets;
};

PackedCatalogues& Packed() {
    static PackedCatalogues packed;
    return packed;
}

// Fresh stand-ins read the packed catalogues anew.
ProfileServices StandIns() {
    Packed() = PackedCatalogues{};
    ProfileServices s;
    s.LogVirtualCurrencyEarn = [](std::string_view currency, long long value,
                                  std::string_view source, int level) {
        Untracked("earn_virtual_currency " + std::string(currency) + " " + std::to_string(value) +
                  " from " + std::string(source) + " at level " + std::to_string(level));
    };
    s.LogVirtualCurrencySpend = [](std::string_view currency, long long value,
                                   std::string_view itemName, int level) {
        Untracked("spend_virtual_currency " + std::string(currency) + " " + std::to_string(value) +
                  " on " + std::string(itemName) + " at level " + std::to_string(level));
    };
    s.LogLTVCheckPoint = [](int day, double checkpoint) {
        Untracked("LTV checkpoint " + std::to_string(checkpoint) + " on day " +
                  std::to_string(day));
    };
    s.LogEvent = [](std::string_view eventName) { Untracked(eventName); };
    s.LogEventParameter = [](std::string_view eventName, std::string_view parameter,
                             std::string_view value) {
        Untracked(std::string(eventName) + " " + std::string(parameter) + "=" + std::string(value));
    };
    // The return type is written out because the lambda would otherwise return a copy, and a
    // reference made from that would dangle.
    s.ListWingsData = []() -> const ListWingDataModel& {
        auto& wings = Packed().wings;
        if (!wings) wings = LoadPacked<ListWingDataModel>("Database/ShopWingData");
        return *wings;
    };
    s.ListPetsData = []() -> const ListPetDataModel& {
        auto& pets = Packed().pets;
        if (!pets) pets = LoadPacked<ListPetDataModel>("Database/ShopPetData");
        return *pets;
    };
    // Achievements are not there yet; the home menu is.
    s.ReloadGame = [] {
        engine::Log::Info(std::string(kTag) + "reloading the game: home menu");
        // With no current world, the log line is all that happens.
        if (engine::World* world = engine::World::CurrentOrNull()) {
            world->Scenes().LoadScene(Gildrun::SceneID::MenuHome);
        }
    };
    // As on a platform without a review service: the request fails at once.
    s.RequestReview = [] {
        Untracked("app_review_start");
        engine::Log::Info(std::string(kTag) + "no review service; review request ends");
    };
    // The callback is dropped, so a handler passed here never runs.
    s.SubscribeAdsShow = [](std::function<void(const Ads::HxAdInfo&)>) {
        engine::Log::Info(std::string(kTag) + "no ad layer; ads are not counted");
    };
    // The term serves as its own text, copied into a string because the view may not outlive the
    // call.
    s.Localize = [](std::string_view term) { return std::string(term); };
    return s;
}

}  // namespace

ProfileServices& ProfileServices::Get() {
    return ServiceHooks<ProfileServices, &StandIns>();
}

void ProfileServices::Reset() {
    Get() = StandIns();
}

}  // namespace Harbix
