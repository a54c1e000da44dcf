#pragma once
// What the scenario parser's files share: the error every check throws, and the checks of
// values and members that keep the format strict.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "apps/sim/scenario.h"

namespace gildrun::sim::parse {

using json = nlohmann::ordered_json;

struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A finite number in [min, max].
double Number(const json& value, std::string_view what, double min, double max);
// A non-empty string.
std::string Text(const json& value, std::string_view what);
bool Boolean(const json& value, std::string_view what);
// Every member of `object` is in `allowed` or is "note".
void OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed,
              std::string_view where);
// The value named by `text` among `choices`; else an error that lists them in their order.
template <typename Value>
Value OneOf(const std::string& text, std::string_view what,
            std::initializer_list<std::pair<std::string_view, Value>> choices) {
    std::string listed;
    std::size_t i = 0;
    for (const auto& [name, value] : choices) {
        if (name == text) return value;
        listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + Quote(name);
        ++i;
    }
    throw Invalid(std::string(what) + " must be " + listed + ", not " + Quote(text));
}
// A non-empty object path whose segments may end in "[N]" (see FindObject).
std::string ObjectPath(const json& value, std::string_view what);

// The steps that exercise faults: save damage, focus, ad settings, label and profile checks.
StepAction ParseDamageSave(const json& step);
StepAction ParseBackground(const json& step);
StepAction ParseAdsStep(const json& step);
StepAction ParseExpectText(const json& step);
StepAction ParseExpectProfile(const json& step);
// Ad SDK stand-in settings in the shape of the settings resource; throws on an unknown member
// or a value of the wrong kind.
void CheckAdsOverrides(const json& overrides, std::string_view what);

}  // namespace gildrun::sim::parse
