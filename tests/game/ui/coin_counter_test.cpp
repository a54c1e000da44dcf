/*
 * Checks that coin counts stay inside the pills that show them, whatever the balance. FormatCount
 * shortens the number, FitFontSize picks a font size from an estimated width, and the first test
 * holds that estimate against the pixels the real rasterizer draws. The second test looks at the
 * fitting rule alone, with rooms chosen on both sides of the limit. The last one builds a whole
 * pill and lets ShowCoins fill it, so that icon, text and edges are measured together.
 */
#include "game/ui/coin_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/text_rasterizer.h"
#include "game/base/format_string.h"

namespace Harbix::Gildrun {
namespace {

// Counts from an empty wallet to the largest balance, as the counters write them.
const long long kCounts[] = {0,
                             7,
                             999,
                             1000,
                             9999,
                             12345,
                             99999,
                             123456,
                             999999,
                             1250000,
                             -12345,
                             2147483647LL,
                             9223372036854775807LL};

// The game's coin pills: the room right of the icon and the full font size.
struct Pill {
    const char* name;
    float room;
    float fontSize;
};
// The room comes from the same function for each pill, given the pill's size; the last value is
// the font size to start from. A pill that is not listed here is not covered by the first test.
const Pill kPills[] = {{"home", UIStyle::CoinPillRoom({290.0f, 120.0f}), 60.0f},
                       {"song list", UIStyle::CoinPillRoom({280.0f, 104.0f}), 54.0f},
                       {"end of run", UIStyle::CoinPillRoom({340.0f, 100.0f}), 50.0f},
                       {"earned", UIStyle::CoinPillRoom({560.0f, 150.0f}), 96.0f},
                       {"offline", UIStyle::CoinPillRoom({620.0f, 170.0f}), 110.0f}};

TEST(CoinCounterTest, every_count_fits_every_pill_as_the_font_really_draws_it) {
    engine::TextRasterizer rasterizer;
    // Without a usable font there is nothing to measure against, so the test stops here with a
    // hint about the package.
    ASSERT_TRUE(rasterizer.Ready()) << "needs fonts-dejavu-core";
    std::vector<std::uint8_t> rgba;
    constexpr float kOutline = 5.0f;
    for (const Pill& pill : kPills) {
        for (const long long count : kCounts) {
            const std::string text = FormatCount(count);
            SCOPED_TRACE(std::string(pill.name) + " " + text);
            // The outline is passed in because it widens the drawn text and so takes up part of
            // the room.
            const float size = FitFontSize(text, pill.fontSize, pill.room, kOutline);
            EXPECT_LE(size, pill.fontSize);
            // The estimate is never narrower than the glyphs drawn at that size.
            glm::ivec2 drawn{0};
            // The rasterizer takes whole sizes, so the fitted size is rounded to the nearest: 47.6
            // would be drawn at 48. The checks below therefore cover the rounded size too.
            ASSERT_TRUE(rasterizer.Rasterize(text, static_cast<int>(std::lround(size)),
                                             static_cast<int>(kOutline), rgba, drawn));
            EXPECT_LE(static_cast<float>(drawn.x), pill.room);
            EXPECT_GE(CounterTextWidth(text, size, kOutline), static_cast<float>(drawn.x));
        }
    }
}

TEST(CoinCounterTest, short_counts_keep_their_size_and_long_ones_shrink_only_as_needed) {
    struct Case {
        const char* text;
        float room;
        bool shrinks;
    };
    // The same "9999" must shrink in a room of 160 and keep its size in 400. A room of 0 means no
    // limit, not a text squeezed to nothing.
    const Case cases[] = {{"0", 160.0f, false},    {"999", 160.0f, false},  {"9999", 160.0f, true},
                          {"12.3K", 160.0f, true}, {"9999", 400.0f, false}, {"12.3K", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        const float size = FitFontSize(c.text, 60.0f, c.room, 5.0f);
        // Without shrinking the size must stay at the full 60, as FitFontSize never goes above it.
        EXPECT_EQ(size < 60.0f, c.shrinks);
        if (c.shrinks) {
            EXPECT_LE(CounterTextWidth(c.text, size, 5.0f), c.room);
            // Not smaller than needed: one size up would spill.
            EXPECT_GT(CounterTextWidth(c.text, size + 1.0f, 5.0f), c.room);
        }
    }
}

TEST(CoinCounterTest, pill_keeps_icon_and_count_apart_and_inside_it) {
    engine::World world;
    engine::World::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("Popup");
    // The position is the pill's centre, so with a width of 300 it reaches from x = 175 to x =
    // 475. The icon must not start left of the first, nor the count end right of the second.
    constexpr glm::vec3 kAt{325.0f, 840.0f, 0.0f};
    constexpr glm::vec2 kSize{300.0f, 120.0f};
    engine::ui::Text* text =
        UIStyle::CoinPill(root, kAt, kSize, 60.0f, glm::vec4(0.0f), glm::vec4(1.0f));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().Name(), "TxtCoin");
    EXPECT_EQ(text->text, "0");
    std::vector<engine::ui::Image*> images;
    root->GetComponentsInChildren(images, true);
    int icons = 0;
    float iconRight = 0.0f;
    for (engine::ui::Image* image : images) {
        // The pill may hold other images, such as its background; only the icon matters for the
        // gap to the text.
        if (image->gameObject().Name() != "CoinIcon") continue;
        ++icons;
        iconRight = image->transform().LocalPosition().x + 0.5f * image->size.x;
        EXPECT_GE(image->transform().LocalPosition().x - 0.5f * image->size.x,
                  kAt.x - 0.5f * kSize.x);
    }
    // Also guards the checks below: with no icon found, iconRight would still be 0 and the gap
    // test would pass without meaning anything.
    EXPECT_EQ(icons, 1);
    // One text object goes through all four balances, from the shortest to the largest, so each
    // call has to fit the size anew.
    for (const long long coins : {0LL, 9999LL, 123456LL, 9223372036854775807LL}) {
        SCOPED_TRACE(coins);
        ShowCoins(text, coins);
        EXPECT_EQ(text->text, FormatCount(coins));
        // Uses the font size that ShowCoins left on the text. The text is centred on its position,
        // so half its width lies on each side.
        const float half = 0.5f * CounterTextWidth(text->text, text->fontSize, text->outlineWidth);
        const float x = text->transform().LocalPosition().x;
        EXPECT_GT(x - half, iconRight);
        EXPECT_LE(x + half, kAt.x + 0.5f * kSize.x);
    }
}

}  // namespace
}  // namespace Harbix::Gildrun
