/*
 * Feeds written-out argument lists to ParseAppOptions and checks both outcomes: options with the
 * expected values, or no options and a reason in the error text. Accepted addresses are followed
 * on through RemoteConfigAddress and AddressArguments, so what the parser stores is checked
 * together with what is later built from it. One helper puts the program name in front, so the
 * tests list only what a user would type.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gildrun/app_options.h"

namespace gildrun::app {
namespace {

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    // The list is taken by value, so the insert leaves the caller's list alone.
    args.insert(args.begin(), "gildrun");
    return ParseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptions, every_option_is_read) {
    std::string error;
    const auto options = Parse(
        {"--data-dir", "/tmp/d", "--size", "720x1280", "--fullscreen", "--autoplay", "--screenshot",
         "s.png", "--after", "2.5", "--frames-report", "600", "--open", "shop"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->screenshot, std::filesystem::path("s.png"));
    EXPECT_DOUBLE_EQ(options->screenshotAfter, 2.5);
    EXPECT_EQ(options->framesReport, 600);
    EXPECT_EQ(options->open, "shop");
}

TEST(AppOptions, stores_are_kept_in_order_and_the_remote_configuration_follows_the_main_one) {
    std::string error;
    auto options =
        Parse({"--store", "http://127.0.0.1:8765/", "--store", "https://backup.example"}, error);
    ASSERT_TRUE(options) << error;
    // The first address loses its final slash, so appending "/RemoteConfig.json" below gives one
    // slash, not two.
    EXPECT_EQ(options->addresses.stores,
              (std::vector<std::string>{"http://127.0.0.1:8765", "https://backup.example"}));
    EXPECT_EQ(Harbix::Gildrun::Launch::RemoteConfigAddress(options->addresses),
              "http://127.0.0.1:8765/RemoteConfig.json");

    options = Parse({"--store", "http://a", "--remote-config", "http://b/values.json"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(Harbix::Gildrun::Launch::RemoteConfigAddress(options->addresses),
              "http://b/values.json");
    EXPECT_EQ(Harbix::Gildrun::Launch::AddressArguments(options->addresses),
              (std::vector<std::string>{"--store", "http://a", "--remote-config",
                                        "http://b/values.json"}));
    // Dereferenced unchecked: this relies on an empty command line being accepted, which the next
    // test asserts.
    EXPECT_EQ(Harbix::Gildrun::Launch::RemoteConfigAddress(Parse({}, error)->addresses), "")
        << "no address given: the build's own";
}

TEST(AppOptions, no_options_give_the_portrait_window) {
    std::string error;
    const auto options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 540);
    EXPECT_EQ(options->height, 960);
    EXPECT_FALSE(options->screenshot);
    // Zero is what an absent option leaves; typed as a value it is refused.
    EXPECT_EQ(options->framesReport, 0);
}

TEST(AppOptions, unusable_options_are_refused_with_a_reason) {
    // "--after" with 2 fails only for want of "--screenshot", while the -1 case includes it so
    // that the negative number is what gets refused.
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "540x960x2"},
        {"--size", "-5x10"},
        {"--size", "99999x960"},
        {"--after", "-1", "--screenshot", "s.png"},
        {"--after", "soon"},
        {"--after", "2"},
        {"--frames-report", "0"},
        {"--frames-report", "1e3"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--windowed"},
        {"--store", "ftp://host/x"},
        {"--store", "127.0.0.1"},
        {"--store", "http://a b"},
        {"--store"},
        {"--remote-config", "file:///etc/passwd"},
        {"--remote-config", "http://"},
        {"--open", "pause"},
        {"--open"},
    };
    for (const auto& args : cases) {
        // A fresh text for each case, so a reason left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace gildrun::app
