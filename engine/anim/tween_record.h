#pragma once
// The tween system's bookkeeping of one tween (internal to engine/anim).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
// Sequence entries every tween slot has room for from the start.
inline constexpr std::size_t kSequenceRoom = 4;

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    LocalAxis,
    Jump,
    LocalJump,
    Rotation,
    LocalRotation,
    LocalScale,
    PunchScale,
    Float,    // getter/setter pair
    Vector3,  // getter/setter pair
    Value,    // fixed from/to, setter only
    Counter,  // whole numbers, setter only
    Delay,
    Sequence,
};

// What the tween's life is bound to.
enum class GuardKind : std::uint8_t { None, Object, GameObject, Component };

struct SequenceItem {
    double time = 0.0;
    std::uint32_t slot = kNoSlot;  // child tween, or kNoSlot for a callback
    std::function<void()> callback;
};

struct TweenRecord {
    std::uint32_t generation = 1;
    bool live = false;
    bool killed = false;  // freed at the end of the current step
    bool paused = false;
    bool started = false;  // start values captured
    bool complete = false;
    bool completing = false;
    bool unscaled = false;
    bool createdInStep = false;  // first stepped next frame
    TweenKind kind = TweenKind::Delay;
    GuardKind guardKind = GuardKind::None;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // < 0: forever
    std::uint32_t parent = kNoSlot;

    ObjectId guard;
    Handle<GameObject> target;

    double duration = 0.0;
    double delay = 0.0;
    double position = 0.0;  // seconds since the tween began, delay included

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int fromInt = 0;
    int toInt = 0;
    int axis = 0;
    int count = 1;  // jumps, punch swings
    float power = 0.0f;
    float elasticity = 1.0f;

    std::function<float(float)> customEase;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec3()> getVector;
    std::function<void(const glm::vec3&)> setVector;
    std::function<void(int)> setInt;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Sequences only.
    std::vector<SequenceItem> items;
    double lastInsertTime = 0.0;
    double timeline = -1.0;  // last timeline position applied; -1 before the first
    std::int64_t pass = 0;   // loop whose timeline was last applied
};

// Delay plus every loop; infinity when it loops forever.
inline double TotalLength(const TweenRecord& r) {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + r.duration * r.loops;
}

}  // namespace engine::detail
