/*
 * Builds tweens as records in the current world's TweenSystem and hands back light handles that
 * carry the record's id. A factory function checks its input, has a record created through Make,
 * fills in the fields its kind needs and wraps the id; nothing is animated here. Transform tweens
 * share one path, and the axis, jump, rotation and punch variants look the new record up again by
 * id to add their extra fields. Failure gives a default handle instead of an error code. The kill
 * functions act on the same system.
 */
#include "engine/anim/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/tween_system.h"
#include "engine/core/log.h"

namespace engine::Tweens {

using detail::TweenKind;
using detail::TweenRecord;

namespace {

// Logs an error and returns null without a world, which callers pass on as an empty handle.
TweenSystem* System() {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("Tweens: no engine world exists; tween not created");
        return nullptr;
    }
    return &world->System<TweenSystem>();
}

// NaN, infinite and negative durations become 0 with a warning, so a record's duration is finite
// and non-negative from the moment it is made. For example, -1 gives 0, while 0 itself passes
// silently.
double Seconds(float s, const char* what) {
    if (std::isfinite(s) && s >= 0.0f) return s;
    Log::Warning(std::string("Tweens::") + what + ": bad duration " + std::to_string(s) +
                 ", using 0");
    return 0.0;
}

// A new record, or null (with a warning) when it cannot be made.
TweenRecord* Make(TweenKind kind, Object* owner, float duration, const char* what, TweenId& id) {
    TweenSystem* system = System();
    if (!system) return nullptr;
    // The id goes out through the reference because callers need both: the record to fill in now,
    // and the id for the handle they return. The record is used at once without a null check, so
    // Create must return an id that Find knows.
    id = system->Create(kind, owner);
    TweenRecord* r = system->Find(id);
    r->duration = Seconds(duration, what);
    return r;
}

Tween TransformTween(TweenKind kind, GameObject* target, const glm::vec3& to, float duration,
                     const char* what) {
    // Checked before Make, so a null target leaves no half-filled record in the system.
    if (!target) {
        Log::Warning(std::string("Tweens::") + what + ": no target");
        return {};
    }
    TweenId id;
    TweenRecord* r = Make(kind, target, duration, what, id);
    if (!r) return {};
    r->to = to;
    return Tween(id);
}

// The target value sits in one component of a vector whose other components are zero, and the axis
// index marks which one counts. LocalMoveY to 2 stores (0, 2, 0) with axis 1. The index must stay
// within 0 to 2, as it also subscripts the vector.
Tween AxisTween(GameObject* target, int axis, float to, float duration, const char* what) {
    glm::vec3 v{0.0f};
    v[axis] = to;
    Tween t = TransformTween(TweenKind::LocalAxis, target, v, duration, what);
    // TransformTween returns a handle, not the record, so the record is fetched again. The owner
    // test skips this step for the empty handle of a failed creation.
    if (TweenSystem* system = TweenSystem::Owner(t.Id())) system->Find(t.Id())->axis = axis;
    return t;
}

Tween JumpTween(TweenKind kind, GameObject* target, const glm::vec3& to, float power, int count,
                float duration, const char* what) {
    Tween t = TransformTween(kind, target, to, duration, what);
    if (TweenSystem* system = TweenSystem::Owner(t.Id())) {
        TweenRecord* r = system->Find(t.Id());
        // A NaN or infinite power would spoil the computed positions, so it becomes 0. Negative
        // powers are kept.
        r->power = std::isfinite(power) ? power : 0.0f;
        // At least one hop: a count of 0 or -3 is stored as 1.
        r->count = std::max(1, count);
    }
    return t;
}

// The vector target is unused by rotations and stays zero; the goal goes into toRotation.
Tween RotationTween(TweenKind kind, GameObject* target, const glm::quat& to, float duration,
                    const char* what) {
    Tween t = TransformTween(kind, target, glm::vec3{0.0f}, duration, what);
    if (TweenSystem* system = TweenSystem::Owner(t.Id())) {
        // Normalized because callers may pass a quaternion of another length, and only a unit
        // quaternion is a pure rotation.
        system->Find(t.Id())->toRotation = glm::normalize(to);
    }
    return t;
}

}  // namespace

Tween Move(GameObject* target, const glm::vec3& to, float duration) {
    return TransformTween(TweenKind::Position, target, to, duration, "Move");
}

Tween LocalMove(GameObject* target, const glm::vec3& to, float duration) {
    return TransformTween(TweenKind::LocalPosition, target, to, duration, "LocalMove");
}

Tween LocalMoveX(GameObject* target, float to, float duration) {
    return AxisTween(target, 0, to, duration, "LocalMoveX");
}

Tween LocalMoveY(GameObject* target, float to, float duration) {
    return AxisTween(target, 1, to, duration, "LocalMoveY");
}

Tween LocalMoveZ(GameObject* target, float to, float duration) {
    return AxisTween(target, 2, to, duration, "LocalMoveZ");
}

Tween Jump(GameObject* target, const glm::vec3& to, float jumpPower, int jumpCount,
           float duration) {
    return JumpTween(TweenKind::Jump, target, to, jumpPower, jumpCount, duration, "Jump");
}

Tween LocalJump(GameObject* target, const glm::vec3& to, float jumpPower, int jumpCount,
                float duration) {
    return JumpTween(TweenKind::LocalJump, target, to, jumpPower, jumpCount, duration, "LocalJump");
}

Tween Rotate(GameObject* target, const glm::vec3& eulerDegrees, float duration) {
    // Degrees are turned into a quaternion first, so both overloads store the same kind of target.
    return RotationTween(TweenKind::Rotation, target, QuatFromEuler(eulerDegrees), duration,
                         "Rotate");
}

Tween Rotate(GameObject* target, const glm::quat& to, float duration) {
    return RotationTween(TweenKind::Rotation, target, to, duration, "Rotate");
}

Tween LocalRotate(GameObject* target, const glm::vec3& eulerDegrees, float duration) {
    return RotationTween(TweenKind::LocalRotation, target, QuatFromEuler(eulerDegrees), duration,
                         "LocalRotate");
}

Tween LocalRotate(GameObject* target, const glm::quat& to, float duration) {
    return RotationTween(TweenKind::LocalRotation, target, to, duration, "LocalRotate");
}

Tween Scale(GameObject* target, const glm::vec3& to, float duration) {
    return TransformTween(TweenKind::LocalScale, target, to, duration, "Scale");
}

Tween Scale(GameObject* target, float uniform, float duration) {
    return Scale(target, glm::vec3{uniform}, duration);
}

Tween PunchScale(GameObject* target, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity) {
    Tween t = TransformTween(TweenKind::PunchScale, target, punch, duration, "PunchScale");
    if (TweenSystem* system = TweenSystem::Owner(t.Id())) {
        TweenRecord* r = system->Find(t.Id());
        // Turns swings per second into a whole number for the full length: vibrato 10 over 0.2
        // seconds gives 2. It reads the record's duration, not the parameter, because that one has
        // already been cleared of NaN, infinite and negative values.
        const double swings = std::round(std::max(0, vibrato) * r->duration);
        // The cap is applied while the value is still a double, since converting one too large for
        // int is undefined. The lower bound keeps one swing for short tweens: vibrato 10 over 0.01
        // seconds rounds to 0 and is stored as 1.
        r->count = std::max(1, static_cast<int>(std::min(swings, 1000.0)));
        // A non-finite elasticity falls back to 1, the default in the declaration; clamp alone
        // would let NaN through.
        r->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    }
    return t;
}

Tween Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
            float to, float duration) {
    // Both functions are needed: with no start value passed in, the getter is the one source for
    // it, and the setter is the one outlet for the result. Checking before Make avoids leaving an
    // unusable record behind.
    if (!getter || !setter) {
        Log::Warning("Tweens::Float: getter and setter are both needed");
        return {};
    }
    TweenId id;
    TweenRecord* r = Make(TweenKind::Float, owner, duration, "Float", id);
    if (!r) return {};
    r->getFloat = std::move(getter);
    r->setFloat = std::move(setter);
    // Scalar tweens keep their number in the x component of the vector field.
    r->to.x = to;
    return Tween(id);
}

Tween Vector(Object* owner, std::function<glm::vec3()> getter,
             std::function<void(const glm::vec3&)> setter, const glm::vec3& to, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tweens::Vector: getter and setter are both needed");
        return {};
    }
    TweenId id;
    TweenRecord* r = Make(TweenKind::Vector3, owner, duration, "Vector", id);
    if (!r) return {};
    r->getVector = std::move(getter);
    r->setVector = std::move(setter);
    r->to = to;
    return Tween(id);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            Object* owner) {
    if (!onValue) {
        Log::Warning("Tweens::Value: no callback");
        return {};
    }
    TweenId id;
    TweenRecord* r = Make(TweenKind::Value, owner, duration, "Value", id);
    if (!r) return {};
    r->setFloat = std::move(onValue);
    // Here the start is given by the caller and stored at once, so no getter is needed, unlike
    // Float.
    r->from.x = from;
    r->to.x = to;
    return Tween(id);
}

Tween Counter(int from, int to, float duration, std::function<void(int)> onValue, Object* owner) {
    if (!onValue) {
        Log::Warning("Tweens::Counter: no callback");
        return {};
    }
    TweenId id;
    TweenRecord* r = Make(TweenKind::Counter, owner, duration, "Counter", id);
    if (!r) return {};
    r->setInt = std::move(onValue);
    // Integer endpoints have their own fields; a float cannot hold every int above 16777216
    // exactly.
    r->fromInt = from;
    r->toInt = to;
    return Tween(id);
}

Tween Delay(float seconds, std::function<void()> onDone, Object* owner) {
    TweenId id;
    TweenRecord* r = Make(TweenKind::Delay, owner, seconds, "Delay", id);
    if (!r) return {};
    // The callback is stored as the completion handler, not as a per-step setter. It is not
    // checked, so an empty function is stored as it is.
    r->onComplete = std::move(onDone);
    r->ease = Ease::Linear;
    return Tween(id);
}

Sequence CreateSequence(Object* owner) {
    TweenId id;
    // The sequence starts with duration 0, and its record needs no further fields here.
    if (!Make(TweenKind::Sequence, owner, 0.0f, "CreateSequence", id)) return {};
    return Sequence(id);
}

int KillTweensOf(const Object* target, bool complete) {
    World* world = World::CurrentOrNull();
    // Uses FindSystem and a null test instead of System(), so with no world or no tween system
    // there is nothing to kill: the result is 0, with no error logged.
    TweenSystem* system = world ? world->FindSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweensOf(target, complete) : 0;
}

void KillAll(bool complete) {
    World* world = World::CurrentOrNull();
    if (TweenSystem* system = world ? world->FindSystem<TweenSystem>() : nullptr) {
        system->KillAll(complete);
    }
}

}  // namespace engine::Tweens
