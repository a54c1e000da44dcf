// The end-of-run fireworks over the progress popup: seen, never in the way of a finger, gone by
// themselves, and the same again at the next opening.
#include "game/endgame/ui_vfx_fireworks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "tests/game/endgame/finale_popup_test_support.h"
#include "tests/game/ui/popup_tap_check.h"

namespace Harbix::testing {
namespace {

using Gildrun::PopUpAppearType;
using Gildrun::UIPopUpProgess;
using Gildrun::UIVFXFireworks;

bool IsUnder(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

int VisiblePieces(const UIVFXFireworks& fireworks) {
    int visible = 0;
    for (const UIVFXFireworks::Burst& burst : fireworks.m_bursts) {
        for (const UIVFXFireworks::Piece& piece : burst.pieces) {
            if (const engine::ui::Image* image = piece.image.Get();
                image && image->color.a > 0.0f) {
                ++visible;
            }
        }
    }
    return visible;
}

class FireworksTest : public FinalePopupTest {
  protected:
    void SetUp() override {
        FinalePopupTest::SetUp();
        UIPopUpProgess::RegisterTemplate();
        UIVFXFireworks::RegisterTemplate();
    }
    // Opened as the run opens them: the progress popup dimmed, the fireworks over it.
    UIVFXFireworks* OpenBoth() {
        auto* popup =
            manager->CreatePopUp<UIPopUpProgess>(UIPopUpProgess::ResourcePathUIPopUpProgess,
                                                 PopUpAppearType::None, 0.4f, {}, true, true);
        if (!popup) return nullptr;
        popup->Init({});
        progress = &popup->gameObject();
        return manager->CreatePopUp<UIVFXFireworks>(UIVFXFireworks::ResourcePathUIVFXPhaoHoa,
                                                    PopUpAppearType::None, 0.4f, {}, true, false);
    }
    engine::GameObject* progress = nullptr;
};

TEST_F(FireworksTest, they_fly_over_the_progress_popup_without_taking_a_tap_and_close_themselves) {
    UIVFXFireworks* fireworks = OpenBoth();
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(fireworks, nullptr);
    engine::GameObject& root = fireworks->gameObject();
    const glm::vec2 screen = engine::ui::DeviceScreenSize();
    const int frames = static_cast<int>(std::ceil(UIVFXFireworks::kDuration / kStep)) + 2;
    int mostVisible = 0;
    for (int frame = 0; frame < frames && root.ActiveSelf(); ++frame) {
        TickFrames(1);
        mostVisible = std::max(mostVisible, VisiblePieces(*fireworks));
        if (frame % 8 != 0) continue;
        // Every button of the popup stays the one a finger on it reaches...
        EXPECT_GT(ExpectButtonsTappable(*world, *progress), 0) << "frame " << frame;
        // ...and no point of the screen stops on a piece.
        for (float x = 0.05f; x < 1.0f; x += 0.1f) {
            for (float y = 0.025f; y < 1.0f; y += 0.05f) {
                const engine::GameObject* hit =
                    engine::ui::HitTest(*world, screen, {x * screen.x, y * screen.y});
                EXPECT_FALSE(IsUnder(hit, root)) << hit->Name() << " takes taps, frame " << frame;
            }
        }
    }
    EXPECT_GE(mostVisible, UIVFXFireworks::kPiecesPerBurst);
    EXPECT_FALSE(root.ActiveSelf());
    // The popup under them and its dimming stay.
    EXPECT_TRUE(progress->ActiveSelf());
    EXPECT_TRUE(IsShown("UI_PopUp_Endgame_Progess"));
    ASSERT_NE(manager->m_objBlackBG.Get(), nullptr);
    EXPECT_TRUE(manager->m_objBlackBG->ActiveSelf());

    // The next opening plays them again from the start.
    UIVFXFireworks* again = OpenBoth();
    ASSERT_EQ(again, fireworks);
    EXPECT_TRUE(root.ActiveSelf());
    TickFrames(1);
    EXPECT_LT(fireworks->Elapsed(), 2.0f * kStep);
    EXPECT_GT(VisiblePieces(*fireworks), 0);
}

}  // namespace
}  // namespace Harbix::testing
