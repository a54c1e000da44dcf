/*
 * Ties hint kinds to their texts and preference keys, and template names to kinds, through two
 * constant tables. It also keeps one shared list of active markers: ModuleHint adds itself when
 * enabled and removes itself when disabled, and Active exposes the list for reading.
 */
#include "game/road/module_hint.h"

#include <array>
#include <vector>

#include "game/profile/hx_player_prefs_define.h"

namespace Harbix::Gildrun {
namespace {

struct KindText {
    std::string_view name;
    std::string_view caption;
};

// Indexed by the kind's number, so rows must stay in enumeration order. The name is also part of
// the stored preference key; changing it makes the hint count as unseen again.
constexpr std::array<KindText, ModuleHintKindCount> kKinds = {{
    {"gate", "Gates change your money\nRun through the green one"},
    {"dance_floor", "Dance floor\nStay on it to earn money"},
    {"dirty_floor", "Dirty floor drains your money\nSteer off it quickly"},
    {"thief", "Thieves steal your money\nDodge them"},
    {"saw", "Saws stop your run\nDodge them"},
    {"springs", "Springs\nRun over them to jump high"},
    {"swing", "Swing\nGrab it to ride over the road"},
}};

// More than the road ever holds at once, so a spawn never grows it.
constexpr std::size_t kReserved = 256;

// A function-local static is built on first use, so it does not depend on the initialization order
// of other source files.
std::vector<engine::Handle<ModuleHint>>& Registry() {
    static std::vector<engine::Handle<ModuleHint>> registry = [] {
        std::vector<engine::Handle<ModuleHint>> v;
        v.reserve(kReserved);
        return v;
    }();
    return registry;
}

}  // namespace

std::string_view ModuleHintCaption(ModuleHintKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kKinds.size() ? kKinds[i].caption : std::string_view{};
}

std::string_view ModuleHintName(ModuleHintKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kKinds.size() ? kKinds[i].name : std::string_view{};
}

// A kind outside the table has an empty name and yields the bare prefix as its key.
std::string ModuleHintPrefKey(ModuleHintKind kind) {
    std::string key(HxPlayerPrefsDefine::HINT_SEEN_);
    key += ModuleHintName(kind);
    return key;
}

// The name must match exactly. Both gate templates map to Gate, so meeting either one uses up the
// hint for both.
std::optional<ModuleHintKind> ModuleHintFor(std::string_view templateName) {
    struct Entry {
        std::string_view templateName;
        ModuleHintKind kind;
    };
    static constexpr std::array<Entry, 8> kTemplates = {{
        {"Modul_True", ModuleHintKind::Gate},
        {"Modul_False", ModuleHintKind::Gate},
        {"Modul_Funny_Road", ModuleHintKind::DanceFloor},
        {"Modul_Dirty_Road", ModuleHintKind::DirtyFloor},
        {"Modul_Thief", ModuleHintKind::Thief},
        {"Modul_Saw", ModuleHintKind::Saw},
        {"Modul_Jump", ModuleHintKind::Springs},
        {"Modul_Swing", ModuleHintKind::Swing},
    }};
    for (const Entry& e : kTemplates) {
        if (e.templateName == templateName) return e.kind;
    }
    return std::nullopt;
}

// The span points into the live vector: enabling or disabling a marker can invalidate it, so fetch
// it anew instead of keeping it.
std::span<const engine::Handle<ModuleHint>> ModuleHint::Active() {
    return Registry();
}

void ModuleHint::OnEnable() {
    Registry().emplace_back(this);
}

void ModuleHint::OnDisable() {
    auto& registry = Registry();
    std::size_t i = 0;
    while (i < registry.size()) {
        ModuleHint* entry = registry[i].Get();
        // Drops this marker and any whose module is gone.
        if (entry == this || entry == nullptr) {
            // The last entry fills the gap and the index stays put, because the moved entry has
            // not been checked yet. Removing A from A, B, C leaves C, B, and C is examined next.
            registry[i] = registry.back();
            registry.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace Harbix::Gildrun
