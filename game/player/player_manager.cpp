/*
 * Passes movement and swing events on to the runner's modules and creates the equipped pet and
 * wings. The three forwarding methods share one loop bounded by ModuleCount, which depends on a
 * count taken in Start, so a call that arrives before Start reaches no module. Dressing resolves
 * the profile's equipped items to template names and skips an item that cannot be resolved,
 * without affecting the other.
 */
#include "game/player/player_manager.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_catalogues.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/swing_componnent.h"

namespace Harbix::Gildrun {
namespace {

// The equipped pet's index into PathPetName, or -1.
int EquippedPetOrder() {
    const ProfileManager& profile = ProfileManager::Instance();
    // The pet's order is used directly as the path index, whereas a wing goes through its
    // catalogue record first.
    return profile.GetPetOderById(profile.PetID());
}

// The AvatarID of the equipped wing's catalogue record (an index into PathWingName), or -1 when
// none is equipped.
int EquippedWingAvatarID() {
    const ProfileManager& profile = ProfileManager::Instance();
    // Two steps: the id gives a position in the catalogue, and the record there gives the path
    // index. A wing at order 2 whose record has AvatarID 5 uses path 5, not path 2.
    const int order = profile.GetWingOderById(profile.WingID());
    if (order < 0) return -1;
    const auto& wings = SkinCatalogues::Wings().ListWings;
    if (static_cast<std::size_t>(order) >= wings.size()) return -1;
    return wings[static_cast<std::size_t>(order)].AvatarID;
}

// The template for an equipped item, or null (with a warning) when it cannot be made.
template <std::size_t N>
const std::string_view* TemplateFor(const std::array<std::string_view, N>& paths, int index,
                                    std::string_view what) {
    // Nothing equipped is a normal case, so it stays silent; the failures below are logged.
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) >= N) {
        engine::Log::Warning("PlayerManager: " + std::string(what) + " index " +
                             std::to_string(index) + " has no resource; nothing is shown");
        return nullptr;
    }
    const std::string_view& name = paths[static_cast<std::size_t>(index)];
    if (!engine::Templates::Exists(name)) {
        engine::Log::Warning("PlayerManager: no template \"" + std::string(name) + "\" for the " +
                             std::string(what) + "; nothing is shown");
        return nullptr;
    }
    // Points into the caller's array, which must outlive the use of the result; a temporary array
    // would leave it dangling.
    return &name;
}

}  // namespace

void PlayerManager::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayerStartSwing,
                     MakeCallback(this, &PlayerManager::OnplayerStartSwing));
    RegisterListener(this, EventInGameConfig::OnPlayerStopSwing,
                     MakeCallback(this, &PlayerManager::OnplayerEndSwing));
}

void PlayerManager::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayerStartSwing,
                   MakeCallback(this, &PlayerManager::OnplayerStartSwing));
    RemoveListener(this, EventInGameConfig::OnPlayerStopSwing,
                   MakeCallback(this, &PlayerManager::OnplayerEndSwing));
}

void PlayerManager::Start() {
    m_playerModulesCount = static_cast<int>(m_listModule.size());
    CheckEnablePet();
}

int PlayerManager::ModuleCount() const {
    const int listed = static_cast<int>(m_listModule.size());
    // The smaller of the two counts. With 5 modules at start, a list cut to 3 gives 3 and stays in
    // bounds, while one grown to 7 still gives 5, so modules added later get no calls.
    return m_playerModulesCount < listed ? m_playerModulesCount : listed;
}

PlayerModuleBase* PlayerManager::ModuleAt(int index) const {
    // Does no range check: index must be below ModuleCount(). The handle can resolve to null,
    // which is why each loop tests the result.
    return m_listModule[static_cast<std::size_t>(index)].Get();
}

void PlayerManager::OnPlayerStartMovement() {
    for (int i = 0; i < ModuleCount(); ++i) {
        if (PlayerModuleBase* module = ModuleAt(i)) module->StartMove();
    }
}

void PlayerManager::OnplayerStartSwing(const EventPayload& payload) {
    SwingComponnent* swing = payload.GetComponent<SwingComponnent>();
    for (int i = 0; i < ModuleCount(); ++i) {
        // Forwarded even when the payload holds no swing, so modules see a start for the end that
        // follows.
        if (PlayerModuleBase* module = ModuleAt(i)) module->OnPlayerInSwing(swing);
    }
}

void PlayerManager::OnplayerEndSwing() {
    for (int i = 0; i < ModuleCount(); ++i) {
        if (PlayerModuleBase* module = ModuleAt(i)) module->OnPlayerOutSwing();
    }
}

const std::vector<engine::Handle<engine::GameObject>>& PlayerManager::WingParents() const {
    const RemoteConfigDataModel& remote = RemoteConfig::Current();
    // The gameplay version wins over the character flag: with version 1 and the new character
    // switched on, the second version's points are used.
    if (remote.IDGamePlayVerion > 0) return m_listParentWingVer2;
    if (remote.IsUseNewCharacter) return m_listParentNew;
    return m_listParent;
}

void PlayerManager::CheckEnablePet() {
    if (const std::string_view* pet =
            TemplateFor(GildrunConfig::PathPetName, EquippedPetOrder(), "pet")) {
        // Nothing records what was created, so each call of this method adds another pet and
        // another set of wings. Start calls it once.
        engine::Templates::Instantiate(*pet, &gameObject());
        engine::Log::Info("[Player] pet " + std::string(*pet) + " shown");
    }
    if (const std::string_view* wing =
            TemplateFor(GildrunConfig::PathWingName, EquippedWingAvatarID(), "wing")) {
        // The pet hangs on the runner itself, but each live attachment point gets its own copy of
        // the wing.
        for (const auto& parent : WingParents()) {
            if (engine::GameObject* point = parent.Get())
                engine::Templates::Instantiate(*wing, point);
        }
        engine::Log::Info("[Player] wing " + std::string(*wing) + " shown");
    }
}

}  // namespace Harbix::Gildrun
