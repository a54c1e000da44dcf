/*
 * Posts OnPauseCamera when a collider with the weapon tag enters, and leaves the reaction to that
 * event's listeners; other contacts return early.
 */
#include "game/track/trigger_road_endgame.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/run/event_in_game_config.h"
#include "game/run/gildrun_config.h"
#include "game/shell/event_dispatcher_extension.h"

namespace Harbix::Gildrun {

void TriggerRoadEndgame::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagWeapon)) return;
    PostEvent(this, EventInGameConfig::OnPauseCamera);
}

}  // namespace Harbix::Gildrun
