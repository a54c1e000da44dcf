#pragma once
// How components reach the bus. The listener argument only says who is talking (it is not
// used); everything else goes to EventDispatcher::Instance():
//
//   void OnEnable() override {
//       RegisterListener(this, HxEventID::CoinChanged, MakeCallback(this, &Shop::OnCoinChanged));
//   }
//   void OnDisable() override {
//       RemoveListener(this, HxEventID::CoinChanged, MakeCallback(this, &Shop::OnCoinChanged));
//   }
//
// Removal never creates a dispatcher: when none exists there is nothing to remove, and
// components are often disabled while the world is being torn down.
#include <string_view>

#include "engine/core/component.h"
#include "game/base/event_callback.h"
#include "game/base/event_dispatcher.h"
#include "game/base/event_payload.h"
#include "game/rules/hx_event_id.h"

inline void RegisterListener(const engine::Component* /*listener*/, HxEventID eventID,
                             const EventCallback& callback) {
    EventDispatcher::Instance().RegisterListener(eventID, callback);
}

inline void RegisterListener(const engine::Component* /*listener*/, std::string_view eventID,
                             const EventCallback& callback) {
    EventDispatcher::Instance().RegisterListener(eventID, callback);
}

inline void RemoveListener(const engine::Component* /*listener*/, HxEventID eventID,
                           const EventCallback& callback) {
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists()) {
        bus->RemoveListener(eventID, callback);
    }
}

inline void RemoveListener(const engine::Component* /*listener*/, std::string_view eventID,
                           const EventCallback& callback) {
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists()) {
        bus->RemoveListener(eventID, callback);
    }
}

inline void PostEvent(const engine::Component* /*listener*/, HxEventID eventID,
                      const EventPayload& payload = {}) {
    EventDispatcher::Instance().PostEvent(eventID, payload);
}

inline void PostEvent(const engine::Component* /*listener*/, std::string_view eventID,
                      const EventPayload& payload = {}) {
    EventDispatcher::Instance().PostEvent(eventID, payload);
}
