#pragma once
// One finger on the screen as game code sees it during a frame.
#include <glm/vec2.hpp>

namespace engine {

// Began and Ended (or Canceled) last exactly one frame; a finger held still reports Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

const char* ToString(TouchPhase phase);

}  // namespace engine
