#pragma once
// The platform's deep-link facility: the link the application was started with and the links
// that reach it while it runs. The desktop launch fills it from `--deeplink URL` and from links
// that a second launch hands over through the inbox; an Android backend would call Deliver from
// its intent handler. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace Harbix {

class DeepLinkInbox;

class DeepLinkChannel {
  public:
    using Listener = std::function<void(const std::string& url)>;

    // The start link; empty when the application was not opened by one.
    static const std::string& StartUrl();
    static void SetStartUrl(std::string url);

    // One listener (the deep-link manager); an empty one stops the notifications. Back to none on
    // a process restart.
    static void SetListener(Listener listener);
    // A link that reached the running application; dropped (logged) while nobody listens.
    static void Deliver(const std::string& url);

    // The inbox whose links Poll delivers; null closes it.
    static void SetInbox(std::unique_ptr<DeepLinkInbox> inbox);
    static bool HasInbox();
    // Once per frame: the links that arrived in the inbox since the last call.
    static void Poll();
};

}  // namespace Harbix
