#pragma once
// Handles to running tweens. A handle is an id into the world's tween table, checked by
// generation, so keeping one after its tween finished (or its world went away) is harmless:
// every call on it does nothing and IsActive() is false.
//
//   Tween t = Tweens::Move(go, {0, 2, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   t.Kill();      // stop where it is
//   t.Kill(true);  // snap to the end, run OnComplete
//
// Inside a sequence a tween is driven by the sequence: Kill, Pause and Play on it act on the
// outermost sequence, and its own time settings (SetUpdate) are the sequence's.
#include <cstdint>
#include <functional>

#include "engine/anim/animation_curve.h"
#include "engine/anim/ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start values
    Yoyo,     // every second loop plays backwards
};

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a tween
    std::uint32_t system = 0;      // which world's tween system made it
};

template <class Self>
class BasicTween {
  public:
    // True until the tween has finished or been killed.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    void Kill(bool complete = false);
    Self& Pause();
    Self& Play();

    // Default ease: OutQuad (Linear for punches and sequences).
    Self& SetEase(Ease ease);
    Self& SetEase(AnimationCurve curve);
    Self& SetEase(std::function<float(float)> ease);
    Self& SetDelay(float seconds);
    // loops < 0 repeats forever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: steps with the unscaled frame time, so slow motion does not slow it.
    Self& SetUpdate(bool unscaledTime);
    Self& OnComplete(std::function<void()> callback);
    // After every step that moved the tween (its value has been applied).
    Self& OnUpdate(std::function<void()> callback);

    // Length of one loop in seconds, without the delay; 0 when not active.
    float Duration() const;
    TweenId Id() const { return m_id; }

  protected:
    BasicTween() = default;
    explicit BasicTween(TweenId id) : m_id(id) {}

    TweenId m_id;

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public BasicTween<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : BasicTween(id) {}
};

// A timeline of tweens and callbacks. Tweens put into a sequence are owned by it (killed with
// it) and must not have started yet; a sequence can be changed only until it starts playing.
// Callbacks fire when the timeline passes their time moving forward.
class Sequence : public BasicTween<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : BasicTween(id) {}
    operator Tween() const { return Tween(m_id); }

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start time of the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
};

extern template class BasicTween<Tween>;
extern template class BasicTween<Sequence>;

}  // namespace engine
