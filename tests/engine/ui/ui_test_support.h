/*
 * Gives the interface tests a fresh world with one canvas and short builders for objects under it.
 * Building the fixture sets the global screen size before the canvas is made, and destroying it
 * restores the defaults so that one test's size does not reach the next. Plain makes the object,
 * and Picture and Rect add their component to what it returns.
 */
#pragma once
// A world with one 1080x1920 reference canvas on a screen of a chosen size.
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace ui_test {

// Sixty ticks of this length make one second of world time.
constexpr float kStep = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
  protected:
    // 540x960 at match 0: one canvas unit is half a pixel.
    explicit UiTest(int width = 540, int height = 960) {
        engine::DeviceInfo::SetScreenSize(width, height);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    }
    ~UiTest() override { engine::DeviceInfo::ResetToDefaults(); }

    static engine::GameObject* Plain(engine::GameObject* parent, std::string name,
                                     glm::vec3 local = glm::vec3(0.0f)) {
        engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
        o->transform().SetLocalPosition(local);
        return o;
    }
    static engine::ui::Image* Picture(engine::GameObject* parent, std::string name, glm::vec3 local,
                                      glm::vec2 size) {
        auto* image = Plain(parent, std::move(name), local)->AddComponent<engine::ui::Image>();
        image->size = size;
        return image;
    }
    // By default the pivot lies on the anchor; anchored moves it from there in canvas units.
    static engine::ui::RectTransform* Rect(engine::GameObject* parent, std::string name,
                                           glm::vec2 anchorMin, glm::vec2 anchorMax,
                                           glm::vec2 pivot, glm::vec2 sizeDelta,
                                           glm::vec2 anchored = glm::vec2(0.0f)) {
        auto* rt = Plain(parent, std::move(name))->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
        rt->SetAnchoredPosition(anchored);
        return rt;
    }

    // As a member it exists before the constructor body creates the canvas. A derived fixture's
    // own members are destroyed before it, so a callback that captures them must not run while the
    // world is torn down.
    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::CanvasScaler* scaler = nullptr;
};

}  // namespace ui_test
