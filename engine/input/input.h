#pragma once
// Touches, the pointer and keys of the current world, refreshed once per frame before physics
// and Update. Platforms and scripts inject raw events at any time; they become visible at the
// next frame's BeforeUpdate, in the order they came. An event that would end a one-frame phase
// early (an Ended right after its Began, a key released in the frame it went down) waits for the
// following frame, so every press is seen by at least one frame of game code.
//
// The pointer is the mouse's left button; the touch with finger id 0 drives it too, so game code
// can read either. Nothing here allocates once the system exists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

class Input : public FrameSystem {
  public:
    static constexpr int kMaxTouches = 10;
    static constexpr std::size_t kMaxPendingEvents = 64;
    // Bytes of typed text one frame can carry; a chunk that does not fit waits for the next.
    static constexpr std::size_t kMaxFrameText = 256;

    int Order() const override { return -100; }
    void BeforeUpdate() override;

    // Reads: neutral values when there is no world or nothing was ever injected into it.
    static int TouchCount();
    static Touch GetTouch(int index);        // a default touch (and a warning) when out of range
    static bool GetMouseButton(int button);  // held; only button 0 exists
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static glm::vec2 MousePosition();            // screen pixels, origin bottom-left
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // UTF-8 text typed since the previous frame (what the focused input field appends); valid
    // until the next frame begins.
    static std::string_view FrameText();

    // Injection into the current world (dropped with a warning when there is none). Stationary
    // needs no injecting: a finger without moves reports it by itself.
    static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 screenPos);
    static void InjectPointer(PointerAction action, glm::vec2 screenPos);
    static void InjectKey(Key key, bool down);
    // Typed text, in whole characters as the platform delivers them. A chunk longer than
    // kMaxFrameText is dropped with a warning.
    static void InjectText(std::string_view utf8);

  private:
    struct Event {
        enum class Kind : std::uint8_t { Touch, Pointer, Key };
        Kind kind = Kind::Touch;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        PointerAction action = PointerAction::Move;
        Key key = Key::Back;
        bool down = false;
        glm::vec2 position{0.0f};
    };
    struct TouchSlot {
        Touch touch;
        bool changedThisFrame = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    // What an event acts on; the touch of finger 0 acts on the pointer as well.
    struct Source {
        bool pointer = false;
        bool touch = false;
        int finger = 0;
        int key = -1;
    };

    static const Input* Find();
    static Source SourceOf(const Event& event);
    static bool Overlaps(const Source& a, const Source& b);
    void Enqueue(const Event& event);
    void EnqueueText(std::string_view utf8);
    void TakePendingText();
    void BeginFrame();
    // False when the event must wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyTouch(const Event& event);
    bool ApplyPointer(PointerAction action, glm::vec2 position);
    bool ApplyKey(Key key, bool down);
    TouchSlot* FindSlot(int finger);

    std::array<Event, kMaxPendingEvents> m_pending{};
    std::size_t m_pendingCount = 0;
    std::size_t m_dropped = 0;

    std::array<TouchSlot, kMaxTouches> m_touches{};
    int m_touchCount = 0;

    glm::vec2 m_pointerPosition{0.0f};
    bool m_pointerHeld = false;
    bool m_pointerDown = false;
    bool m_pointerUp = false;

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> m_keys{};

    std::array<char, kMaxFrameText> m_pendingText{};
    std::size_t m_pendingTextSize = 0;
    std::array<char, kMaxFrameText> m_frameText{};
    std::size_t m_frameTextSize = 0;
};

}  // namespace engine
