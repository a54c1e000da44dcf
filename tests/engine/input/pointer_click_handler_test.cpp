/*
 * Checks that SendPointerClick calls the click handlers on one object and returns how many it
 * reached, skipping disabled components and inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/pointer_click_handler.h"

namespace {

using namespace engine;

struct Clickable : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick() override { ++clicks; }
};

TEST(SendPointerClick, reaches_only_active_enabled_handlers) {
    World world;
    GameObject* button = GameObject::Create("Button");
    auto* first = button->AddComponent<Clickable>();
    auto* disabled = button->AddComponent<Clickable>();
    disabled->SetEnabled(false);

    // Two handlers are attached but one is disabled, so the result is 1.
    EXPECT_EQ(SendPointerClick(*button), 1);
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(disabled->clicks, 0);

    button->SetActive(false);
    // The first handler is still enabled; the inactive object alone is enough to block it.
    EXPECT_EQ(SendPointerClick(*button), 0);
    EXPECT_EQ(first->clicks, 1);

    GameObject* label = GameObject::Create("Label");
    EXPECT_EQ(SendPointerClick(*label), 0);
}

}  // namespace
