#pragma once
// Steps every tween of a world once per frame, after Update (scaled or unscaled frame time per
// tween). Reached through World::Current().System<TweenSystem>(); game code normally goes
// through the Tweens factory (tweens.h) and Tween handles.
//
// Targets are held by id: a tween whose target (or owning component) is destroyed, or has been
// asked to be destroyed, is dropped quietly the next time it would step; its callbacks do not
// run. An inactive target keeps its tweens running, as deactivation is often part of the
// animation; KillTweensOf stops them explicitly.
//
// Records live in a pooled table with a free list. Creating a tween may allocate (callbacks);
// stepping does not. Tweens created or killed during the step (from callbacks) take effect at
// the end of it: new ones first step in the next frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/anim/tween_record.h"
#include "engine/core/world.h"

namespace engine {

class TweenSystem : public FrameSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void AfterUpdate() override;
    // One step with explicit frame times; AfterUpdate passes Time's.
    void Step(float scaledSeconds, float unscaledSeconds);

    // Kills every tween animating target (a game object, or the component that owns a float
    // tween), including sequences that animate it. Returns how many were killed.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Active top-level tweens and sequences.
    std::size_t ActiveCount() const;

    // The system that made id, if it belongs to the current world.
    static TweenSystem* Owner(TweenId id);

    // Used by the factory and the handles.
    TweenId Create(detail::TweenKind kind, Object* guard);
    detail::TweenRecord* Find(TweenId id);
    TweenId IdOf(std::uint32_t slot) const;
    void Kill(TweenId id, bool complete);
    bool AddToSequence(TweenId sequence, TweenId child, double time, bool atLastInsert);
    bool AddCallback(TweenId sequence, std::function<void()> callback, double time);
    bool AddInterval(TweenId sequence, double seconds);
    // The outermost sequence holding the tween (the tween itself when not nested).
    std::uint32_t RootOf(std::uint32_t slot) const;

  private:
    enum class Status { Running, Finished, Dropped };

    Status Goto(std::uint32_t slot, double position, bool finishing);
    Status MoveTimeline(std::uint32_t slot, double from, double to, bool callbacks);
    void Startup(detail::TweenRecord& r, GameObject* target);
    void Apply(detail::TweenRecord& r, GameObject* target, float eased);
    bool GuardAlive(const detail::TweenRecord& r) const;
    bool Animates(std::uint32_t slot, ObjectId id) const;
    void Complete(std::uint32_t slot);
    void MarkKilled(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void Sweep();
    bool SequenceEditable(TweenId sequence, detail::TweenRecord*& out);

    std::uint32_t m_serial;
    static constexpr std::uint32_t kPreparedSlots = 128;
    std::deque<detail::TweenRecord> m_slots;  // a deque keeps references valid while it grows
    std::vector<std::uint32_t> m_free;
    int m_busy = 0;  // > 0 while tweens are being moved: frees wait until it ends
    bool m_needsSweep = false;
    std::uint32_t m_liveCount = 0;  // slots in use, killed ones included until they are freed
};

}  // namespace engine
