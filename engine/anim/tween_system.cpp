/*
 * Keeps every tween of a world in a slot table and steps, kills and recycles the records. Create
 * hands out a TweenId of slot, generation and serial; Owner and Find turn it back into a system
 * and a record. Step advances the records that have no parent, and children of a sequence are left
 * to their root. A kill only flags records, and Sweep frees them once m_busy, the count of nested
 * steps, completions and sweeps, is back to 0, so user callbacks may kill or create tweens at any
 * point.
 */
#include "engine/anim/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

std::uint32_t NextSerial() {
    static std::uint32_t serial = 0;
    // Serial 0 is skipped even on wrap-around: the destructor uses it to mean that no handle
    // matches.
    if (++serial == 0) serial = 1;
    return serial;
}

// Items stay ordered by time (equal times in the order added), so playing needs no sorting.
void Insert(std::vector<detail::SequenceItem>& items, detail::SequenceItem item) {
    // upper_bound lands after equal times: adding 1.0 to items at 0, 1, 1, 2 puts it at index 3,
    // behind both existing ones.
    const auto at = std::upper_bound(
        items.begin(), items.end(), item.time,
        [](double t, const detail::SequenceItem& other) { return t < other.time; });
    items.insert(at, std::move(item));
}

}  // namespace

TweenSystem::TweenSystem() : m_serial(NextSerial()) {
    // Slots for a busy scene made now: a run with more tweens at once than ever before then
    // still allocates nothing.
    m_free.reserve(2 * kPreparedSlots);
    for (std::uint32_t i = 0; i < kPreparedSlots; ++i) {
        m_slots.emplace_back();
        m_slots.back().items.reserve(detail::kSequenceRoom);
    }
    // Pushed in reverse so that slot 0 is taken first. Low slots fill first, which lets Step stop
    // its scan early.
    for (std::uint32_t i = kPreparedSlots; i-- > 0;) m_free.push_back(i);
}

TweenSystem::~TweenSystem() {
    // Handles into this table must not resolve while its records are being torn down.
    m_serial = 0;
}

void TweenSystem::AfterUpdate() {
    Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSystem::Step(float scaledSeconds, float unscaledSeconds) {
    if (m_busy > 0) {
        Log::Warning("TweenSystem::Step called from a tween callback; ignored");
        return;
    }
    ++m_busy;
    const auto count = static_cast<std::uint32_t>(m_slots.size());
    // Most slots are free: once every record live before the step has been met, the rest of
    // the table holds only free slots and records made during this step, which wait.
    const std::uint32_t live = m_liveCount;
    std::uint32_t met = 0;
    for (std::uint32_t i = 0; i < count && met < live; ++i) {
        TweenRecord& r = m_slots[i];
        if (!r.live || r.createdInStep) continue;
        // Killed records and sequence children count as met too, because m_liveCount falls only in
        // Free. Counting after the next check would leave met short of live and scan the whole
        // table.
        ++met;
        if (r.killed || r.parent != kNoSlot) continue;
        if (r.paused) {
            // A paused tween never reaches Goto, so its guard is checked here; otherwise it would
            // outlive its object for as long as it stays paused.
            if (!GuardAlive(r)) MarkKilled(i);
            continue;
        }
        const double dt = r.unscaled ? unscaledSeconds : scaledSeconds;
        if (Goto(i, r.position + dt, false) != Status::Running) MarkKilled(i);
    }
    --m_busy;
    if (m_needsSweep) Sweep();
}

// Takes a free slot or grows the table. The guard, which may be null, decides whose destruction
// ends the tween.
TweenId TweenSystem::Create(TweenKind kind, Object* guard) {
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
        // Room for a short sequence in every slot: a slot becoming a sequence later, mid-run,
        // then allocates nothing.
        m_slots.back().items.reserve(detail::kSequenceRoom);
        // Freeing during a step then never allocates.
        if (m_free.capacity() < m_slots.size()) m_free.reserve(2 * m_slots.size());
    }
    TweenRecord& r = m_slots[slot];
    r.live = true;
    ++m_liveCount;
    r.kind = kind;
    if (kind == TweenKind::Sequence || kind == TweenKind::PunchScale) r.ease = Ease::Linear;
    if (m_busy > 0) {
        // The flag keeps the new record out of the running step. Only Sweep clears it, so a sweep
        // is requested even if nothing gets killed.
        r.createdInStep = true;
        m_needsSweep = true;
    }
    if (guard) {
        r.guard = guard->Id();
        if (auto* go = dynamic_cast<GameObject*>(guard)) {
            r.guardKind = detail::GuardKind::GameObject;
            r.target = go;
        } else if (auto* c = dynamic_cast<Component*>(guard)) {
            r.guardKind = detail::GuardKind::Component;
            // Storing the owner as target lets KillTweensOf find this tween by its game object as
            // well as by the component.
            r.target = &c->gameObject();
        } else {
            r.guardKind = detail::GuardKind::Object;
        }
    }
    return IdOf(slot);
}

TweenId TweenSystem::IdOf(std::uint32_t slot) const {
    return {slot, m_slots[slot].generation, m_serial};
}

// Null for a default handle, when no world is current, or when the current world's system has
// another serial. The slot itself is checked later, by Find.
TweenSystem* TweenSystem::Owner(TweenId id) {
    if (id.generation == 0) return nullptr;
    World* world = World::CurrentOrNull();
    TweenSystem* system = world ? world->FindSystem<TweenSystem>() : nullptr;
    return system && system->m_serial == id.system ? system : nullptr;
}

// A killed record counts as gone at once, though its slot stays occupied until Sweep.
TweenRecord* TweenSystem::Find(TweenId id) {
    if (id.system != m_serial || id.slot >= m_slots.size()) return nullptr;
    TweenRecord& r = m_slots[id.slot];
    if (!r.live || r.killed || r.generation != id.generation) return nullptr;
    return &r;
}

std::uint32_t TweenSystem::RootOf(std::uint32_t slot) const {
    while (m_slots[slot].parent != kNoSlot) slot = m_slots[slot].parent;
    return slot;
}

// An object can still resolve after being marked destroyed, so IsDestroyed is asked too; a
// component also dies with its game object. The static casts rely on Create having picked
// guardKind by dynamic_cast.
bool TweenSystem::GuardAlive(const TweenRecord& r) const {
    Object* o = r.guardKind == detail::GuardKind::None ? nullptr : ObjectRegistry::Resolve(r.guard);
    switch (r.guardKind) {
        case detail::GuardKind::None:
            return true;
        case detail::GuardKind::Object:
            return o != nullptr;
        case detail::GuardKind::GameObject:
            return o && !static_cast<GameObject*>(o)->IsDestroyed();
        case detail::GuardKind::Component: {
            auto* c = static_cast<Component*>(o);
            return c && !c->IsDestroyed() && !c->gameObject().IsDestroyed();
        }
    }
    return false;
}

void TweenSystem::Kill(TweenId id, bool complete) {
    if (!Find(id)) return;
    const std::uint32_t root = RootOf(id.slot);
    // Must precede MarkKilled, since Complete returns early on a killed record.
    if (complete) Complete(root);
    MarkKilled(root);
    if (m_busy == 0) Sweep();
}

void TweenSystem::Complete(std::uint32_t slot) {
    TweenRecord& r = m_slots[slot];
    if (r.killed || r.completing || r.complete) return;
    // Stops a callback that completes the same tween again from recursing.
    r.completing = true;
    ++m_busy;
    // Looping forever has no end: finish the loop in progress.
    const double end = r.loops < 0 ? std::max(r.position, r.delay) : detail::TotalLength(r);
    // With delay 0.5, duration 1 and 3 loops, end is 3.5. An endless tween still in its delay is
    // moved to the end of that delay.
    Goto(slot, end, true);
    --m_busy;
}

// Flags the record and, recursively, everything nested in it. Items and callbacks stay intact
// until Sweep, as one of them may be running now.
void TweenSystem::MarkKilled(std::uint32_t slot) {
    TweenRecord& r = m_slots[slot];
    r.killed = true;
    m_needsSweep = true;
    for (const auto& item : r.items) {
        if (item.slot != kNoSlot) MarkKilled(item.slot);
    }
}

void TweenSystem::Free(std::uint32_t slot) {
    TweenRecord& r = m_slots[slot];
    // A new generation makes old handles to this slot fail in Find. It is worked out before the
    // reset below, which would put it back to 1, and skips 0, the value that names no tween.
    std::uint32_t generation = r.generation + 1;
    if (generation == 0) generation = 1;
    // The slot's sequence list keeps its room: a sequence made again later allocates nothing.
    std::vector<detail::SequenceItem> items = std::move(r.items);
    items.clear();
    r = TweenRecord{};
    r.items = std::move(items);
    r.generation = generation;
    m_free.push_back(slot);
    --m_liveCount;
}

void TweenSystem::Sweep() {
    // Destroying callbacks may run user destructors that kill more tweens: defer those too.
    ++m_busy;
    while (m_needsSweep) {
        // Cleared before the pass, so a kill made by a destructor, perhaps in a slot already
        // passed, brings another pass.
        m_needsSweep = false;
        for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
            TweenRecord& r = m_slots[i];
            r.createdInStep = false;
            if (r.live && r.killed) Free(i);
        }
    }
    --m_busy;
}

// One matching child is enough, so a sequence is killed whole even if its other tweens move other
// objects.
bool TweenSystem::Animates(std::uint32_t slot, ObjectId id) const {
    const TweenRecord& r = m_slots[slot];
    if (r.guard == id || r.target.Id() == id) return true;
    for (const auto& item : r.items) {
        if (item.slot != kNoSlot && Animates(item.slot, id)) return true;
    }
    return false;
}

// Returns the number of root tweens killed; a sequence counts once, whatever it holds. Raising
// m_busy holds back freeing until the loop is over.
int TweenSystem::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    int killed = 0;
    ++m_busy;
    const auto count = static_cast<std::uint32_t>(m_slots.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const TweenRecord& r = m_slots[i];
        if (!r.live || r.killed || r.parent != kNoSlot || !Animates(i, id)) continue;
        if (complete) Complete(i);
        MarkKilled(i);
        ++killed;
    }
    --m_busy;
    if (m_busy == 0) Sweep();
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    ++m_busy;
    const auto count = static_cast<std::uint32_t>(m_slots.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const TweenRecord& r = m_slots[i];
        // Children are skipped because MarkKilled reaches them through their root.
        if (!r.live || r.killed || r.parent != kNoSlot) continue;
        if (complete) Complete(i);
        MarkKilled(i);
    }
    --m_busy;
    if (m_busy == 0) Sweep();
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& r : m_slots) n += r.live && !r.killed && r.parent == kNoSlot ? 1 : 0;
    return n;
}

bool TweenSystem::SequenceEditable(TweenId sequence, TweenRecord*& out) {
    out = Find(sequence);
    if (!out || out->kind != TweenKind::Sequence) {
        if (out) Log::Warning("Tween: sequence call on a tween that is not a sequence; ignored");
        return false;
    }
    // position includes the delay, so a sequence still waiting out its delay is refused as well.
    if (out->started || out->position > 0.0 || out->parent != kNoSlot) {
        Log::Warning("Sequence: cannot change a sequence that has started or is nested; ignored");
        return false;
    }
    return true;
}

bool TweenSystem::AddToSequence(TweenId sequence, TweenId child, double time, bool atLastInsert) {
    TweenRecord* seq = nullptr;
    if (!SequenceEditable(sequence, seq)) return false;
    TweenRecord* c = Find(child);
    if (!c) {
        Log::Warning("Sequence: the tween to add is not active; ignored");
        return false;
    }
    // Both tweens must be distinct and without a parent, so no cycle can form; RootOf and the
    // recursive walks depend on that to end.
    if (child.slot == sequence.slot || c->parent != kNoSlot || c->started || c->position > 0.0) {
        Log::Warning("Sequence: a tween can join one sequence, before it starts; ignored");
        return false;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a tween looping forever plays once inside a sequence");
        // An endless child would give the sequence an infinite duration.
        c->loops = 1;
    }
    if (atLastInsert) time = seq->lastInsertTime;
    time = std::max(0.0, time);
    c->parent = sequence.slot;
    // Step passes over children, so a pause now belongs to the root sequence.
    c->paused = false;
    Insert(seq->items, {time, child.slot, {}});
    seq->lastInsertTime = time;
    // A child at 3.0 with delay 0.5 and two loops of 1.0 ends at 5.5; the sequence grows to that
    // unless it is already longer.
    seq->duration = std::max(seq->duration, time + detail::TotalLength(*c));
    return true;
}

bool TweenSystem::AddCallback(TweenId sequence, std::function<void()> callback, double time) {
    TweenRecord* seq = nullptr;
    if (!SequenceEditable(sequence, seq)) return false;
    // Any negative time means the current end. Unlike AddToSequence, this leaves lastInsertTime
    // alone, so a later join still lines up with the last tween.
    if (time < 0.0) time = seq->duration;  // append
    Insert(seq->items, {time, kNoSlot, std::move(callback)});
    seq->duration = std::max(seq->duration, time);
    return true;
}

bool TweenSystem::AddInterval(TweenId sequence, double seconds) {
    TweenRecord* seq = nullptr;
    if (!SequenceEditable(sequence, seq)) return false;
    // Only the end moves, with no item stored; negative seconds count as 0.
    seq->duration += std::max(0.0, seconds);
    return true;
}

}  // namespace engine
