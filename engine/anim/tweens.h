#pragma once
// Tweens of the current world. Transform tweens capture their start values when they start
// playing (after their delay, or when their sequence reaches them), so tweens chained in a
// sequence continue from where the previous one ended.
//
//   Tweens::LocalMoveY(body, 2.0f, 0.5f).SetEase(Ease::OutSine);
//   Tweens::PunchScale(digits, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
//   Tweens::Counter(p, p + 20, 1.0f, [label](int v) { ... }, label);
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Move(coin, spread, 0.2f)).AppendInterval(0.1f)
//    .Append(Tweens::Move(coin, wallet, 0.45f)).AppendCallback([] { ... });
//
// A null target (or a missing setter) logs a warning and gives an inactive handle.
// Float, value and counter tweens take an optional owner (a game object or a component): when
// it is destroyed the tween stops and its setter is not called again.
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"

namespace engine::Tweens {

Tween Move(GameObject* target, const glm::vec3& to, float duration);
Tween LocalMove(GameObject* target, const glm::vec3& to, float duration);
Tween LocalMoveX(GameObject* target, float to, float duration);
Tween LocalMoveY(GameObject* target, float to, float duration);
Tween LocalMoveZ(GameObject* target, float to, float duration);
// Arcs to the point in jumpCount hops of jumpPower height (world space).
Tween Jump(GameObject* target, const glm::vec3& to, float jumpPower, int jumpCount, float duration);
Tween LocalJump(GameObject* target, const glm::vec3& to, float jumpPower, int jumpCount,
                float duration);
// Euler angles in degrees; turns the short way.
Tween Rotate(GameObject* target, const glm::vec3& eulerDegrees, float duration);
Tween Rotate(GameObject* target, const glm::quat& to, float duration);
Tween LocalRotate(GameObject* target, const glm::vec3& eulerDegrees, float duration);
Tween LocalRotate(GameObject* target, const glm::quat& to, float duration);
Tween Scale(GameObject* target, const glm::vec3& to, float duration);
Tween Scale(GameObject* target, float uniform, float duration);
// Wobbles the local scale around its start value and returns to it: vibrato swings per
// second, elasticity (0..1) how far each swing goes back past the start.
Tween PunchScale(GameObject* target, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Any float property read by getter and written by setter: UI alpha, image fill amount, ...
Tween Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
            float to, float duration);
inline Tween Fade(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration) {
    return Float(owner, std::move(getter), std::move(setter), to, duration);
}
inline Tween Fill(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration) {
    return Float(owner, std::move(getter), std::move(setter), to, duration);
}
Tween Vector(Object* owner, std::function<glm::vec3()> getter,
             std::function<void(const glm::vec3&)> setter, const glm::vec3& to, float duration);

// from → to, handing every step's value to onValue; the last call gets exactly `to`.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            Object* owner = nullptr);
Tween Counter(int from, int to, float duration, std::function<void(int)> onValue,
              Object* owner = nullptr);
// Waits, then calls onDone (scaled time unless SetUpdate(true)).
Tween Delay(float seconds, std::function<void()> onDone, Object* owner = nullptr);

Sequence CreateSequence(Object* owner = nullptr);

// Kills the tweens animating target (see TweenSystem::KillTweensOf); returns how many.
int KillTweensOf(const Object* target, bool complete = false);
void KillAll(bool complete = false);

}  // namespace engine::Tweens
