#include "game/finale/trigger_end_game.h"

#include <vector>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_effect.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/list_ballon.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/finale_tuning.h"
#include "game/run/run_song.h"

namespace Harbix::Gildrun {
namespace {

void Fire(const engine::Handle<engine::GameObject>& handle) {
    engine::GameObject* effect = handle.Get();
    if (!effect) return;
    effect->SetActive(true);
    // The effects start as they appear.
    std::vector<engine::ParticleEffect*> parts;
    effect->GetComponentsInChildren(parts);
    for (engine::ParticleEffect* part : parts) part->Play();
}

}  // namespace

void TriggerEndGame::OnEnable() {
    RegisterListener(this, EventInGameConfig::CheckGameLose,
                     MakeCallback(this, &TriggerEndGame::CheckGameLose));
}

void TriggerEndGame::OnDisable() {
    RemoveListener(this, EventInGameConfig::CheckGameLose,
                   MakeCallback(this, &TriggerEndGame::CheckGameLose));
}

void TriggerEndGame::OnDestroy() {
    // The time scale outlives the scene: a run left in slow motion would slow the next one.
    EndSlowMotion();
}

void TriggerEndGame::CheckGameLose(const EventPayload& payload) {
    isLose = payload.GetBool();
    // The verdict comes when the road stops, after the slow motion has begun; a lost run has no
    // throw to end it, so it ends here.
    if (isLose) EndSlowMotion();
}

void TriggerEndGame::EndSlowMotion() {
    if (!m_isSlowMotion) return;
    m_isSlowMotion = false;
    if (engine::Time::TimeScale() == SLOW_MOTION_SCALE) engine::Time::SetTimeScale(1.0f);
}

void TriggerEndGame::OnTriggerPlayer(engine::GameObject* player) {
    if (m_isTriggered) return;
    m_isTriggered = true;

    Fire(m_particle1);
    Fire(m_particle2);
    // The runner's steering moves the runner object itself, so that is what goes to the middle.
    if (player) engine::Tweens::LocalMoveX(player, 0.0f, CENTRE_RUNNER_TIME);
    if (engine::GameObject* row = m_Bongbay.Get()) {
        if (auto* balloons = row->GetComponent<ListBallon>()) balloons->ActiveBallon();
    }
    PostEvent(this, EventInGameConfig::OnSetRoadEndgame, transform().Parent());
    StartCoroutine(IESlowMotion());

    RunSong& song = RunSong::Current();
    song.StopSong();
    song.PlaySoundInstance(GildrunSoundPath::Music_Bg_Endgame);
    SoundManager::Instance().PlaySound(GildrunSoundPath::Fireworks_Shot, false);
}

engine::Routine TriggerEndGame::IESlowMotion() {
    co_await engine::WaitForSeconds(DELAY_SLOW_MOTION);
    if (isLose) co_return;
    if (engine::Transform* road = transform().Parent()) {
        // Off the scrolling road, onto the scene's root, where it eases to a stop before the
        // runner.
        if (engine::Transform* parent = road->Parent()) road->SetParent(parent->Root(), true);
        glm::vec3 rest = road->Position();
        rest.z = FinaleTuning::kEndRoadRestZ;
        engine::Tweens::Move(&road->gameObject(), rest, END_ROAD_SETTLE_TIME);
    }
    engine::Time::SetTimeScale(SLOW_MOTION_SCALE);
    m_isSlowMotion = true;
}

}  // namespace Harbix::Gildrun
