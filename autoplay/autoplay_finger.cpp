/*
 * Runs one injected touch through a cycle of states kept between calls. Steer presses in the
 * middle once the runner is off target, moves the touch from the following call on, and lifts it
 * when a long move would reach an edge. Map fits a straight line from screen x to camera-relative
 * world x, and Steer inverts that line to find the pixel to move to.
 */
#include "autoplay/autoplay_finger.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "game/player/camera_folow.h"

namespace gildrun::autoplay {
namespace {

// Measured over this many pixels: a single pixel loses precision far from the camera's origin.
constexpr float kProbePixels = 100.0f;
// A finger this close to the middle is not put back even when a move would reach the edge: the
// move is cut short instead.
constexpr float kNearMiddle = 0.25f;

glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::DeviceInfo::ScreenWidth()),
            static_cast<float>(engine::DeviceInfo::ScreenHeight())};
}

}  // namespace

bool AutoplayFinger::Map(const engine::Camera& camera, float gain, Mapping& out) {
    const glm::vec2 middle = ScreenSize() * 0.5f;
    const float follow = Harbix::Gildrun::CameraFolow::CurrentXCamera;
    const float a = camera.ScreenToWorldPoint({middle.x, middle.y, kTouchDepth}).x - follow;
    const float b =
        camera.ScreenToWorldPoint({middle.x + kProbePixels, middle.y, kTouchDepth}).x - follow;
    // With a = 0 at middle x 540 and b = 2, perPixel is 0.02 and atZero is -10.8.
    out.perPixel = (b - a) / kProbePixels;
    out.atZero = a - out.perPixel * middle.x;
    const float runnerPerPixel = out.perPixel * gain;
    // Passing this also means that neither gain nor perPixel is zero, and Steer divides by both.
    if (std::isfinite(runnerPerPixel) && std::isfinite(out.atZero) &&
        std::fabs(runnerPerPixel) > 1e-6f) {
        return true;
    }
    if (!m_reportedUnusable) {
        engine::Log::Error("gildrun-sim: a finger move does not move the runner (gain " +
                           std::to_string(gain) + ", camera '" + camera.gameObject().Name() +
                           "'); the bot cannot steer");
        m_reportedUnusable = true;
    }
    return false;
}

void AutoplayFinger::Press(const engine::Camera& camera) {
    m_position = ScreenSize() * 0.5f;
    const float follow = Harbix::Gildrun::CameraFolow::CurrentXCamera;
    m_reference = camera.ScreenToWorldPoint({m_position.x, m_position.y, kTouchDepth}).x - follow;
    engine::Input::InjectTouch(kFingerId, engine::TouchPhase::Began, m_position);
    m_state = State::Pressing;
}

void AutoplayFinger::Lift() {
    // In Lifting the Ended touch has already been sent, so a second one is not injected.
    if (m_state == State::Down || m_state == State::Pressing) {
        engine::Input::InjectTouch(kFingerId, engine::TouchPhase::Ended, m_position);
    }
    m_state = State::Up;
}

void AutoplayFinger::Steer(const engine::Camera& camera, float gain, float runnerX, float targetX,
                           std::optional<float> reference) {
    const float distance = targetX - runnerX;
    switch (m_state) {
        case State::Up:
            // A NaN distance fails this comparison, so it never starts a touch.
            if (std::fabs(distance) >= kCloseEnough) Press(camera);
            return;
        case State::Lifting:
            // Down again only once a frame has seen no finger: that ends the old steering.
            if (engine::Input::TouchCount() == 0) Press(camera);
            return;
        case State::Pressing:
            // The press has been seen; from here on moves steer.
            m_state = State::Down;
            break;
        case State::Down:
            break;
    }
    if (!std::isfinite(distance) || std::fabs(distance) < kCloseEnough) return;
    Mapping map;
    if (!Map(camera, gain, map)) return;

    // With reference 0.5, distance 1 and gain 2, wanted is 1.0; at 0.02 per pixel and atZero -10.8
    // that is pixel 590, 25 to the right of the reference.
    const float wanted = reference.value_or(m_reference) + distance / gain;
    const float width = ScreenSize().x;
    const float low = width * kEdgeMargin;
    const float high = width * (1.0f - kEdgeMargin);
    glm::vec2 next = m_position;
    next.x = (wanted - map.atZero) / map.perPixel;
    if (next.x < low || next.x > high) {
        // A fresh press sits exactly in the middle, so without this test a target too far for one
        // stroke would lift and press forever without moving the runner.
        if (std::fabs(m_position.x - width * 0.5f) > width * kNearMiddle) {
            engine::Input::InjectTouch(kFingerId, engine::TouchPhase::Ended, m_position);
            m_state = State::Lifting;
            ++m_recentres;
            return;
        }
        next.x = std::clamp(next.x, low, high);
    }
    if (next == m_position) return;
    engine::Input::InjectTouch(kFingerId, engine::TouchPhase::Moved, next);
    m_position = next;
    // Taken from the clamped x, not from wanted, so a move cut short leaves the rest of the
    // distance to later calls.
    m_reference = map.At(next.x);
}

}  // namespace gildrun::autoplay
