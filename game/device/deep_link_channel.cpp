/*
 * Holds the process-wide link state and routes each running-time link to one listener. Poll
 * empties the inbox into a buffer and passes the links to Deliver one by one, in the order
 * received. The start link is only stored here; whoever wants it must read it through StartUrl, as
 * Deliver is not called for it.
 */
#include "game/device/deep_link_channel.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "game/device/deep_link_inbox.h"

namespace Harbix {
namespace {

struct ChannelState {
    std::string startUrl;
    DeepLinkChannel::Listener listener;
    std::unique_ptr<DeepLinkInbox> inbox;
    // Kept between polls so that its memory is reused from frame to frame.
    std::vector<std::string> received;
};

ChannelState& State() {
    static ChannelState state;
    static const bool resetRegistered = [] {
        // The start link and the inbox belong to the process; the listener to a launch.
        engine::RegisterStaticReset([] { state.listener = nullptr; });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace

const std::string& DeepLinkChannel::StartUrl() {
    return State().startUrl;
}

void DeepLinkChannel::SetStartUrl(std::string url) {
    State().startUrl = std::move(url);
}

void DeepLinkChannel::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

void DeepLinkChannel::Deliver(const std::string& url) {
    // A copy: the listener may replace itself.
    const Listener listener = State().listener;
    if (!listener) {
        engine::Log::Warning("[Deeplink] a link arrived before anything listens; dropped");
        return;
    }
    listener(url);
}

void DeepLinkChannel::SetInbox(std::unique_ptr<DeepLinkInbox> inbox) {
    State().inbox = std::move(inbox);
}

bool DeepLinkChannel::HasInbox() {
    return State().inbox != nullptr;
}

void DeepLinkChannel::Poll() {
    ChannelState& state = State();
    if (!state.inbox) return;
    // Receive appends, so links from the previous poll would be delivered again without this.
    state.received.clear();
    state.inbox->Receive(state.received);
    for (const std::string& url : state.received) Deliver(url);
}

}  // namespace Harbix
