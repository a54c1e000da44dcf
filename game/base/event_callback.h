#pragma once
// A bus callback with an identity: (receiver, handler). Two callbacks made separately for the
// same receiver and member function compare equal, so the pair a component registers in
// OnEnable can be removed again in OnDisable:
//
//   RegisterListener(this, EventInGameConfig::OnUpdateScore, MakeCallback(this, &Foo::OnScore));
//
// Handlers take the payload or nothing. A receiver that is an engine object is checked before
// each call: once it is destroyed its callbacks are skipped, never called on a dead object.
// Copying a member-function callback copies a few words and never allocates, which keeps the
// bus's per-post snapshot free of allocations.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"
#include "game/base/event_payload.h"

class EventCallback {
  public:
    using Function = std::function<void(const EventPayload&)>;

    EventCallback() = default;

    template <class R, class C>
    requires std::is_base_of_v<C, R>
    static EventCallback Make(R* receiver, void (C::*handler)(const EventPayload&)) {
        return MakeMember<C>(receiver, handler, &CallWithPayload<C>);
    }
    template <class R, class C>
    requires std::is_base_of_v<C, R>
    static EventCallback Make(R* receiver, void (C::*handler)()) {
        return MakeMember<C>(receiver, handler, &CallWithoutPayload<C>);
    }
    // Any function, identified by the receiver and a key the caller chooses (an int, an enum,
    // a pointer: any small trivially copyable value).
    template <class R, class Key>
    requires std::is_trivially_copyable_v<Key>
    static EventCallback Make(R* receiver, Key key, Function function) {
        EventCallback c = Identify(receiver, key);
        c.m_function = std::make_shared<const Function>(std::move(function));
        c.m_invoke = &CallFunction;
        return c;
    }

    // False once an engine-object receiver has been destroyed.
    bool IsReceiverAlive() const {
        return m_receiverId.IsNull() || engine::ObjectRegistry::Resolve(m_receiverId) != nullptr;
    }
    bool IsValid() const { return m_invoke != nullptr; }
    void operator()(const EventPayload& payload) const {
        if (m_invoke) m_invoke(*this, payload);
    }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a.m_receiver == b.m_receiver && a.m_handler == b.m_handler &&
               (a.m_handlerType == b.m_handlerType ||
                (a.m_handlerType && b.m_handlerType && *a.m_handlerType == *b.m_handlerType));
    }

  private:
    using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoke = void (*)(const EventCallback&, const EventPayload&);

    template <class R, class Key>
    static EventCallback Identify(R* receiver, const Key& key) {
        static_assert(sizeof(Key) <= sizeof(HandlerBytes), "handler key too large");
        EventCallback c;
        c.m_receiver = receiver;
        if constexpr (std::is_base_of_v<engine::Object, R>) {
            if (receiver) c.m_receiverId = receiver->Id();
        }
        std::memcpy(c.m_handler.data(), &key, sizeof(Key));
        c.m_handlerType = &typeid(Key);
        return c;
    }

    template <class C, class R, class M>
    static EventCallback MakeMember(R* receiver, M handler, Invoke invoke) {
        C* target = receiver;
        EventCallback c = Identify(receiver, handler);
        c.m_receiver = target;
        c.m_invoke = invoke;
        return c;
    }

    template <class C, class M>
    static M HandlerOf(const EventCallback& c) {
        M handler;
        std::memcpy(&handler, c.m_handler.data(), sizeof(M));
        return handler;
    }

    template <class C>
    static void CallWithPayload(const EventCallback& c, const EventPayload& payload) {
        using M = void (C::*)(const EventPayload&);
        C* target = static_cast<C*>(const_cast<void*>(c.m_receiver));
        (target->*HandlerOf<C, M>(c))(payload);
    }
    template <class C>
    static void CallWithoutPayload(const EventCallback& c, const EventPayload&) {
        using M = void (C::*)();
        C* target = static_cast<C*>(const_cast<void*>(c.m_receiver));
        (target->*HandlerOf<C, M>(c))();
    }
    static void CallFunction(const EventCallback& c, const EventPayload& payload) {
        // Held by a local so the function outlives its call even if the listener is removed.
        const std::shared_ptr<const Function> function = c.m_function;
        if (function && *function) (*function)(payload);
    }

    const void* m_receiver = nullptr;
    engine::ObjectId m_receiverId;
    HandlerBytes m_handler{};
    const std::type_info* m_handlerType = nullptr;
    Invoke m_invoke = nullptr;
    std::shared_ptr<const Function> m_function;
};

template <class R, class C>
requires std::is_base_of_v<C, R> EventCallback
MakeCallback(R* receiver, void (C::*handler)(const EventPayload&)) {
    return EventCallback::Make(receiver, handler);
}

template <class R, class C>
requires std::is_base_of_v<C, R> EventCallback MakeCallback(R* receiver, void (C::*handler)()) {
    return EventCallback::Make(receiver, handler);
}

template <class R, class Key>
requires std::is_trivially_copyable_v<Key> EventCallback
MakeCallback(R* receiver, Key key, EventCallback::Function function) {
    return EventCallback::Make(receiver, key, std::move(function));
}
