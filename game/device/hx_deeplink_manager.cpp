/*
 * Turns incoming links into a stored feature string, an analytics event and a posted game event.
 * InitSingleton registers with the channel and then handles the start link itself; later links
 * arrive through Update, which polls the channel, and the listener. Both ways meet in
 * OnDeepLinkActivated, which changes the stored link only after CheckLink accepts it. Only an
 * accepted link with a "?" sends the two events.
 */
#include "game/device/hx_deeplink_manager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "game/base/event_dispatcher.h"
#include "game/device/deep_link_channel.h"
#include "game/ports/ports.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[Deeplink] ";
// In lower case, as CheckLink lowers a link's scheme before it searches here.
constexpr std::array<std::string_view, 2> kSchemes = {"gildrun", "https"};

std::string_view Reason(HxDeeplinkManager::LinkCheck check) {
    using LinkCheck = HxDeeplinkManager::LinkCheck;
    switch (check) {
        case LinkCheck::Accepted:
            return "accepted";
        case LinkCheck::Empty:
            return "empty";
        case LinkCheck::TooLong:
            return "too long";
        case LinkCheck::BadCharacter:
            return "characters outside printable ASCII";
        case LinkCheck::Malformed:
            return "not a URL";
        case LinkCheck::UnknownScheme:
            return "unknown scheme";
    }
    return "refused";
}

// The first character must be a letter; digits, "+", "-" and "." may follow. The cast matters
// because std::isalpha and std::isdigit are undefined for negative values.
bool IsSchemeCharacter(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

}  // namespace

HxDeeplinkManager::LinkCheck HxDeeplinkManager::CheckLink(std::string_view url) {
    if (url.empty()) return LinkCheck::Empty;
    if (url.size() > MAX_LINK_LENGTH) return LinkCheck::TooLong;
    // URLs carry everything else percent-encoded.
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Excludes the space (0x20) and DEL (0x7F) along with control characters and bytes above
        // ASCII.
        return u > 0x20 && u < 0x7F;
    });
    if (!printable) return LinkCheck::BadCharacter;
    const std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return LinkCheck::Malformed;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(url[i], i == 0)) return LinkCheck::Malformed;
    }
    const std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2) return LinkCheck::Malformed;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    const bool known = std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
    return known ? LinkCheck::Accepted : LinkCheck::UnknownScheme;
}

void HxDeeplinkManager::InitSingleton() {
    m_isProcessed = false;
    engine::Handle<HxDeeplinkManager> self(this);
    // The channel may keep the listener longer than this manager lives, so it holds a handle and
    // ignores links once the manager is gone.
    DeepLinkChannel::SetListener([self](const std::string& url) {
        if (HxDeeplinkManager* manager = self.Get()) manager->OnDeepLinkActivated(url);
    });
    const std::string& startUrl = DeepLinkChannel::StartUrl();
    if (!startUrl.empty()) {
        OnDeepLinkActivated(startUrl);
    } else {
        // Only for a launch without a link. A refused start link leaves the stored URL as it was.
        m_deepLinkURL = std::string(NO_LINK);
    }
}

void HxDeeplinkManager::OnDestroy() {
    // A manager that is not the instance leaves the listener alone, since it may belong to the one
    // that is.
    if (IsInstance()) DeepLinkChannel::SetListener(nullptr);
}

void HxDeeplinkManager::Update() {
    DeepLinkChannel::Poll();
}

void HxDeeplinkManager::OnDeepLinkActivated(const std::string& url) {
    // Set before the check, so it tells that a link arrived, not that it was accepted.
    m_isProcessed = true;
    if (const LinkCheck check = CheckLink(url); check != LinkCheck::Accepted) {
        engine::Log::Warning(std::string(kTag) + "link refused (" + std::string(Reason(check)) +
                             ", " + std::to_string(url.size()) + " bytes)");
        return;
    }
    m_deepLinkURL = url;
    // The features belong to this link alone: one without a query has none.
    m_deepLinkFeatures.clear();
    const std::size_t first = url.find('?');
    if (first == std::string::npos) return;
    const std::size_t second = url.find('?', first + 1);
    m_deepLinkFeatures =
        url.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    engine::Log::Info(std::string(kTag) + "open: " + m_deepLinkFeatures);
    Gildrun::Ports::Analytics().LogEvent("deeplink_open", {{"id", m_deepLinkFeatures}});
    // Posted last, so handlers that read this manager find the new link and feature in place.
    EventDispatcher::Instance().PostEvent(HxEventID::DeeplinkOpen);
}

}  // namespace Harbix
