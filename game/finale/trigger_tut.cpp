/*
 * Switches off its own object on contact, without calling Pop.
 */
#include "game/finale/trigger_tut.h"

#include "engine/core/game_object.h"

namespace Harbix::Gildrun {

void Trigger_Tut::OnTriggerEnter(engine::Collider& /*other*/) {
    gameObject().SetActive(false);
}

}  // namespace Harbix::Gildrun
