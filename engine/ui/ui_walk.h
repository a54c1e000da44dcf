#pragma once
// Visits a canvas's tree in draw order (parents before children, siblings in order), skipping
// inactive objects, with each object's frame, its screen rectangle and the clip rectangle that
// applies to it. Allocates nothing.
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {

// Screen rectangles as x, y, width, height; a negative width means "no clipping".
inline glm::vec4 IntersectClip(glm::vec4 clip, glm::vec4 rect) {
    if (clip.z < 0.0f) return rect;
    const float x0 = clip.x > rect.x ? clip.x : rect.x;
    const float y0 = clip.y > rect.y ? clip.y : rect.y;
    const float x1 = clip.x + clip.z < rect.x + rect.z ? clip.x + clip.z : rect.x + rect.z;
    const float y1 = clip.y + clip.w < rect.y + rect.w ? clip.y + clip.w : rect.y + rect.w;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

inline bool ClipContains(glm::vec4 clip, glm::vec2 p) {
    return clip.z < 0.0f ||
           (p.x >= clip.x && p.x <= clip.x + clip.z && p.y >= clip.y && p.y <= clip.y + clip.w);
}

inline bool ClipsItsChildren(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && c->Enabled() && ComponentCast<ClipsChildren>(c.get())) {
            return true;
        }
    }
    return false;
}

struct WalkItem {
    const GameObject& object;
    const UiFrame& frame;
    const CanvasSpace& space;
    glm::vec4 screenRect;
    glm::vec4 clip;
};

namespace detail {
template <class Visit>
void WalkNode(const GameObject& object, const UiFrame& frame, const CanvasSpace& space,
              glm::vec4 clip, Visit& visit) {
    const glm::vec4 screenRect = space.ToScreen(frame.CanvasRect());
    visit(WalkItem{object, frame, space, screenRect, clip});
    const glm::vec4 childClip = ClipsItsChildren(object) ? IntersectClip(clip, screenRect) : clip;
    const auto& children = object.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = children[i]->gameObject();
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        WalkNode(child, ChildFrame(frame, child), space, childClip, visit);
    }
}
}  // namespace detail

template <class Visit>
void WalkCanvas(const Canvas& canvas, glm::vec2 screenSize, Visit&& visit) {
    const GameObject& root = canvas.gameObject();
    if (!root.ActiveInHierarchy() || root.IsDestroyed()) return;
    const CanvasSpace space = SpaceOf(canvas, screenSize);
    detail::WalkNode(root, RootFrame(space, canvas), space, glm::vec4(0.0f, 0.0f, -1.0f, -1.0f),
                     visit);
}

}  // namespace engine::ui
