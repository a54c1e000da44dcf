/*
 * Builds small screens at half the reference size and checks that the board shrinks by the
 * banner's height on the banner's side while the placeholder there grows to the same height. The
 * fixture supplies an ads controller with fixed pixel heights, and each case writes the banner
 * position to the remote config before its screen is built. The resizer reads its settings when it
 * starts, so config and fields must be in place before the tick that ends BuildScreen. Expected
 * values are in canvas units, twice the controller's pixels.
 */
#include "game/ads_manager/ui_banner_auto_resize.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_controller.h"
#include "game/ads_manager/ads_manager.h"
#include "game/content/remote_config.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using Harbix::Gildrun::UIBannerAutoResize;

// A banner 150 pixels tall and a medium rectangle of 250.
class BannerController : public Harbix::Ads::AdsController {
  public:
    std::string_view TypeName() const override { return "BannerController"; }
    int GetBannerHeight() override { return 150; }
    int GetMRECHeight() override { return 250; }
};

class BannerResizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        // Half the reference size: one screen pixel is two canvas units.
        engine::DeviceInfo::SetScreenSize(540, 960);
        world.Scenes().Register(0, "Main", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(1.0f / 60.0f);
        // The factory goes in before mediation is detected, so the manager works with the fixed
        // heights of 150 and 250.
        Harbix::AdsManager::SetControllerFactory(
            [](GameObject& object) { return object.AddComponent<BannerController>(); });
        Harbix::AdsManager::Instance().DetectAdsMediation();
    }
    void TearDown() override {
        // The screen size is static and would otherwise carry over into later tests.
        engine::DeviceInfo::ResetToDefaults();
        engine::ResetProcessStatics();
    }

    RectTransform* Rect(GameObject* parent, const char* name) {
        auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        // Filling the parent is the common start; callers then change just the anchors that
        // differ.
        rect->SetFill();
        return rect;
    }
    // A screen as the templates build it: the board over the whole canvas, the placeholders
    // at its edges.
    UIBannerAutoResize* BuildScreen(int bannerPosition, bool mrec) {
        Harbix::Gildrun::RemoteConfig::Current().BannerPosition = bannerPosition;
        Harbix::Gildrun::RemoteConfig::Current().BannerDisableDisplay = false;
        GameObject* root = GameObject::Create("Screen");
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        board = Rect(root, "Board");
        topAd = Rect(root, "TopAd");
        // With both vertical anchors at 1 the filled rect becomes a strip at the top edge, and the
        // pivot at its top makes it grow downwards. The bottom strip below mirrors this.
        topAd->anchorMin = {0.0f, 1.0f};
        topAd->pivot = {0.5f, 1.0f};
        topAd->sizeDelta = {0.0f, 0.0f};
        bottomAd = Rect(root, "BottomAd");
        bottomAd->anchorMax = {1.0f, 0.0f};
        bottomAd->pivot = {0.5f, 0.0f};
        auto* resize = root->AddComponent<UIBannerAutoResize>();
        resize->m_mainCanvas = engine::Handle<engine::ui::Canvas>(canvas);
        resize->m_boardResizer = engine::Handle<RectTransform>(board);
        resize->m_topAd = engine::Handle<RectTransform>(topAd);
        resize->m_bottomAd = engine::Handle<RectTransform>(bottomAd);
        resize->m_isMREC = mrec;
        world.Tick(1.0f / 60.0f);  // it resizes when it starts
        return resize;
    }

    engine::World world;
    // These point into the screen built last; the world owns the objects, and each BuildScreen
    // call replaces the pointers.
    RectTransform* board = nullptr;
    RectTransform* topAd = nullptr;
    RectTransform* bottomAd = nullptr;
};

TEST_F(BannerResizeTest, board_gives_the_banner_its_height_on_its_side) {
    struct Case {
        const char* name;
        int position;
        bool mrec;
        float top, bottom;  // canvas units the board gives up
    };
    const Case cases[] = {
        {"no banner", 0, false, 0.0f, 0.0f},
        {"top banner", 2, false, 300.0f, 0.0f},
        {"bottom banner", 1, false, 0.0f, 300.0f},
        {"bottom medium rectangle", 1, true, 0.0f, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScreen(c.position, c.mrec);
        // A board that gives way at the top has a negative upper offset: 150 pixels at two units
        // each give -300. The medium rectangle's 250 pixels give 500 at the bottom.
        EXPECT_FLOAT_EQ(board->OffsetMax().y, -c.top);
        EXPECT_FLOAT_EQ(board->OffsetMin().y, c.bottom);
        EXPECT_FLOAT_EQ(topAd->Size().y, c.top);
        EXPECT_FLOAT_EQ(bottomAd->Size().y, c.bottom);
    }
}

}  // namespace
