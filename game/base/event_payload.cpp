/*
 * Reads the value held by an event payload back as a concrete type. Each getter asks the variant
 * for exactly one alternative and, when it holds another, logs the mismatch and falls back to a
 * default. Object and transform references share one path through ReferencedObject, since both
 * store a handle to the game object.
 */
#include "game/base/event_payload.h"

#include "engine/core/log.h"

namespace {

// Matches the stored type exactly and converts nothing: a payload made from the int 1 is not
// readable as a bool or a float.
template <class V, class Variant>
const V* Read(const Variant& value) {
    return std::get_if<V>(&value);
}

}  // namespace

const char* ToString(EventPayload::Kind kind) {
    switch (kind) {
        case EventPayload::Kind::Empty:
            return "nothing";
        case EventPayload::Kind::Int:
            return "int";
        case EventPayload::Kind::Bool:
            return "bool";
        case EventPayload::Kind::Float:
            return "float";
        case EventPayload::Kind::Vector3:
            return "vector";
        case EventPayload::Kind::Text:
            return "text";
        case EventPayload::Kind::GameObject:
            return "scene object";
        case EventPayload::Kind::Transform:
            return "transform";
        case EventPayload::Kind::Component:
            return "component";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

// GetKind casts the variant's index, so the order of Kind must match the order of the alternatives
// in Value, or this message names the wrong type.
void EventPayload::ReportMismatch(Kind wanted) const {
    engine::Log::Error(std::string("EventPayload: read as ") + ToString(wanted) + " but holds " +
                       ToString(GetKind()) + "; using the default");
}

int EventPayload::GetInt() const {
    if (const int* v = Read<int>(m_value)) return *v;
    ReportMismatch(Kind::Int);
    return 0;
}

bool EventPayload::GetBool() const {
    if (const bool* v = Read<bool>(m_value)) return *v;
    ReportMismatch(Kind::Bool);
    return false;
}

float EventPayload::GetFloat() const {
    if (const float* v = Read<float>(m_value)) return *v;
    ReportMismatch(Kind::Float);
    return 0.0f;
}

glm::vec3 EventPayload::GetVector3() const {
    if (const glm::vec3* v = Read<glm::vec3>(m_value)) return *v;
    ReportMismatch(Kind::Vector3);
    return glm::vec3(0.0f);
}

// The view points into the payload's own string, so copy the text if it has to outlive the
// payload.
std::string_view EventPayload::GetString() const {
    if (const std::string* v = Read<std::string>(m_value)) return *v;
    ReportMismatch(Kind::Text);
    return {};
}

// A null result has two causes: the target is gone, which is not logged, or the payload holds no
// such reference, which is. The wanted kind only feeds the log line.
engine::GameObject* EventPayload::ReferencedObject(Kind wanted) const {
    if (const ObjectRef* v = Read<ObjectRef>(m_value)) return v->object.Get();
    if (const TransformRef* v = Read<TransformRef>(m_value)) return v->object.Get();
    ReportMismatch(wanted);
    return nullptr;
}

engine::GameObject* EventPayload::GetGameObject() const {
    return ReferencedObject(Kind::GameObject);
}

engine::Transform* EventPayload::GetTransform() const {
    engine::GameObject* object = ReferencedObject(Kind::Transform);
    return object ? &object->transform() : nullptr;
}
