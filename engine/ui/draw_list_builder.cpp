/*
 * Flattens the UI into a list of draw items. BuildDrawList takes the sorted canvases from the
 * EventSystem and walks each one; AddImage and AddText drop what cannot be seen and append the
 * rest, with sizes turned into pixels. Items are appended in walk order, the same canvases and
 * walk that HitTest uses, so what is listed later is also what a press finds first.
 */
#include "engine/ui/draw_list_builder.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {
namespace {

// Both rectangles are x, y, width, height. A negative clip width means no clipping, while a clip
// of zero width or height hides everything. Touching edges do not overlap: a rectangle at x 0 with
// width 100 is out of a clip starting at x 100.
bool Visible(glm::vec4 rect, glm::vec4 clip) {
    if (rect.z <= 0.0f || rect.w <= 0.0f) return false;
    return clip.z < 0.0f ||
           (clip.z > 0.0f && clip.w > 0.0f && rect.x < clip.x + clip.z &&
            clip.x < rect.x + rect.z && rect.y < clip.y + clip.w && clip.y < rect.y + rect.w);
}

void SetTurn(const WalkItem& item, DrawItem& d) {
    d.angle = item.frame.angle;
    d.pivot = item.space.ToScreen(item.frame.origin);
}

void AddImage(const Image& image, const WalkItem& item, glm::vec4 tint, DrawList& out) {
    const glm::vec4 color = image.color * tint;
    if (color.a <= 0.0f || !Visible(item.screenRect, item.clip)) return;
    // With FillMethod::None the amount is ignored, so an amount of 0 hides only images that use a
    // fill.
    if (image.fillMethod != FillMethod::None && image.fillAmount <= 0.0f) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Image;
    d.rect = item.screenRect;
    d.color = color;
    d.sprite = image.sprite;
    // The absolute value keeps a mirrored object's sizes positive: scale factor 2 and scale.y -1.5
    // turn a radius of 10 into 30 pixels.
    const float pixelsPerUnit = item.space.scaleFactor * std::fabs(item.frame.scale.y);
    d.cornerRadius = image.cornerRadius * pixelsPerUnit;
    d.fillMethod = image.fillMethod;
    d.fillAmount = image.fillAmount;
    d.clip = item.clip;
    SetTurn(item, d);
    out.Add(d);
}

void AddText(const Text& text, const WalkItem& item, DrawList& out) {
    if (text.text.empty() || text.color.a <= 0.0f || !Visible(item.screenRect, item.clip)) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.rect = item.screenRect;
    d.color = text.color;
    d.text = text.text;
    const float pixelsPerUnit = item.space.scaleFactor * std::fabs(item.frame.scale.y);
    d.fontSize = text.fontSize * pixelsPerUnit;
    d.outlineColor = text.outlineColor;
    d.outlineWidth = text.outlineWidth * pixelsPerUnit;
    d.align = text.alignment;
    d.clip = item.clip;
    SetTurn(item, d);
    out.Add(d);
}

}  // namespace

void BuildDrawList(const World& world, glm::vec2 screenSize, DrawList& out) {
    // Cleared before the early return, so a frame without an EventSystem or a screen size gives an
    // empty list, not the previous frame's items.
    out.Clear();
    EventSystem* events = world.FindSystem<EventSystem>();
    if (!events || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    for (const Canvas* canvas : events->SortedCanvases()) {
        WalkCanvas(*canvas, screenSize, [&out](const WalkItem& item) {
            glm::vec4 tint(1.0f);
            // A separate first pass, because the Button may come after the Image it tints in the
            // component order.
            for (const auto& c : item.object.Components()) {
                if (c->IsDestroyed() || !c->Enabled()) continue;
                if (const auto* button = ComponentCast<Button>(c.get())) tint = button->Tint();
            }
            for (const auto& c : item.object.Components()) {
                if (c->IsDestroyed() || !c->Enabled()) continue;
                if (const auto* image = ComponentCast<Image>(c.get())) {
                    AddImage(*image, item, tint, out);
                } else if (const auto* text = ComponentCast<Text>(c.get())) {
                    // Text takes no tint; a Button's state colours only the images on its own
                    // object.
                    AddText(*text, item, out);
                }
            }
        });
    }
}

}  // namespace engine::ui
