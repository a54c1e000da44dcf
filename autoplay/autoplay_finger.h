#pragma once
// The autoplay bot's finger: it steers the runner only through injected touches, as a player's
// finger would. The steering moves the runner by the finger's movement in the world (at touch
// depth, through the camera, taken relative to the following camera's x) times the gain, so
// each call puts the finger where its camera-relative x has moved on by the remaining distance
// divided by the gain. That position is worked out through the camera as it stands between the
// frames, which is how the next frame's steering sees it: the camera's own following and
// turning then adds nothing. Near a screen edge the finger is lifted and put down again in the
// middle; a new touch restarts the steering from where it lands.
//
// Call it between frames: an injected touch is seen by the next frame.
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace gildrun::autoplay {

class AutoplayFinger {
  public:
    static constexpr int kFingerId = 0;
    // Depth in front of the camera at which the steering takes touches into the world.
    static constexpr float kTouchDepth = 3.0f;
    // Share of the screen width kept clear at each side before the finger is put back.
    static constexpr float kEdgeMargin = 0.1f;
    // Runner distances below this need no move.
    static constexpr float kCloseEnough = 1e-3f;

    // Moves the finger so that the next frame takes the runner from runnerX to targetX.
    // `reference` is the camera-relative finger x the steering last applied, when it can be
    // read; else the finger's own record of it is used. A gain or camera that cannot turn a
    // finger move into a runner move is reported once and leaves the finger alone.
    void Steer(const engine::Camera& camera, float gain, float runnerX, float targetX,
               std::optional<float> reference = std::nullopt);
    // Takes the finger off the screen (end of the run).
    void Lift();

    bool IsDown() const { return m_state == State::Down || m_state == State::Pressing; }
    glm::vec2 Position() const { return m_position; }
    // Times the finger was put back in the middle.
    int Recentres() const { return m_recentres; }

  private:
    enum class State { Up, Pressing, Down, Lifting };

    // The steering's camera-relative world x of a screen x, as the next frame computes it.
    struct Mapping {
        float atZero = 0.0f;
        float perPixel = 0.0f;
        float At(float screenX) const { return atZero + perPixel * screenX; }
    };

    void Press(const engine::Camera& camera);
    // False (reported once) when finger moves do not move the runner.
    bool Map(const engine::Camera& camera, float gain, Mapping& out);

    State m_state = State::Up;
    glm::vec2 m_position{0.0f};
    // Camera-relative x of the finger where the steering last took it.
    float m_reference = 0.0f;
    int m_recentres = 0;
    bool m_reportedUnusable = false;
};

}  // namespace gildrun::autoplay
