#pragma once
// The application's publish/subscribe bus, with two independent identifier spaces: HxEventID
// for service events and exact-match strings for in-run gameplay events.
//
// Posting is synchronous, in registration order, over a snapshot of the identifier's list:
// listeners added during a post are first called by the next post; listeners removed during a
// post are still called in it if not reached yet. A listener that throws ends the post and the
// exception reaches the poster. Posts may nest (a listener posting another event); each depth
// reuses its own snapshot buffer, so steady-state posting does not allocate.
//
// Main thread only; other threads hand work over through MainThreadDispatcher.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/base/event_callback.h"
#include "game/base/event_payload.h"
#include "game/base/singleton_mono.h"
#include "game/rules/hx_event_id.h"

class EventDispatcher : public SingletonMono<EventDispatcher> {
  public:
    static constexpr std::string_view kTypeName = "EventDispatcher";

    // The same callback may be registered more than once; it is then called once per copy.
    void RegisterListener(HxEventID eventID, const EventCallback& callback);
    void RegisterListener(std::string_view eventID, const EventCallback& callback);
    // Removes the last registered copy; unknown identifiers and callbacks are ignored.
    void RemoveListener(HxEventID eventID, const EventCallback& callback);
    void RemoveListener(std::string_view eventID, const EventCallback& callback);
    void PostEvent(HxEventID eventID, const EventPayload& payload = {});
    void PostEvent(std::string_view eventID, const EventPayload& payload = {});

    void ClearAllListener();
    // Nothing to set up; calling it brings the dispatcher into existence.
    void Initialize() {}

    std::size_t ListenerCount(HxEventID eventID) const;
    std::size_t ListenerCount(std::string_view eventID) const;
    // Whether the identifier still has an entry (posting to an empty list removes it).
    bool HasEntry(HxEventID eventID) const { return m_listenersHx.contains(eventID); }
    bool HasEntry(std::string_view eventID) const;

    void OnDestroy() override { ClearAllListener(); }

  private:
    using CallbackList = std::vector<EventCallback>;

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    static void Append(CallbackList& list, const EventCallback& callback);
    static void RemoveLast(CallbackList& list, const EventCallback& callback);
    void Dispatch(const CallbackList& list, const EventPayload& payload);

    std::unordered_map<HxEventID, CallbackList> m_listenersHx;
    std::unordered_map<std::string, CallbackList, StringHash, std::equal_to<>> m_listenerString;
    // One snapshot buffer per nesting depth; a deque so deeper buffers never move shallower ones.
    std::deque<CallbackList> m_snapshots;
    std::size_t m_postDepth = 0;
};
