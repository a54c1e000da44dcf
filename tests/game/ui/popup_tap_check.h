#pragma once
// Whether a finger can use a shown popup: every active button has a face at least thumb sized
// (160x120 reference units), lies on the screen, and a tap at its centre lands on it rather
// than on something drawn over it.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "game/ui/ui_button.h"

// Returns how many buttons it checked under `object`.
inline int ExpectButtonsTappable(const engine::World& world, engine::GameObject& object) {
    int buttons = 0;
    if (object.ActiveInHierarchy() && object.GetComponent<Harbix::Gildrun::UIButton>()) {
        ++buttons;
        const glm::vec2 screen = engine::ui::DeviceScreenSize();
        const engine::ui::Canvas* canvas = engine::ui::RootCanvasOf(object);
        EXPECT_NE(canvas, nullptr) << object.Name() << " is under no canvas";
        const float pixelsPerUnit = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
        const glm::vec4 rect = engine::ui::ScreenRectOf(object, screen);
        EXPECT_GE(rect.z, 160.0f * pixelsPerUnit - 0.5f) << object.Name();
        EXPECT_GE(rect.w, 120.0f * pixelsPerUnit - 0.5f) << object.Name();
        EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.z <= screen.x &&
                    rect.y + rect.w <= screen.y)
            << object.Name() << " leaves the screen: " << rect.x << "," << rect.y << " " << rect.z
            << "x" << rect.w;
        engine::GameObject* hit =
            engine::ui::HitTest(world, screen, engine::ui::ScreenPositionOf(object));
        EXPECT_EQ(engine::ui::ClickTargetOf(hit), &object)
            << object.Name() << " is under " << (hit ? hit->Name() : std::string("nothing"));
    }
    for (int i = 0; i < object.transform().ChildCount(); ++i) {
        buttons += ExpectButtonsTappable(world, object.transform().GetChild(i)->gameObject());
    }
    return buttons;
}
