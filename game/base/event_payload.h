#pragma once
// The untyped value an event carries: nothing, an int (enumerations travel as their int), a
// bool, a float, a 3-component vector, a text, or a reference to a scene object, a transform or
// a component. References are handles, so a listener reading one after its target died gets
// null. Reading a payload as the wrong type is a bug in the posting code; the getter logs an
// error and returns the type's default instead of taking the game down.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class EventPayload {
  public:
    enum class Kind : std::uint8_t {
        Empty,
        Int,
        Bool,
        Float,
        Vector3,
        Text,
        GameObject,
        Transform,
        Component
    };

    EventPayload() = default;
    EventPayload(int value) : m_value(value) {}
    EventPayload(bool value) : m_value(value) {}
    EventPayload(float value) : m_value(value) {}
    EventPayload(const glm::vec3& value) : m_value(value) {}
    EventPayload(std::string value) : m_value(std::move(value)) {}
    EventPayload(std::string_view value) : m_value(std::string(value)) {}
    EventPayload(const char* value) : m_value(std::string(value ? value : "")) {}
    EventPayload(engine::GameObject* object) : m_value(ObjectRef{object}) {}
    EventPayload(engine::Transform* transform)
        : m_value(TransformRef{transform ? &transform->gameObject() : nullptr}) {}
    EventPayload(engine::Component* component)
        : m_value(engine::Handle<engine::Component>(component)) {}
    template <class E>
    requires std::is_enum_v<E> EventPayload(E value) : m_value(static_cast<int>(value)) {}

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsEmpty() const { return GetKind() == Kind::Empty; }

    int GetInt() const;
    bool GetBool() const;
    float GetFloat() const;
    glm::vec3 GetVector3() const;
    std::string_view GetString() const;
    // A transform reference reads as its object and the other way round: here a transform is
    // always its object's.
    engine::GameObject* GetGameObject() const;
    engine::Transform* GetTransform() const;
    template <class C>
    C* GetComponent() const;
    template <class E>
    requires std::is_enum_v<E> E GetEnum()
    const { return static_cast<E>(GetInt()); }

  private:
    struct ObjectRef {
        engine::Handle<engine::GameObject> object;
    };
    struct TransformRef {
        engine::Handle<engine::GameObject> object;
    };
    using Value = std::variant<std::monostate, int, bool, float, glm::vec3, std::string, ObjectRef,
                               TransformRef, engine::Handle<engine::Component>>;

    void ReportMismatch(Kind wanted) const;
    engine::GameObject* ReferencedObject(Kind wanted) const;

    Value m_value;
};

const char* ToString(EventPayload::Kind kind);

template <class C>
C* EventPayload::GetComponent() const {
    const auto* handle = std::get_if<engine::Handle<engine::Component>>(&m_value);
    if (!handle) {
        ReportMismatch(Kind::Component);
        return nullptr;
    }
    engine::Component* component = handle->Get();
    if (!component) return nullptr;
    C* typed = engine::ComponentCast<C>(component);
    if (!typed) ReportMismatch(Kind::Component);
    return typed;
}
