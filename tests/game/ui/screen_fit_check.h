#pragma once
// Whether a screen fits the screen it is shown on: every active control (a button, a coin
// counter) lies inside the screen, and no two of them overlap. A control inside another (a price
// pill on a card) is part of it. Rows of a scrolling list move under the list's edges, so only
// their sides are checked: a row must not be cut off at the left or the right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_layout.h"

namespace screen_fit {

struct Control {
    const engine::GameObject* object = nullptr;
    glm::vec4 rect{0.0f};  // screen pixels: x, y, width, height
    bool inList = false;
};

inline bool IsControl(const engine::GameObject& object) {
    if (object.Name() == "CoinBar") return true;
    const auto* image = object.GetComponent<engine::ui::Image>();
    return object.GetComponent<engine::ui::Button>() && image && image->color.a > 0.0f;
}

inline void Collect(const engine::GameObject& object, glm::vec2 screen, bool inList,
                    std::vector<Control>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (IsControl(object))
        out.push_back({&object, engine::ui::ScreenRectOf(object, screen), inList});
    inList = inList || object.GetComponent<engine::ui::RecyclingListView>() != nullptr;
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        Collect(t.GetChild(i)->gameObject(), screen, inList, out);
}

inline bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::Transform* t = b.transform().Parent(); t; t = t->Parent()) {
        if (&t->gameObject() == &a) return true;
    }
    return false;
}

inline std::string Describe(const Control& c) {
    return c.object->Name() + " at " + std::to_string(static_cast<int>(c.rect.x)) + "," +
           std::to_string(static_cast<int>(c.rect.y)) + " " +
           std::to_string(static_cast<int>(c.rect.z)) + "x" +
           std::to_string(static_cast<int>(c.rect.w));
}

// Returns how many controls it checked under `root` on a screen of `screen` pixels.
inline int ExpectControlsFit(const engine::GameObject& root, glm::vec2 screen,
                             const std::string& where) {
    std::vector<Control> controls;
    Collect(root, screen, false, controls);
    constexpr float kSlack = 0.5f;  // pixels of rounding
    for (const Control& c : controls) {
        const bool sidesIn = c.rect.x >= -kSlack && c.rect.x + c.rect.z <= screen.x + kSlack;
        const bool endsIn = c.rect.y >= -kSlack && c.rect.y + c.rect.w <= screen.y + kSlack;
        EXPECT_TRUE(sidesIn && (c.inList || endsIn))
            << where << ": " << Describe(c) << " leaves the screen";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (a.inList || b.inList || IsAncestor(*a.object, *b.object) ||
                IsAncestor(*b.object, *a.object)) {
                continue;
            }
            const float w =
                std::min(a.rect.x + a.rect.z, b.rect.x + b.rect.z) - std::max(a.rect.x, b.rect.x);
            const float h =
                std::min(a.rect.y + a.rect.w, b.rect.y + b.rect.w) - std::max(a.rect.y, b.rect.y);
            EXPECT_FALSE(w > kSlack && h > kSlack)
                << where << ": " << Describe(a) << " overlaps " << Describe(b);
        }
    }
    return static_cast<int>(controls.size());
}

// The screens every layout must fit: phones from 9:16 to 9:20 and 9:24, a 3:4 tablet and a
// landscape window.
inline constexpr glm::ivec2 kScreens[] = {{360, 640}, {540, 960},  {1080, 2400}, {1440, 3200},
                                          {360, 960}, {768, 1024}, {800, 600}};

}  // namespace screen_fit
