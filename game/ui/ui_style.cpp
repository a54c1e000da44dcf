/*
 * Holds the shared look of the UI as helpers that add and fill in components. Panel and Style set
 * up one component, PanelChild and Label first create a child object for it, and Title and the
 * button helpers build on those. The pointers returned let callers adjust a part afterwards.
 */
#include "game/ui/ui_style.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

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
    // Tall phones keep the layout's height, wide tablets its width.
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
    // Text lets taps through, so that a caption does not take the press meant for the button
    // beneath it.
    text.raycastTarget = false;
    return &text;
}

engine::ui::Text* Label(GameObject* parent, std::string name, std::string_view text,
                        glm::vec3 local, float fontSize, glm::vec4 color) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(local);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->text = std::string(text);
    return Style(*label, fontSize, color);
}

engine::ui::Text* Title(GameObject* parent, std::string_view text, float panelHeight) {
    // Measured from the panel's centre: a height of 800 puts the title at 400 - 140 = 260, which
    // is 140 below the top edge.
    return Label(parent, "Title", text, {0.0f, 0.5f * panelHeight - 140.0f, 0.0f}, kTitleSize,
                 kGold);
}

// Expects an object without these components yet, since it adds an image and a button. Returns
// null when the caption is empty, because no label is made.
engine::ui::Text* DressButton(GameObject& button, glm::vec3 local, glm::vec2 size, glm::vec4 color,
                              std::string_view caption, float fontSize) {
    button.transform().SetLocalPosition(local);
    // The maximum is taken for width and height separately, so a side below kButtonMin is raised
    // without changing the other.
    const glm::vec2 face = glm::max(size, kButtonMin);
    // The radius is held to half the height, where the ends become half circles; a face 100 high
    // gets at most 50.
    Panel(button, face, color, std::min(kButtonRadius, 0.5f * face.y));
    auto* press = button.AddComponent<engine::ui::Button>();
    press->normalColor = glm::vec4(1.0f);
    if (caption.empty()) return nullptr;
    return Label(&button, "Label", caption, glm::vec3(0.0f), fontSize);
}

void DressCloseButton(GameObject& button, glm::vec2 panelSize) {
    // Inside the panel's width, so that the narrowest phones (9:20) still show all of it.
    const glm::vec3 corner(0.5f * panelSize.x - 70.0f, 0.5f * panelSize.y - 30.0f, 0.0f);
    // For a 620 x 440 panel the centre lands at (240, 190), measured from the middle of the panel.
    DressButton(button, corner, kButtonMin, kRed, "X", 64.0f);
}

}  // namespace Harbix::Gildrun::UIStyle
