/*
 * Implements the chainable handles for tweens and sequences. A handle reaches its tween through an
 * id, which is looked up anew on every call in the TweenSystem that owns it, so a call on a tween
 * that is gone does nothing or reads as false or 0, and setters still return the handle for
 * further chaining. Settings go to the tween's own record, while pausing and playing go to its
 * outermost sequence. Sequence methods work out a start position and leave the insertion to the
 * system.
 */
#include "engine/anim/tween.h"

#include <cmath>
#include <utility>

#include "engine/anim/tween_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The tween behind id, if it is still there; with it, the system that owns it.
detail::TweenRecord* Resolve(TweenId id, TweenSystem** system = nullptr) {
    TweenSystem* owner = TweenSystem::Owner(id);
    if (system) *system = owner;
    return owner ? owner->Find(id) : nullptr;
}

// Play controls act on the outermost sequence, which is what actually steps.
detail::TweenRecord* ResolveRoot(TweenId id) {
    TweenSystem* system = nullptr;
    // RootOf takes only a slot, so the whole id is first checked to still name a tween.
    if (!Resolve(id, &system)) return nullptr;
    return system->Find(system->IdOf(system->RootOf(id.slot)));
}

// Negative, infinite and NaN inputs all become 0, so the delays and sequence positions passed
// through here are finite and not negative.
double Seconds(float s) {
    return std::isfinite(s) && s > 0.0f ? s : 0.0;
}

}  // namespace

template <class Self>
bool BasicTween<Self>::IsActive() const {
    return Resolve(m_id) != nullptr;
}

template <class Self>
bool BasicTween<Self>::IsPlaying() const {
    const detail::TweenRecord* root = ResolveRoot(m_id);
    return root && !root->paused;
}

// Unlike Pause and Play, this passes the tween's own id, not that of its outermost sequence.
template <class Self>
void BasicTween<Self>::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) system->Kill(m_id, complete);
}

// Pausing a tween inside a sequence therefore pauses the whole sequence, and IsPlaying on any of
// its members reads that same flag.
template <class Self>
Self& BasicTween<Self>::Pause() {
    if (auto* root = ResolveRoot(m_id)) root->paused = true;
    return self();
}

template <class Self>
Self& BasicTween<Self>::Play() {
    if (auto* root = ResolveRoot(m_id)) root->paused = false;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
    if (auto* r = Resolve(m_id)) {
        r->ease = ease;
        // Drops a curve or function set earlier, so that the named ease is the only one left on
        // the record.
        r->customEase = nullptr;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetEase(AnimationCurve curve) {
    if (auto* r = Resolve(m_id)) {
        // The curve is moved into the function, so the record owns it and the caller need not keep
        // it alive. An empty curve gives 0 for every t.
        r->customEase = [curve = std::move(curve)](float t) { return curve.Evaluate(t); };
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetEase(std::function<float(float)> ease) {
    if (auto* r = Resolve(m_id)) r->customEase = std::move(ease);
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    if (auto* r = Resolve(m_id)) {
        // A delay is accepted only while the tween stands alone and has not moved; otherwise the
        // call is logged and the old delay stays.
        if (r->started || r->position > 0.0 || r->parent != detail::kNoSlot) {
            Log::Warning("Tween: SetDelay after the start or inside a sequence is ignored");
        } else {
            r->delay = Seconds(seconds);
        }
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    if (auto* r = Resolve(m_id)) {
        if (r->parent != detail::kNoSlot) {
            Log::Warning("Tween: SetLoops inside a sequence is ignored");
        } else {
            // 0 becomes 1, any negative count becomes -1, and positive counts stay as they are: -5
            // is stored as -1, 3 as 3.
            r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            r->loopType = type;
        }
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetUpdate(bool unscaledTime) {
    if (auto* r = Resolve(m_id)) r->unscaled = unscaledTime;
    return self();
}

// Each tween holds one such callback; a second call replaces the first.
template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> callback) {
    if (auto* r = Resolve(m_id)) r->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> callback) {
    if (auto* r = Resolve(m_id)) r->onUpdate = std::move(callback);
    return self();
}

template <class Self>
float BasicTween<Self>::Duration() const {
    const auto* r = Resolve(m_id);
    return r ? static_cast<float>(r->duration) : 0.0f;
}

// The member templates are defined in this file, so other files can link only against the
// instantiations listed here. They must follow the definitions, and a further handle type would
// need its own line.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

// The sequence's present duration is the start position: at 1.5 s long, it gets the new tween at
// 1.5.
Sequence& Sequence::Append(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) {
        if (const auto* r = system->Find(m_id)) {
            system->AddToSequence(m_id, tween.Id(), r->duration, false);
        }
    }
    return *this;
}

// Passes true in place of a worked-out time; the 0.0 is not a position taken from the sequence.
Sequence& Sequence::Join(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) {
        system->AddToSequence(m_id, tween.Id(), 0.0, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) {
        system->AddToSequence(m_id, tween.Id(), Seconds(time), false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) system->AddInterval(m_id, Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) {
        // -1.0 marks a callback without an explicit time. InsertCallback cannot pass it by
        // accident, because Seconds never returns a negative number.
        system->AddCallback(m_id, std::move(callback), -1.0);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (TweenSystem* system = TweenSystem::Owner(m_id)) {
        system->AddCallback(m_id, std::move(callback), Seconds(time));
    }
    return *this;
}

}  // namespace engine
