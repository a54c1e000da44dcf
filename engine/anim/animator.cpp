/*
 * Stores typed parameters by name and tells listeners when a value changes. The setters go through
 * Writable, which creates or type-checks the entry, then store the value and call Notify only if
 * it differs; the getters go through Readable, which creates nothing. Listeners may themselves
 * write parameters or add and remove listeners, so m_notifying counts how deep the nested
 * notifications are, and the listener list is rebuilt only when that count is back at 0.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string_view ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "unknown";
}

}  // namespace

// The type is fixed by whichever setter first names the parameter. The pointer leads into a
// std::map, so it stays valid when other parameters are inserted.
Animator::Parameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end()) {
        it = m_parameters.emplace(std::string(name), Parameter{type}).first;
    } else if (it->second.type != type) {
        Log::Warning("Animator on '" + gameObject().Name() + "': parameter '" + std::string(name) +
                     "' is of type " + std::string(ParameterTypeName(it->second.type)) + ", not " +
                     std::string(ParameterTypeName(type)) + "; write ignored");
        return nullptr;
    }
    return &it->second;
}

// A null result covers both an unknown name and a type clash, but only the clash is logged; the
// getters turn either into false or 0.
const Animator::Parameter* Animator::Readable(std::string_view name,
                                              AnimatorParameterType type) const {
    const auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return nullptr;
    if (it->second.type != type) {
        Log::Warning("Animator on '" + gameObject().Name() + "': parameter '" + std::string(name) +
                     "' is of type " + std::string(ParameterTypeName(it->second.type)) + ", not " +
                     std::string(ParameterTypeName(type)) + "; read as 0");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetFlag(std::string_view name, AnimatorParameterType type, bool value) {
    Parameter* p = Writable(name, type);
    // A new parameter starts out false, so a first write of false creates it without a
    // notification. Setting a trigger that is already set is silent too.
    if (!p || p->flag == value) return;
    // Stored before Notify, so a listener that reads the parameter back sees the new value.
    p->flag = value;
    Notify(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetFlag(name, AnimatorParameterType::Bool, value);
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Readable(name, AnimatorParameterType::Bool);
    return p && p->flag;
}

void Animator::SetTrigger(std::string_view name) {
    SetFlag(name, AnimatorParameterType::Trigger, true);
}

void Animator::ResetTrigger(std::string_view name) {
    SetFlag(name, AnimatorParameterType::Trigger, false);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Readable(name, AnimatorParameterType::Trigger);
    return p && p->flag;
}

// Clearing goes through ResetTrigger, so listeners hear of the consumption as well: one SetTrigger
// followed by one ConsumeTrigger makes two notifications.
bool Animator::ConsumeTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) return false;
    ResetTrigger(name);
    return true;
}

void Animator::SetInteger(std::string_view name, int value) {
    Parameter* p = Writable(name, AnimatorParameterType::Int);
    if (!p || p->integer == value) return;
    p->integer = value;
    Notify(name);
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Readable(name, AnimatorParameterType::Int);
    return p ? p->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Checked before Writable, so a refused value does not create the parameter. A stored NaN
    // would also never equal itself, and each repeated write of it would notify again.
    if (!std::isfinite(value)) {
        Log::Warning("Animator on '" + gameObject().Name() + "': non-finite value for '" +
                     std::string(name) + "' ignored");
        return;
    }
    Parameter* p = Writable(name, AnimatorParameterType::Float);
    if (!p || p->real == value) return;
    p->real = value;
    Notify(name);
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Readable(name, AnimatorParameterType::Float);
    return p ? p->real : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return m_parameters.contains(name);
}

int Animator::AddChangeListener(ChangeListener listener) {
    if (!listener) return 0;
    // Ids start at 1 and are not reused, which leaves 0 free to mean that nothing was added.
    const int id = m_nextListenerId++;
    (m_notifying > 0 ? m_addedDuringNotify : m_listeners).push_back({id, std::move(listener)});
    return id;
}

// Only marks the entry at first, because erasing it during Notify would upset the running loop and
// could destroy the callback being executed. Both lists are searched, as a listener may be added
// and removed within the same notification. A marked listener the loop has not reached yet is
// skipped. An unknown id marks nothing.
void Animator::RemoveChangeListener(int id) {
    for (auto* list : {&m_listeners, &m_addedDuringNotify}) {
        for (auto& l : *list) {
            if (l.id == id) l.removed = true;
        }
    }
    m_listenersRemoved = true;
    if (m_notifying == 0) Compact();
}

// Must run only when no notification is in progress. Marked entries are purged from both lists
// before the waiting ones are appended, so a listener removed while waiting never joins, and the
// rest keep the order they were added in.
void Animator::Compact() {
    if (m_listenersRemoved) {
        std::erase_if(m_listeners, [](const Listener& l) { return l.removed; });
        std::erase_if(m_addedDuringNotify, [](const Listener& l) { return l.removed; });
        m_listenersRemoved = false;
    }
    for (auto& l : m_addedDuringNotify) m_listeners.push_back(std::move(l));
    m_addedDuringNotify.clear();
}

void Animator::Notify(std::string_view name) {
    if (m_listeners.empty()) return;
    // The list does not change while listeners run: additions and removals wait.
    ++m_notifying;
    for (const auto& l : m_listeners) {
        if (!l.removed) l.callback(name);
    }
    // Nested calls leave the lists alone; only the outermost one, which brings the count back to
    // 0, applies the waiting changes.
    if (--m_notifying == 0) Compact();
}

}  // namespace engine
