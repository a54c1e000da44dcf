#pragma once
// First-time hints for the road's modules: which kinds have one, their captions and preference
// keys, and the marker a module's template carries so the hint view can find modules on the
// road without walking it. Markers register while active; the view reads them each frame only
// while some kind has not been explained yet.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

enum class ModuleHintKind : std::uint8_t {
    Gate,
    DanceFloor,
    DirtyFloor,
    Thief,
    Saw,
    Springs,
    Swing,
};
inline constexpr std::size_t ModuleHintKindCount = 7;

// A short caption for a casual player: what the module is, then what to do.
std::string_view ModuleHintCaption(ModuleHintKind kind);
// The kind's part of its preference key ("gate", "dance_floor", ...).
std::string_view ModuleHintName(ModuleHintKind kind);
// The preference (int, 1 once shown) that remembers the hint was given.
std::string ModuleHintPrefKey(ModuleHintKind kind);
// The hint of a road module template ("Modul_True", "Modul_Saw", ...), if it has one.
std::optional<ModuleHintKind> ModuleHintFor(std::string_view templateName);

// On a module's root: names its kind while the module is on the road.
class ModuleHint : public engine::Component {
  public:
    ModuleHintKind m_kind = ModuleHintKind::Gate;

    // The markers active now, in no particular order; entries of destroyed modules read null.
    static std::span<const engine::Handle<ModuleHint>> Active();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "ModuleHint"; }
};

}  // namespace Harbix::Gildrun
