// A link as it reaches the running game: handed over by a second launch through the inbox's
// socket, then checked and split by the deep-link manager. Links longer than the inbox takes
// arrive as the start link would, straight to the channel. Whatever the bytes, only a link that
// meets the documented rules is taken, and it is taken as it is.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "game/device/deep_link_channel.h"
#include "game/device/deep_link_inbox.h"
#include "game/device/hx_deeplink_manager.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using Harbix::DeepLinkInbox;
using Harbix::HxDeeplinkManager;

// The rules, restated: printable ASCII without spaces, at most MAX_LINK_LENGTH, and a scheme
// "gildrun" or "https" (any case) followed by "://" and something more.
bool MeetsTheRules(std::string_view url) {
    if (url.empty() || url.size() > HxDeeplinkManager::MAX_LINK_LENGTH) return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return false;
        }
    }
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    for (const std::string_view prefix : {"gildrun://", "https://"}) {
        if (lower.size() > prefix.size() && lower.starts_with(prefix)) return true;
    }
    return false;
}

struct Game {
    engine::World world;
    std::filesystem::path dataDir = gildrun::fuzz::ScratchDir() / "links";

    Game() {
        world.Scenes().Register(0, "Main", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(1.0f / 60.0f);
        std::filesystem::create_directories(dataDir);
        Harbix::DeepLinkChannel::SetInbox(DeepLinkInbox::Open(dataDir));
        if (!Harbix::DeepLinkChannel::HasInbox()) {
            gildrun::fuzz::Fail("no deep-link inbox", __FILE__, __LINE__);
        }
        HxDeeplinkManager::Instance();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    static Game game;
    HxDeeplinkManager& manager = HxDeeplinkManager::Instance();
    const std::string url(gildrun::fuzz::AsText(data, size));
    const std::string urlBefore = manager.DeepLinkURL();
    const std::string featuresBefore = manager.DeepLinkFeatures();

    const bool accepted =
        HxDeeplinkManager::CheckLink(url) == HxDeeplinkManager::LinkCheck::Accepted;
    GILDRUN_FUZZ_CHECK(accepted == MeetsTheRules(url));

    const DeepLinkInbox::HandOver handOver = DeepLinkInbox::SendToRunningGame(game.dataDir, url);
    if (url.empty() || url.size() > DeepLinkInbox::MAX_MESSAGE) {
        GILDRUN_FUZZ_CHECK(handOver == DeepLinkInbox::HandOver::Failed);
        Harbix::DeepLinkChannel::Deliver(url);
    } else {
        GILDRUN_FUZZ_CHECK(handOver == DeepLinkInbox::HandOver::Delivered);
        Harbix::DeepLinkChannel::Poll();
    }

    GILDRUN_FUZZ_CHECK(manager.IsProcessed());
    if (!accepted) {
        GILDRUN_FUZZ_CHECK(manager.DeepLinkURL() == urlBefore);
        GILDRUN_FUZZ_CHECK(manager.DeepLinkFeatures() == featuresBefore);
        return 0;
    }
    GILDRUN_FUZZ_CHECK(manager.DeepLinkURL() == url);
    const std::size_t first = url.find('?');
    if (first == std::string::npos) {
        GILDRUN_FUZZ_CHECK(manager.DeepLinkFeatures().empty());
    } else {
        const std::size_t end = url.find('?', first + 1);
        GILDRUN_FUZZ_CHECK(manager.DeepLinkFeatures() ==
                           url.substr(first + 1, end == std::string::npos ? end : end - first - 1));
    }
    return 0;
}
