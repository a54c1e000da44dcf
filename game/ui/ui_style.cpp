/*
 * Builds the look shared by the screens by adding canvas, image, text and button components to
 * game objects. Functions that take an object by reference dress it in place, while those that
 * take a parent create a child under it first. Larger pieces are put together from smaller ones: a
 * button from Panel and Label, a gear from PanelChild, the settings button from a button and a
 * gear. No state is kept between calls, and components are added on each call, so an object is
 * meant to be dressed once.
 */
#include "game/ui/ui_style.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace Harbix::Gildrun::UIStyle {

using engine::GameObject;

void MakeCanvas(GameObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object.AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // The whole reference layout stays on every screen shape (tall phones, tablets, landscape);
    // what is anchored to the canvas's edges follows them into the extra room.
    scaler->mode = engine::ui::ScaleMode::Fit;
    scaler->matchWidthOrHeight = 0.5f;
}

engine::ui::Image* Panel(GameObject& object, glm::vec2 size, glm::vec4 color, float radius) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->color = color;
    image->size = size;
    image->nativeSize = size;
    image->cornerRadius = radius;
    return image;
}

engine::ui::Image* PanelChild(GameObject* parent, std::string name, glm::vec3 local, glm::vec2 size,
                              glm::vec4 color, float radius) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(local);
    return Panel(*object, size, color, radius);
}

engine::ui::Text* Style(engine::ui::Text& text, float fontSize, glm::vec4 color) {
    text.fontSize = fontSize;
    text.color = color;
    text.outlineColor = kOutline;
    text.outlineWidth = kOutlineWidth;
    // A caption lies over its button's face, so it must not take the tap meant for that face.
    text.raycastTarget = false;
    return &text;
}

engine::ui::Text* Label(GameObject* parent, std::string name, std::string_view text,
                        glm::vec3 local, float fontSize, glm::vec4 color) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(local);
    auto* label = object->AddComponent<engine::ui::Text>();
    // The label keeps its own copy, so the caller's characters need not outlive the call.
    label->text = std::string(text);
    return Style(*label, fontSize, color);
}

engine::ui::Text* Title(GameObject* parent, std::string_view text, float panelHeight) {
    // Measured from the panel's centre, this is 140 units below its top edge: a height of 1000
    // gives y = 500 - 140 = 360.
    return Label(parent, "Title", text, {0.0f, 0.5f * panelHeight - 140.0f, 0.0f}, kTitleSize,
                 kGold);
}

engine::ui::Text* DressButton(GameObject& button, glm::vec3 local, glm::vec2 size, glm::vec4 color,
                              std::string_view caption, float fontSize) {
    button.transform().SetLocalPosition(local);
    // Each axis is raised separately, so a requested 100x200 becomes 160x200.
    const glm::vec2 face = glm::max(size, kButtonMin);
    // The radius may not exceed half the height. With the present minimum of 120 that half is at
    // least 60, so kButtonRadius (36) applies; the cap matters only if the minimum drops below 72.
    Panel(button, face, color, std::min(kButtonRadius, 0.5f * face.y));
    auto* press = button.AddComponent<engine::ui::Button>();
    press->normalColor = glm::vec4(1.0f);
    // Null here means that there is no caption, not that dressing failed; the face and the button
    // are already in place.
    if (caption.empty()) return nullptr;
    return Label(&button, "Label", caption, glm::vec3(0.0f), fontSize);
}

void DressCloseButton(GameObject& button, glm::vec2 panelSize) {
    // Inside the panel's width, so that the narrowest phones (9:20) still show all of it.
    const glm::vec3 corner(0.5f * panelSize.x - 70.0f, 0.5f * panelSize.y - 30.0f, 0.0f);
    DressButton(button, corner, kButtonMin, kRed, "X", 64.0f);
}

GameObject* GearIcon(GameObject* parent, std::string name, glm::vec3 local, float diameter,
                     glm::vec4 color, glm::vec4 holeColor) {
    GameObject* gear = GameObject::Create(std::move(name), parent);
    gear->transform().SetLocalPosition(local);
    // Four bars through the centre, turned by 45 degrees each, make the eight teeth; the ring's
    // disc covers their middle and the hole is punched on top in the face's colour.
    constexpr int kBars = 4;
    const glm::vec2 bar(diameter, 0.24f * diameter);
    for (int i = 0; i < kBars; ++i) {
        engine::ui::Image* tooth = PanelChild(gear, "Teeth" + std::to_string(i), glm::vec3(0.0f),
                                              bar, color, 0.2f * bar.y);
        tooth->raycastTarget = false;
        // A bar shows a tooth at both ends, so half a turn is enough: 0, 45, 90 and 135 degrees.
        const float angle = static_cast<float>(i) * 3.14159265f / static_cast<float>(kBars);
        tooth->gameObject().transform().SetLocalRotation(
            glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    // For a diameter of 88 the ring is 65.12 wide, which leaves 11.44 of each tooth showing. A
    // corner radius of half the side turns the square into a disc.
    const float ring = 0.74f * diameter;
    PanelChild(gear, "Ring", glm::vec3(0.0f), glm::vec2(ring), color, 0.5f * ring)->raycastTarget =
        false;
    const float hole = 0.34f * diameter;
    PanelChild(gear, "Hole", glm::vec3(0.0f), glm::vec2(hole), holeColor, 0.5f * hole)
        ->raycastTarget = false;
    return gear;
}

void DressSettingsButton(GameObject& button, glm::vec3 local) {
    // kSettingsButtonSize is 150 wide, so the minimum in DressButton makes the face 160x130.
    DressButton(button, local, kSettingsButtonSize, kPurple, "");
    // The hole is painted, not cut out, so its colour must stay the same as the face's above.
    GearIcon(&button, "Gear", glm::vec3(0.0f), 88.0f, kWhite, kPurple);
}

void DressBackButton(GameObject& button, glm::vec3 local) {
    DressButton(button, local, kBackButtonSize, kPurple, "\xE2\x97\x80", 60.0f);
}

}  // namespace Harbix::Gildrun::UIStyle
