/*
 * Keeps a list of callbacks per identifier and calls them when that identifier is posted.
 * Registering appends to a list, removing takes one copy out, and posting finds the list and hands
 * it to Dispatch. Dispatch works on a copy held in the buffer for the current nesting depth, so
 * listeners may register, remove, clear or post again while a post is running.
 */
#include "game/base/event_dispatcher.h"

#include <algorithm>

namespace {

// Looks up without inserting, so removing from an unknown identifier leaves no empty entry behind,
// as operator[] would.
template <class Map, class Key>
auto* ListOf(Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void EventDispatcher::Append(CallbackList& list, const EventCallback& callback) {
    list.push_back(callback);
}

void EventDispatcher::RemoveLast(CallbackList& list, const EventCallback& callback) {
    const auto last = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base() lies one element further on, hence the std::next. With A, B, A
    // and a request to remove A, this erases index 2 and leaves A, B.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::RegisterListener(HxEventID eventID, const EventCallback& callback) {
    Append(m_listenersHx[eventID], callback);
}

void EventDispatcher::RegisterListener(std::string_view eventID, const EventCallback& callback) {
    auto it = m_listenerString.find(eventID);
    // The lookup works on the view itself; a std::string key is built only for the first listener
    // of an identifier.
    if (it == m_listenerString.end()) it = m_listenerString.emplace(eventID, CallbackList{}).first;
    Append(it->second, callback);
}

void EventDispatcher::RemoveListener(HxEventID eventID, const EventCallback& callback) {
    if (CallbackList* list = ListOf(m_listenersHx, eventID)) RemoveLast(*list, callback);
}

void EventDispatcher::RemoveListener(std::string_view eventID, const EventCallback& callback) {
    if (CallbackList* list = ListOf(m_listenerString, eventID)) RemoveLast(*list, callback);
}

void EventDispatcher::PostEvent(HxEventID eventID, const EventPayload& payload) {
    auto it = m_listenersHx.find(eventID);
    if (it == m_listenersHx.end()) return;
    // RemoveLast can leave an empty list behind, and the next post drops it. A nested post may do
    // this to the list an outer post came from, which is why Dispatch must not read its list again
    // after copying it.
    if (it->second.empty()) {
        m_listenersHx.erase(it);
        return;
    }
    Dispatch(it->second, payload);
}

void EventDispatcher::PostEvent(std::string_view eventID, const EventPayload& payload) {
    auto it = m_listenerString.find(eventID);
    if (it == m_listenerString.end()) return;
    if (it->second.empty()) {
        m_listenerString.erase(it);
        return;
    }
    Dispatch(it->second, payload);
}

void EventDispatcher::Dispatch(const CallbackList& list, const EventPayload& payload) {
    // Depth is also the index of the buffer to use: an outer post takes 0, a post made by one of
    // its listeners takes 1. A buffer is added only when a new depth is first reached.
    if (m_postDepth == m_snapshots.size()) m_snapshots.emplace_back();
    CallbackList& snapshot = m_snapshots[m_postDepth];
    snapshot.assign(list.begin(), list.end());  // `list` may change from here on
    struct DepthGuard {
        CallbackList& snapshot;
        std::size_t& depth;
        ~DepthGuard() {
            snapshot.clear();
            --depth;
        }
    };
    // Raised only after the copy has succeeded, then handed to the guard, which lowers it again
    // even when a listener throws. Otherwise later posts would start at the wrong depth.
    ++m_postDepth;
    const DepthGuard guard{snapshot, m_postDepth};
    for (const EventCallback& callback : snapshot) {
        // Checked right before each call, because an earlier listener in the same post may have
        // destroyed this receiver.
        if (callback.IsReceiverAlive()) callback(payload);
    }
}

void EventDispatcher::ClearAllListener() {
    m_listenersHx.clear();
    m_listenerString.clear();
}

std::size_t EventDispatcher::ListenerCount(HxEventID eventID) const {
    const auto it = m_listenersHx.find(eventID);
    return it == m_listenersHx.end() ? 0 : it->second.size();
}

std::size_t EventDispatcher::ListenerCount(std::string_view eventID) const {
    const auto it = m_listenerString.find(eventID);
    return it == m_listenerString.end() ? 0 : it->second.size();
}

bool EventDispatcher::HasEntry(std::string_view eventID) const {
    return m_listenerString.find(eventID) != m_listenerString.end();
}
