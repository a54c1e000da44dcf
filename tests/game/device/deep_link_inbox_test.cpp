/*
 * Tests how a second launch passes its link to the game already running, through a Unix datagram
 * socket in the data folder. Opening an inbox claims the folder, and a sender finds it by its
 * socket file. Links are taken out either by calling Receive or, once the channel owns the inbox,
 * by the manager on its next frame. Closing the inbox removes the file, which frees the folder for
 * the next game.
 */
#include "game/device/deep_link_inbox.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/device/deep_link_channel.h"
#include "game/device/hx_deeplink_manager.h"
#include "tests/game/device/device_services_test_support.h"

namespace {

using Harbix::DeepLinkInbox;
using HandOver = Harbix::DeepLinkInbox::HandOver;

class DeepLinkInboxTest : public DeviceServicesTest {
  protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "gildrun-link-XXXXXX");
        // mkdtemp writes the real name over the X characters in place, so dir can be set only
        // after it has succeeded.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The channel may own the inbox by now, so it is closed here, while its folder still
        // exists.
        Harbix::DeepLinkChannel::SetInbox(nullptr);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
        DeviceServicesTest::TearDown();
    }
    // A datagram as any local program could send it, past the sender's own checks.
    void SendRaw(const std::string& bytes) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (dir / DeepLinkInbox::SOCKET_FILE).string();
        // The extra byte copies the terminating zero. The path and that byte have to fit the
        // fixed-size sun_path array.
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        ASSERT_GE(fd, 0);
        // An empty datagram is a valid send too: sendto returns 0, which equals its size.
        EXPECT_EQ(::sendto(fd, bytes.data(), bytes.size(), 0,
                           reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    std::filesystem::path dir;
};

TEST_F(DeepLinkInboxTest, a_second_launch_hands_its_link_to_the_running_game) {
    EXPECT_EQ(DeepLinkInbox::SendToRunningGame(dir, "gildrun://open?feature=shop"),
              HandOver::NoRunningGame);
    std::unique_ptr<DeepLinkInbox> inbox = DeepLinkInbox::Open(dir);
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(DeepLinkInbox::Open(dir), nullptr) << "one game owns a data folder's links";
    EXPECT_EQ(std::filesystem::status(dir / DeepLinkInbox::SOCKET_FILE).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // Delivery still works after the refused second Open, so that attempt must leave the first
    // game's socket in place.
    EXPECT_EQ(DeepLinkInbox::SendToRunningGame(dir, "gildrun://open?feature=shop"),
              HandOver::Delivered);
    // One byte over the limit is the smallest message that is too long. It yields Failed and not
    // NoRunningGame, so a caller can tell the two apart.
    EXPECT_EQ(
        DeepLinkInbox::SendToRunningGame(dir, std::string(DeepLinkInbox::MAX_MESSAGE + 1, 'a')),
        HandOver::Failed);

    // The running game's manager hears it on its next frame.
    Harbix::DeepLinkChannel::SetInbox(std::move(inbox));
    Harbix::HxDeeplinkManager& manager = Harbix::HxDeeplinkManager::Instance();
    Tick();
    EXPECT_EQ(manager.DeepLinkFeatures(), "feature=shop");
    // Exactly one event: the link handed over before the inbox opened and the oversized one leave
    // no trace.
    EXPECT_EQ(events, std::vector<std::string>{"deeplink_open id=feature=shop"});
}

TEST_F(DeepLinkInboxTest, oversized_and_empty_datagrams_are_dropped) {
    std::unique_ptr<DeepLinkInbox> inbox = DeepLinkInbox::Open(dir);
    ASSERT_NE(inbox, nullptr);
    SendRaw(std::string(DeepLinkInbox::MAX_MESSAGE + 100, 'x'));
    SendRaw("");
    // The good link goes last, so receiving it shows that neither bad datagram ends the reading
    // early; a single Receive gets past all three.
    SendRaw("gildrun://open?feature=pets");
    std::vector<std::string> links;
    inbox->Receive(links);
    EXPECT_EQ(links, std::vector<std::string>{"gildrun://open?feature=pets"});
    links.clear();
    // A second call finds nothing, since a link is handed out once.
    inbox->Receive(links);
    EXPECT_TRUE(links.empty());
}

TEST_F(DeepLinkInboxTest, a_closed_game_frees_the_folder_for_the_next) {
    // The inbox is destroyed at once, as when a game quits.
    DeepLinkInbox::Open(dir).reset();
    EXPECT_FALSE(std::filesystem::exists(dir / DeepLinkInbox::SOCKET_FILE));
    EXPECT_EQ(DeepLinkInbox::SendToRunningGame(dir, "gildrun://open"), HandOver::NoRunningGame);
    EXPECT_NE(DeepLinkInbox::Open(dir), nullptr);
}

}  // namespace
