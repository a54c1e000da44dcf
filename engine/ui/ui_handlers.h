#pragma once
// What UI components implement, next to engine::Component, to take part in taps and drags.
#include <glm/vec2.hpp>

namespace engine::ui {

// Takes drags that start on it or on anything below it (list views, swipers). Deltas and
// velocities are in canvas units (per second for velocities), +y up.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag() = 0;
    virtual void OnDrag(glm::vec2 delta) = 0;
    virtual void OnEndDrag(glm::vec2 velocity) = 0;
};

// Nothing below the object shows or takes taps outside its rectangle.
class ClipsChildren {
  public:
    virtual ~ClipsChildren() = default;
};

}  // namespace engine::ui
