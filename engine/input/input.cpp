/*
 * Turns raw input events into per-frame state. The Inject functions only queue events and text on
 * the current world's system. BeforeUpdate clears the last frame's one-frame flags, publishes the
 * queued text and replays the queue in order, and the static getters read the result. An Apply
 * function returns false when its event would hide a change already made this frame. Such an event
 * stays queued with the later ones of its source, so a burst is spread over several frames.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kPointerFinger = 0;

// Slots in these phases are dropped by the next BeginFrame.
bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Makes no range check: a negative value would wrap to a huge index, so call ValidKey first.
std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

// Key::Count is also the size of m_keys, so a key that passes is a valid index into it.
bool ValidKey(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < static_cast<int>(Key::Count);
}

}  // namespace

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "Canceled";
}

// Reads never create the system: a component could read input from inside another system's
// step, where adding a system would disturb the world's iteration.
const Input* Input::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<Input>() : nullptr;
}

int Input::TouchCount() {
    const Input* in = Find();
    return in ? in->m_touchCount : 0;
}

Touch Input::GetTouch(int index) {
    const Input* in = Find();
    // Indices are positions in a packed array and can shift when an earlier touch is dropped. Code
    // that follows one finger across frames should compare fingerId.
    if (!in || index < 0 || index >= in->m_touchCount) {
        Log::Warning("Input: touch index " + std::to_string(index) + " is out of range");
        return Touch{};
    }
    return in->m_touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
    const Input* in = Find();
    // Held is already true in the frame of the press and already false in the frame of the
    // release.
    return in && button == 0 && in->m_pointerHeld;
}

bool Input::GetMouseButtonDown(int button) {
    const Input* in = Find();
    return in && button == 0 && in->m_pointerDown;
}

bool Input::GetMouseButtonUp(int button) {
    const Input* in = Find();
    return in && button == 0 && in->m_pointerUp;
}

glm::vec2 Input::MousePosition() {
    const Input* in = Find();
    // The last accepted position stays readable after the button or finger is released.
    return in ? in->m_pointerPosition : glm::vec2{0.0f};
}

bool Input::GetKey(Key key) {
    const Input* in = Find();
    return in && ValidKey(key) && in->m_keys[KeyIndex(key)].held;
}

bool Input::GetKeyDown(Key key) {
    const Input* in = Find();
    return in && ValidKey(key) && in->m_keys[KeyIndex(key)].down;
}

bool Input::GetKeyUp(Key key) {
    const Input* in = Find();
    return in && ValidKey(key) && in->m_keys[KeyIndex(key)].up;
}

std::string_view Input::FrameText() {
    const Input* in = Find();
    // The view points into m_frameText, is not null-terminated and changes with the next
    // TakePendingText, so copy whatever must be kept.
    return in ? std::string_view(in->m_frameText.data(), in->m_frameTextSize) : std::string_view{};
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 screenPos) {
    Event e;
    e.kind = Event::Kind::Touch;
    e.finger = fingerId;
    e.phase = phase;
    e.position = screenPos;
    if (World* world = World::CurrentOrNull()) {
        world->System<Input>().Enqueue(e);
    } else {
        Log::Warning("Input: touch injected with no world; dropped");
    }
}

void Input::InjectPointer(PointerAction action, glm::vec2 screenPos) {
    Event e;
    e.kind = Event::Kind::Pointer;
    e.action = action;
    e.position = screenPos;
    if (World* world = World::CurrentOrNull()) {
        world->System<Input>().Enqueue(e);
    } else {
        Log::Warning("Input: pointer event injected with no world; dropped");
    }
}

void Input::InjectKey(Key key, bool down) {
    // Checked before queuing because ApplyKey indexes m_keys without a test of its own.
    if (!ValidKey(key)) {
        Log::Warning("Input: unknown key injected; dropped");
        return;
    }
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    if (World* world = World::CurrentOrNull()) {
        world->System<Input>().Enqueue(e);
    } else {
        Log::Warning("Input: key injected with no world; dropped");
    }
}

void Input::InjectText(std::string_view utf8) {
    if (utf8.empty()) return;
    // A chunk above this limit would not fit even an empty buffer.
    if (utf8.size() > kMaxFrameText) {
        Log::Warning("Input: " + std::to_string(utf8.size()) +
                     " bytes of text in one piece; dropped");
        return;
    }
    if (World* world = World::CurrentOrNull()) {
        world->System<Input>().EnqueueText(utf8);
    } else {
        Log::Warning("Input: text injected with no world; dropped");
    }
}

// Appends a chunk entirely or not at all. With 200 bytes pending, 56 more fill the 256-byte buffer
// exactly, while 57 are refused.
void Input::EnqueueText(std::string_view utf8) {
    // Whole chunks only, so a character is never split between frames.
    if (m_pendingTextSize + utf8.size() > m_pendingText.size()) {
        Log::Warning("Input: typed text came faster than the frames took it; dropped");
        return;
    }
    std::copy(utf8.begin(), utf8.end(),
              m_pendingText.begin() + static_cast<std::ptrdiff_t>(m_pendingTextSize));
    m_pendingTextSize += utf8.size();
}

// Replaces the previous frame's text, so a frame with nothing pending reads as empty. Both buffers
// have the same size, so the copy always fits.
void Input::TakePendingText() {
    std::copy_n(m_pendingText.begin(), m_pendingTextSize, m_frameText.begin());
    m_frameTextSize = m_pendingTextSize;
    m_pendingTextSize = 0;
}

void Input::Enqueue(const Event& event) {
    // Events still waiting from earlier frames count towards this limit, and it is the newcomer
    // that is dropped.
    if (m_pendingCount == m_pending.size()) {
        ++m_dropped;  // reported once per frame, not once per event
        return;
    }
    m_pending[m_pendingCount++] = event;
}

// BeginFrame must run first, because the Apply functions test the flags it clears. Example: down,
// up and down of one key arrive together. Frame 1 applies the first down; the up is refused and
// blocks the key, so the second down waits untried. Frame 2 applies the up and refuses the down,
// and frame 3 applies that.
void Input::BeforeUpdate() {
    BeginFrame();
    TakePendingText();
    // An event that must wait holds back the later events of its source (finger, pointer, key)
    // so their order survives; other sources go ahead.
    std::array<Source, kMaxPendingEvents> blocked{};
    std::size_t blockedCount = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_pendingCount; ++i) {
        // Kept events are packed in place. kept never exceeds i, so the write below cannot
        // overwrite an event not yet read.
        const Event& e = m_pending[i];
        const Source source = SourceOf(e);
        bool wait = false;
        for (std::size_t b = 0; b < blockedCount && !wait; ++b) wait = Overlaps(blocked[b], source);
        if (!wait && Apply(e)) continue;
        // Only a refused event adds a source, at most one per queued event, so the array cannot
        // overflow. An event held back by overlap needs no entry, as later events of its source
        // overlap the same blocker.
        if (!wait) blocked[blockedCount++] = source;
        m_pending[kept++] = e;
    }
    m_pendingCount = kept;
    if (m_dropped > 0) {
        Log::Warning("Input: " + std::to_string(m_dropped) +
                     " events dropped because too many arrived in one frame");
        m_dropped = 0;
    }
}

// Finger 0 yields a source that is both touch and pointer, so it keeps its order with mouse events
// too. Finger 2 yields a touch alone.
Input::Source Input::SourceOf(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Touch:
            return {e.finger == kPointerFinger, true, e.finger, -1};
        case Event::Kind::Pointer:
            return {true, false, 0, -1};
        case Event::Kind::Key:
            return {false, false, 0, static_cast<int>(e.key)};
    }
    // A default source has no flags and key -1, so it overlaps nothing.
    return {};
}

// Finger numbers count only when both sides are touches, since pointer and key sources carry a
// meaningless finger 0.
bool Input::Overlaps(const Source& a, const Source& b) {
    return (a.pointer && b.pointer) || (a.touch && b.touch && a.finger == b.finger) ||
           (a.key >= 0 && a.key == b.key);
}

// Ends the one-frame states and packs the surviving touches to the front in their old order. With
// fingers 5, 7 and 9 down and 7 ended, 9 moves from index 2 to 1. Held flags and the pointer
// position carry over.
void Input::BeginFrame() {
    int kept = 0;
    for (int i = 0; i < m_touchCount; ++i) {
        TouchSlot slot = m_touches[static_cast<std::size_t>(i)];
        if (IsEnd(slot.touch.phase)) continue;
        slot.touch.phase = TouchPhase::Stationary;
        // Moves add to this value during the frame, so it has to start from zero.
        slot.touch.deltaPosition = glm::vec2{0.0f};
        slot.changedThisFrame = false;
        m_touches[static_cast<std::size_t>(kept++)] = slot;
    }
    m_touchCount = kept;
    m_pointerDown = false;
    m_pointerUp = false;
    for (KeyState& k : m_keys) {
        k.down = false;
        k.up = false;
    }
}

bool Input::Apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Touch:
            return ApplyTouch(event);
        case Event::Kind::Pointer:
            return ApplyPointer(event.action, event.position);
        case Event::Kind::Key:
            return ApplyKey(event.key, event.down);
    }
    // Reporting the event as handled removes it; false would keep it in the queue frame after
    // frame.
    return true;
}

// The pointer refers into m_touches and is good only until BeginFrame next packs the array.
Input::TouchSlot* Input::FindSlot(int finger) {
    for (int i = 0; i < m_touchCount; ++i) {
        if (m_touches[static_cast<std::size_t>(i)].touch.fingerId == finger) {
            return &m_touches[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// Lets a touch show one phase per frame, except that moves merge and an end may replace a move.
// For finger 0, pointer conflicts are tested before the slot changes, because the results of the
// ApplyPointer calls are ignored.
bool Input::ApplyTouch(const Event& e) {
    TouchSlot* slot = FindSlot(e.finger);
    const bool drivesPointer = e.finger == kPointerFinger;
    switch (e.phase) {
        case TouchPhase::Began: {
            if (slot) {
                // A finger that goes down twice without lifting: keep it as one touch.
                if (slot->changedThisFrame && slot->touch.phase != TouchPhase::Moved) return false;
                Event move = e;
                move.phase = TouchPhase::Moved;
                return ApplyTouch(move);
            }
            // The mouse may have released the pointer this frame. ApplyPointer would refuse the
            // press after the touch had been added, leaving the two out of step.
            if (drivesPointer && m_pointerUp) return false;
            // The event counts as handled, so it is not retried. Later moves and the end of that
            // finger find no slot and are discarded too.
            if (m_touchCount == kMaxTouches) {
                Log::Warning("Input: more than " + std::to_string(kMaxTouches) +
                             " touches; finger " + std::to_string(e.finger) + " ignored");
                return true;
            }
            TouchSlot& added = m_touches[static_cast<std::size_t>(m_touchCount++)];
            added.touch = Touch{e.finger, e.position, glm::vec2{0.0f}, TouchPhase::Began};
            added.changedThisFrame = true;
            if (drivesPointer) ApplyPointer(PointerAction::Down, e.position);
            return true;
        }
        case TouchPhase::Moved: {
            if (!slot) return true;  // motion of a finger that never went down
            Touch& t = slot->touch;
            // Began stays visible with its starting position. Down at x 10 and a move to 14 in one
            // frame give Began with no delta, then Moved with a delta of 4 in the next.
            if (slot->changedThisFrame && t.phase != TouchPhase::Moved) return false;
            // The delta must be taken before position is overwritten. Moves from 10 to 13 and on
            // to 18 add 3 and 5, giving 8.
            t.deltaPosition += e.position - t.position;  // several moves in a frame add up
            t.position = e.position;
            t.phase = TouchPhase::Moved;
            slot->changedThisFrame = true;
            if (drivesPointer) ApplyPointer(PointerAction::Move, e.position);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (!slot) return true;
            Touch& t = slot->touch;
            if (slot->changedThisFrame && t.phase != TouchPhase::Moved) return false;
            // Finger 0 may be an older touch while the mouse pressed the pointer this frame; the
            // release must then wait so the press is seen.
            if (drivesPointer && m_pointerDown) return false;
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            // The slot stays in the array so game code can read the end phase this frame.
            t.phase = e.phase;
            slot->changedThisFrame = true;
            if (drivesPointer) ApplyPointer(PointerAction::Up, e.position);
            return true;
        }
        case TouchPhase::Stationary:
            return true;
    }
    return true;
}

// Serves both the mouse and finger 0 through one held flag, not a count: a second press while held
// only moves the pointer, and the first release ends the press.
bool Input::ApplyPointer(PointerAction action, glm::vec2 position) {
    switch (action) {
        case PointerAction::Down:
            if (m_pointerHeld) {
                m_pointerPosition = position;
                return true;
            }
            // A release and a new press in one frame are split, so m_pointerUp and m_pointerDown
            // are not both set.
            if (m_pointerUp) return false;
            m_pointerHeld = true;
            m_pointerDown = true;
            break;
        case PointerAction::Move:
            break;
        case PointerAction::Up:
            // A release without a press updates the position but raises no up flag.
            if (!m_pointerHeld) {
                m_pointerPosition = position;
                return true;
            }
            if (m_pointerDown) return false;
            m_pointerHeld = false;
            m_pointerUp = true;
            break;
    }
    // Refused events return before this line, so a waiting press or release does not move the
    // pointer early.
    m_pointerPosition = position;
    return true;
}

// Keeps down and up from both being set for a key in one frame: whichever edge comes second is
// refused until the next.
bool Input::ApplyKey(Key key, bool down) {
    KeyState& k = m_keys[KeyIndex(key)];
    if (down) {
        if (k.held) return true;  // auto-repeat
        if (k.up) return false;
        k.held = true;
        k.down = true;
    } else {
        // Releasing a key that is not held is consumed without an up edge.
        if (!k.held) return true;
        if (k.down) return false;
        k.held = false;
        k.up = true;
    }
    return true;
}

}  // namespace engine
