// How a tween turns a position in time into values: loops, eases, sequences' timelines.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/anim/tween_system.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// std::lerp is exact at 1, so finished tweens land on their targets to the bit.
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

// Height of the current hop, 0 at take-off and landing, 1 at the top.
float Hop(float t, int count) {
    // With count 2 and t 0.25, u is 0.5 and f 0.5, so the height is 4 * 0.5 * 0.5 = 1, the top of
    // the first hop. At t 1, u is a whole number, f is 0 and the jump lands.
    const float u = t * static_cast<float>(count);
    const float f = u - std::floor(u);
    return 4.0f * f * (1.0f - f);
}

// A decaying swing: out along the punch, back past the start by elasticity, and so on.
float Punch(float t, int swings, float elasticity) {
    // The offset is exactly 0 at both ends and beyond them, so an ease that overshoots adds
    // nothing there. With 3 swings, elasticity 0.5 and t 0.5 the sine is -1, elasticity makes it
    // -0.5 and the decay -0.25.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    if (wave < 0.0f) wave *= elasticity;
    return (1.0f - t) * wave;
}

// Moves a callback out while it runs, so the callback may replace it through its handle.
void Invoke(std::function<void()>& slot) {
    std::function<void()> running = std::move(slot);
    slot = nullptr;  // a moved-from function is not guaranteed empty
    running();
    // Put back for the next call, unless the callback has installed a replacement, which then
    // stays.
    if (!slot) slot = std::move(running);
}

}  // namespace

// Goto calls this once, when the delay is over, so a tween placed later in a sequence starts from
// where the earlier ones left the object. The transform kinds use target unchecked and therefore
// need a GameObject or Component guard.
void TweenSystem::Startup(TweenRecord& r, GameObject* target) {
    switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            r.from = target->transform().Position();
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalAxis:
        case TweenKind::LocalJump:
            r.from = target->transform().LocalPosition();
            break;
        case TweenKind::Rotation:
            r.fromRotation = target->transform().Rotation();
            break;
        case TweenKind::LocalRotation:
            r.fromRotation = target->transform().LocalRotation();
            break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
            r.from = target->transform().LocalScale();
            break;
        case TweenKind::Float:
            if (r.getFloat) r.from.x = r.getFloat();
            break;
        case TweenKind::Vector3:
            if (r.getVector) r.from = r.getVector();
            break;
        case TweenKind::Value:
        case TweenKind::Counter:
        case TweenKind::Delay:
        case TweenKind::Sequence:
            break;
    }
}

// Values are computed from the captured start rather than from the last step, so a sequence can
// move a tween to any position, also backwards. e may leave 0..1 when the ease overshoots.
void TweenSystem::Apply(TweenRecord& r, GameObject* target, float e) {
    switch (r.kind) {
        case TweenKind::Position:
            target->transform().SetPosition(Mix(r.from, r.to, e));
            break;
        case TweenKind::LocalPosition:
            target->transform().SetLocalPosition(Mix(r.from, r.to, e));
            break;
        case TweenKind::LocalAxis: {
            // Only the one axis: other tweens may be moving the others.
            glm::vec3 p = target->transform().LocalPosition();
            p[r.axis] = std::lerp(r.from[r.axis], r.to[r.axis], e);
            target->transform().SetLocalPosition(p);
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            glm::vec3 p = Mix(r.from, r.to, e);
            p.y += r.power * Hop(e, r.count);
            if (r.kind == TweenKind::Jump) {
                target->transform().SetPosition(p);
            } else {
                target->transform().SetLocalPosition(p);
            }
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const glm::quat q = e == 1.0f
                                    ? r.toRotation
                                    : glm::normalize(glm::slerp(r.fromRotation, r.toRotation, e));
            if (r.kind == TweenKind::Rotation) {
                target->transform().SetRotation(q);
            } else {
                target->transform().SetLocalRotation(q);
            }
            break;
        }
        case TweenKind::LocalScale:
            target->transform().SetLocalScale(Mix(r.from, r.to, e));
            break;
        case TweenKind::PunchScale:
            // r.to is an offset here, not a destination: Punch is 0 at both ends, so the scale
            // returns to r.from.
            target->transform().SetLocalScale(r.from + r.to * Punch(e, r.count, r.elasticity));
            break;
        case TweenKind::Float:
        case TweenKind::Value:
            if (r.setFloat) r.setFloat(std::lerp(r.from.x, r.to.x, e));
            break;
        case TweenKind::Vector3:
            if (r.setVector) r.setVector(Mix(r.from, r.to, e));
            break;
        case TweenKind::Counter: {
            const double span = static_cast<double>(r.toInt) - r.fromInt;
            const int value =
                e == 1.0f ? r.toInt : r.fromInt + static_cast<int>(std::lround(span * e));
            if (r.setInt) r.setInt(value);
            break;
        }
        case TweenKind::Delay:
        case TweenKind::Sequence:
            break;
    }
}

// Moves a tween to a position in seconds, delay included: captures start values if needed, finds
// loop and progress, eases, applies, then runs callbacks. User code may kill the tween at several
// points, hence the repeated killed tests. The reference stays usable because callers hold m_busy
// above 0, which puts off frees.
TweenSystem::Status TweenSystem::Goto(std::uint32_t slot, double position, bool finishing) {
    TweenRecord& r = m_slots[slot];
    if (r.killed || !GuardAlive(r)) return Status::Dropped;
    GameObject* target =
        r.guardKind == detail::GuardKind::GameObject || r.guardKind == detail::GuardKind::Component
            ? r.target.Get()
            : nullptr;
    // Stored before the delay test, because Step adds the frame time to it and the delay would
    // otherwise never run out.
    r.position = position;
    if (!r.started) {
        if (position < r.delay && !finishing) return Status::Running;
        r.started = true;
        Startup(r, target);
    }

    const bool forever = r.loops < 0;
    const bool atEnd =
        finishing || r.duration <= 0.0 || (!forever && position >= detail::TotalLength(r));
    // With delay 1, duration 2 and 3 loops, position 6 gives local 5, cycles 2.5, loop 2 and t
    // 0.5. At position 7 cycles is 3, but atEnd pins loop to 2 and t to 1 instead of opening a
    // fourth loop at 0.
    const double local = std::max(0.0, position - r.delay);
    std::int64_t loop = 0;
    double t = 1.0;
    if (r.duration > 0.0) {
        const double cycles = local / r.duration;
        loop = static_cast<std::int64_t>(std::floor(cycles));
        if (atEnd) {
            if (!forever) loop = r.loops - 1;
        } else {
            t = cycles - static_cast<double>(loop);
        }
    }  // a tween without duration plays once, whatever its loops
    // Odd loops run backwards, so a yoyo of 2 loops ends in loop 1 with t 0, at its start values.
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 != 0;
    if (backwards) t = 1.0 - t;
    const auto tf = static_cast<float>(t);
    float eased = r.customEase ? r.customEase(tf) : EvaluateEase(r.ease, tf);
    if (!std::isfinite(eased)) eased = tf;
    if (r.killed) return Status::Dropped;

    if (r.kind == TweenKind::Sequence) {
        // Clamped because the timeline has nothing before 0 or after its duration, whatever the
        // ease returns.
        const double line = std::clamp(static_cast<double>(eased), 0.0, 1.0) * r.duration;
        if (loop != r.pass) {
            // Finish the pass in progress, then set up the new one.
            const bool wasForward = r.loopType == LoopType::Restart || r.pass % 2 == 0;
            // With duration 1 and a linear ease, a step from 0.9 to 1.1 first plays up to 1.0, so
            // late callbacks and final values are not skipped. A restart then rewinds to 0, and
            // the last move below plays up to 0.1.
            if (MoveTimeline(slot, r.timeline, wasForward ? r.duration : 0.0, wasForward) !=
                Status::Running) {
                return Status::Dropped;
            }
            if (!backwards) {
                if (r.loopType == LoopType::Restart &&
                    MoveTimeline(slot, r.timeline, 0.0, false) != Status::Running) {
                    return Status::Dropped;
                }
                r.timeline = -1.0;  // callbacks at time 0 fire again
            }
            r.pass = loop;
        }
        if (MoveTimeline(slot, r.timeline, line, true) != Status::Running) return Status::Dropped;
    } else {
        Apply(r, target, eased);
        if (r.killed) return Status::Dropped;
    }

    // Complete sets completing on the outermost tween alone, so children of a completed sequence
    // still report their updates.
    if (r.onUpdate && !r.completing) {
        Invoke(r.onUpdate);
        if (r.killed) return Status::Dropped;
    }
    if (!atEnd) {
        r.complete = false;  // rewound by its sequence
        return Status::Running;
    }
    if (!r.complete) {
        // Set before the callback, so a completing kill from inside it returns early in Complete
        // and does not run it twice.
        r.complete = true;
        if (r.onComplete) Invoke(r.onComplete);
    }
    return Status::Finished;
}

TweenSystem::Status TweenSystem::MoveTimeline(std::uint32_t slot, double from, double to,
                                              bool callbacks) {
    TweenRecord& r = m_slots[slot];
    // The item list cannot change here: a started sequence refuses edits.
    const auto& items = r.items;
    if (to >= from) {
        for (const auto& item : items) {
            if (item.time > to) break;
            if (item.slot == kNoSlot) {
                // The range excludes from and includes to: a callback at 1.0 fires in the step 0.9
                // to 1.0 and not again in 1.0 to 1.1.
                if (callbacks && item.time > from && item.callback) {
                    item.callback();
                    if (r.killed) return Status::Dropped;
                }
                continue;
            }
            const TweenRecord& child = m_slots[item.slot];
            const double target = std::min(to - item.time, detail::TotalLength(child));
            // A finished child is not applied again, so it cannot overwrite a later tween of the
            // same property. An unstarted child at position 0 without delay must still go through
            // Goto to capture its start values.
            if (target == child.position && (child.started || target < child.delay)) continue;
            if (Goto(item.slot, target, false) == Status::Dropped || r.killed) {
                return Status::Dropped;
            }
        }
    } else {
        // Latest first: where two children move the same property, the earlier one is applied last
        // and its start value remains.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->slot == kNoSlot) continue;
            const TweenRecord& child = m_slots[it->slot];
            if (!child.started) continue;
            const double target = std::clamp(to - it->time, 0.0, detail::TotalLength(child));
            if (target == child.position) continue;
            if (Goto(it->slot, target, false) == Status::Dropped || r.killed) {
                return Status::Dropped;
            }
        }
    }
    r.timeline = to;
    return Status::Running;
}

}  // namespace engine
