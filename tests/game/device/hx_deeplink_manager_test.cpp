/*
 * Tests how a link is checked, reduced to its features and announced. A link arrives as the start
 * link, which the manager handles while it is being created, or later through the channel. An
 * accepted link with features causes one DeeplinkOpen post and one analytics event; the fixture
 * counts the posts and its base records the events. Instance creates the manager on first use, so
 * a start link has to be set before that call.
 */
#include "game/device/hx_deeplink_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/base/event_dispatcher.h"
#include "game/device/deep_link_channel.h"
#include "tests/game/device/device_services_test_support.h"

namespace {

using Harbix::DeepLinkChannel;
using Harbix::HxDeeplinkManager;

class DeeplinkManagerTest : public DeviceServicesTest {
  protected:
    void SetUp() override {
        // The base set-up resets the process statics, so the listener is registered after it and
        // not before.
        DeviceServicesTest::SetUp();
        EventDispatcher::Instance().RegisterListener(
            HxEventID::DeeplinkOpen,
            EventCallback::Make(this, 1, [this](const EventPayload&) { ++posts; }));
    }
    int posts = 0;
};

TEST_F(DeeplinkManagerTest, started_without_a_link_waits_for_one) {
    HxDeeplinkManager& manager = HxDeeplinkManager::Instance();
    // "[none]" is what the manager reports as its URL until a link has been accepted.
    EXPECT_EQ(manager.DeepLinkURL(), "[none]");
    EXPECT_FALSE(manager.IsProcessed());

    DeepLinkChannel::Deliver("gildrun://open?feature=shop");
    // No frame passes between the delivery and these checks, so the link is handled inside
    // Deliver.
    EXPECT_TRUE(manager.IsProcessed());
    EXPECT_EQ(manager.DeepLinkFeatures(), "feature=shop");
    EXPECT_EQ(posts, 1);
}

TEST_F(DeeplinkManagerTest, start_link_is_handled_at_once) {
    DeepLinkChannel::SetStartUrl("gildrun://open?feature=shop");
    HxDeeplinkManager& manager = HxDeeplinkManager::Instance();
    EXPECT_TRUE(manager.IsProcessed());
    EXPECT_EQ(manager.DeepLinkURL(), "gildrun://open?feature=shop");
    EXPECT_EQ(events, std::vector<std::string>{"deeplink_open id=feature=shop"});
    EXPECT_EQ(posts, 1);
}

// All steps go to one manager, so state carries over. The second link is accepted but has no
// features: it clears "feature=shop" and posts nothing, so the count stays at 1 until the third
// link makes it 2.
TEST_F(DeeplinkManagerTest, each_accepted_link_replaces_the_features_of_the_one_before) {
    struct Step {
        const char* url;
        const char* features;  // after the step
        int posts;             // DeeplinkOpen posts so far
    };
    const Step steps[] = {
        {"gildrun://open?feature=shop", "feature=shop", 1},
        {"gildrun://open", "", 1},
        {"gildrun://open?feature=song", "feature=song", 2},
        // A refused link changes nothing but IsProcessed.
        {"javascript://open", "feature=song", 2},
        {"https://gildrun.example/app", "", 2},
    };
    HxDeeplinkManager& manager = HxDeeplinkManager::Instance();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.url);
        DeepLinkChannel::Deliver(step.url);
        EXPECT_EQ(manager.DeepLinkFeatures(), step.features);
        EXPECT_EQ(posts, step.posts);
    }
}

struct LinkCase {
    const char* name;
    // A std::string and not a literal pointer, because the oversized link is put together at run
    // time.
    std::string url;
    HxDeeplinkManager::LinkCheck check;
    const char* features;  // after the link; "" also when nothing was taken
};

TEST_F(DeeplinkManagerTest, links_are_checked_before_they_count) {
    using Check = HxDeeplinkManager::LinkCheck;
    // Features are the text between the first question mark and a second one, if there is one. The
    // oversized link has 23 characters before its 3000 letters, 3023 in all.
    const LinkCase cases[] = {
        {"feature", "gildrun://open?feature=shop", Check::Accepted, "feature=shop"},
        {"second question mark ends it", "https://gildrun.example/app?feature=shop?x=1",
         Check::Accepted, "feature=shop"},
        {"no features", "gildrun://open", Check::Accepted, ""},
        {"empty", "", Check::Empty, ""},
        {"no scheme", "open?feature=shop", Check::Malformed, ""},
        {"no authority", "gildrun:open?feature=shop", Check::Malformed, ""},
        {"space", "gildrun://open?feature=shop now", Check::BadCharacter, ""},
        {"line break", "gildrun://open?feature=shop\nforged log line", Check::BadCharacter, ""},
        {"not ASCII", "gildrun://open?feature=sh\xc3\xb6p", Check::BadCharacter, ""},
        {"oversized", "gildrun://open?feature=" + std::string(3000, 'a'), Check::TooLong, ""},
        {"unknown scheme", "javascript://open?feature=shop", Check::UnknownScheme, ""},
        {"file scheme", "file:///etc/passwd?feature=shop", Check::UnknownScheme, ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per link.
        if (HxDeeplinkManager* old = HxDeeplinkManager::InstanceIfExists()) {
            // The tick lets the destruction complete, so Instance below builds a new manager that
            // remembers nothing of the previous case. The first round has none to destroy.
            engine::GameObject::Destroy(&old->gameObject());
            Tick();
        }
        events.clear();
        posts = 0;
        HxDeeplinkManager& manager = HxDeeplinkManager::Instance();
        EXPECT_EQ(HxDeeplinkManager::CheckLink(c.url), c.check);

        manager.OnDeepLinkActivated(c.url);
        const bool announced = c.check == Check::Accepted && c.features[0] != '\0';
        // True for refused links as well; the flag says that a link was dealt with, not that it
        // was taken.
        EXPECT_TRUE(manager.IsProcessed());
        EXPECT_EQ(manager.DeepLinkFeatures(), c.features);
        // An accepted URL is kept whole, including the part after a second question mark that the
        // features leave out.
        EXPECT_EQ(manager.DeepLinkURL(), c.check == Check::Accepted ? c.url : "[none]");
        EXPECT_EQ(posts, announced ? 1 : 0);
        EXPECT_EQ(events.size(), announced ? 1u : 0u);
    }
}

}  // namespace
