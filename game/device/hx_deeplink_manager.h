#pragma once
// The deep link that opened the game or came back into it: the part after its first "?" names a
// feature ("feature=shop"), reported as "deeplink_open" and posted as HxEventID::DeeplinkOpen.
// Links are outside input: only "gildrun://" and "https://" links of printable ASCII up to
// MAX_LINK_LENGTH are taken; anything else is refused (logged by its reason, never echoed) and
// changes nothing but IsProcessed. Nothing here builds a path or a command from a link.
#include <string>
#include <string_view>

#include "game/base/singleton_mono.h"

namespace Harbix {

class HxDeeplinkManager : public SingletonMono<HxDeeplinkManager> {
  public:
    static constexpr std::string_view kTypeName = "HxDeeplinkManager";
    static constexpr std::string_view NO_LINK = "[none]";
    static constexpr std::size_t MAX_LINK_LENGTH = 2048;

    // Why a link is refused; Accepted when it is taken.
    enum class LinkCheck { Accepted, Empty, TooLong, BadCharacter, Malformed, UnknownScheme };
    static LinkCheck CheckLink(std::string_view url);

    bool IsProcessed() const { return m_isProcessed; }
    // Of the last accepted link: empty when it had no "?".
    const std::string& DeepLinkFeatures() const { return m_deepLinkFeatures; }
    const std::string& DeepLinkURL() const { return m_deepLinkURL; }

    void OnDeepLinkActivated(const std::string& url);

    void Update() override;
    std::string_view TypeName() const override { return kTypeName; }

  protected:
    void InitSingleton() override;
    void OnDestroy() override;

  private:
    bool m_isProcessed = false;
    std::string m_deepLinkFeatures;
    std::string m_deepLinkURL = std::string(NO_LINK);
};

}  // namespace Harbix
