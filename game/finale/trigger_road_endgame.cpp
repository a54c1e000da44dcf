/*
 * Posts the camera's pause event when a collider with the weapon tag enters, and lets other
 * contacts pass without effect.
 */
#include "game/finale/trigger_road_endgame.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

void TriggerRoadEndgame::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagWeapon)) return;
    PostEvent(this, EventInGameConfig::OnPauseCamera);
}

}  // namespace Harbix::Gildrun
