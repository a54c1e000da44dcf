#pragma once
// Named animation parameters of an animated model: booleans, triggers, whole numbers and
// floats. Game code drives looks by parameter name ("StartMove", "IsDie", "Throw"); whoever
// draws the model (or a test) listens for changes and reads the values.
//
// A parameter comes into being on its first write and keeps that type; a write or read with
// another type is refused with a warning. Unknown names read as false / 0. A trigger stays
// set until it is consumed (ConsumeTrigger) or reset.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

class Animator : public Component {
  public:
    // Called after a parameter's value changed (not when a write leaves it as it was).
    using ChangeListener = std::function<void(std::string_view name)>;

    std::string_view TypeName() const override { return "Animator"; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True once per SetTrigger: reports whether it was set and clears it.
    bool ConsumeTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    bool HasParameter(std::string_view name) const;
    // Listeners added or removed while listeners are being called take effect afterwards.
    // Returns 0 (and adds nothing) for an empty listener.
    int AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(int id);

  private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool flag = false;  // bool value, or trigger set
        int integer = 0;
        float real = 0.0f;
    };
    struct Listener {
        int id = 0;
        ChangeListener callback;
        bool removed = false;
    };

    // The parameter to write, created with type if new; null (logged) on a type clash.
    Parameter* Writable(std::string_view name, AnimatorParameterType type);
    const Parameter* Readable(std::string_view name, AnimatorParameterType type) const;
    void SetFlag(std::string_view name, AnimatorParameterType type, bool value);
    void Notify(std::string_view name);
    void Compact();

    std::map<std::string, Parameter, std::less<>> m_parameters;
    std::vector<Listener> m_listeners;
    std::vector<Listener> m_addedDuringNotify;
    int m_nextListenerId = 1;
    int m_notifying = 0;
    bool m_listenersRemoved = false;
};

}  // namespace engine
