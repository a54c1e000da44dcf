/*
 * Shows the score on a bar and sends coins flying to its marker. Awake decides whether the
 * component takes part, and Start then measures the bar, which has to happen before a score can
 * place the marker. Each score becomes a fraction of the last milestone that drives both marker
 * and fill, while the icons compare the score itself with their own milestones. Coins come from
 * the shared object pool and go back to it when their flight ends.
 */
#include "game/player/slide_item_controller.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device_info.h"
#include "engine/pool/object_pool.h"
#include "game/content/remote_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kCoinFlySeconds = 0.5f;

// NaN (a zero milestone with a zero score) reads as 0.
float Clamp01(float value) {
    // Every comparison with NaN is false, so it falls through both tests to 0.
    if (value > 1.0f) return 1.0f;
    return value > 0.0f ? value : 0.0f;
}

}  // namespace

// Overwrites any value set on the component beforehand, and must run before Start, which reads the
// flag.
void SlideItemController::Awake() {
    m_useNewVerGamePlay = RemoteConfig::Current().IDGamePlayVerion > 0;
}

void SlideItemController::Start() {
    if (!m_useNewVerGamePlay) InitializeSlide();
}

void SlideItemController::InitializeSlide() {
    // Two milestones with a count of 3 are replaced by the defaults; a list longer than the count
    // is kept.
    if (static_cast<int>(m_arrayPointValue.size()) < m_countPoint) {
        engine::Log::Error("SlideItemController: " + std::to_string(m_arrayPointValue.size()) +
                           " milestones, needs " + std::to_string(m_countPoint) +
                           "; using the default ones");
        m_arrayPointValue.assign(PlayerTuning::m_arrayPointValue.begin(),
                                 PlayerTuning::m_arrayPointValue.end());
        // The count has to follow the new list: left at 5 with three milestones, it would make
        // UpdateScoreValue return at once.
        m_countPoint = static_cast<int>(m_arrayPointValue.size());
    }
    for (std::size_t i = 0; i < m_arrayIcon.size(); ++i) {
        engine::ui::Image* icon = m_arrayIcon[i].Get();
        if (icon && i < m_arrayItemDisable.size()) icon->sprite = m_arrayItemDisable[i];
    }
    engine::GameObject* end = m_posStartAndEnd[0].Get();
    engine::GameObject* start = m_posStartAndEnd[1].Get();
    if (!end || !start) {
        engine::Log::Warning("SlideItemController: bar start or end missing; the marker stays");
        // With a zero length, later scores put the marker at the bar's start, or leave it alone if
        // the start is missing too.
        m_distanceSlide = 0.0f;
        return;
    }
    // The length is signed, so a bar that runs leftwards works as well. Start, end and marker are
    // read in local positions and so need the same parent space.
    m_distanceSlide = end->transform().LocalPosition().x - start->transform().LocalPosition().x;
}

void SlideItemController::UpdateScoreValue(int value) {
    // A count below 1 would index before the list's first entry.
    if (m_useNewVerGamePlay || m_countPoint < 1 ||
        static_cast<int>(m_arrayPointValue.size()) < m_countPoint) {
        return;
    }
    const float full = m_arrayPointValue[static_cast<std::size_t>(m_countPoint - 1)];
    // With a last milestone of 190, a score of 95 gives 0.5 and 240 is held at 1.
    const float f = Clamp01(static_cast<float>(value) / full);
    engine::GameObject* start = m_posStartAndEnd[1].Get();
    if (engine::GameObject* marker = m_slideBarPos.Get(); marker && start) {
        // Counting from the start each time keeps the marker exact, and lets it move back when the
        // score drops.
        glm::vec3 p = start->transform().LocalPosition();
        p.x += f * m_distanceSlide;
        marker->transform().SetLocalPosition(p);
    }
    if (engine::ui::Image* fill = m_imgSlideFull.Get()) fill->SetFillAmount(f);
    ShowIcons(static_cast<float>(value));
}

void SlideItemController::ShowIcons(float value) {
    const std::size_t count = std::min(m_arrayIcon.size(), m_arrayPointValue.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::ui::Image* icon = m_arrayIcon[i].Get();
        if (!icon) continue;
        // Reaching a milestone exactly counts: with the defaults, 120 lights the first two icons.
        // A falling score switches icons back.
        const bool reached = value >= m_arrayPointValue[i];
        const auto& sprites = reached ? m_arrayItemEnable : m_arrayItemDisable;
        if (i < sprites.size()) icon->sprite = sprites[i];
    }
}

glm::vec3 SlideItemController::RunnerCanvasPosition() const {
    const engine::Camera* camera = m_mainCamera.Get();
    const engine::GameObject* runner = m_playerPosition.Get();
    if (!camera || !runner) {
        // Without them the coins set off from wherever the anchor already is.
        const engine::GameObject* anchor = m_currentPos.Get();
        return anchor ? anchor->transform().LocalPosition() : glm::vec3(0.0f);
    }
    // On a 1080 by 1920 screen, the point (540, 480) becomes (0, -480).
    const glm::vec3 screen = camera->WorldToScreenPoint(runner->transform().Position());
    // Canvas units are screen pixels with the origin at the canvas's centre.
    return {screen.x - 0.5f * static_cast<float>(engine::DeviceInfo::ScreenWidth()),
            screen.y - 0.5f * static_cast<float>(engine::DeviceInfo::ScreenHeight()), 0.0f};
}

void SlideItemController::CreateCoinFly() {
    if (m_useNewVerGamePlay) return;
    engine::GameObject* anchor = m_currentPos.Get();
    engine::GameObject* marker = m_slideBarPos.Get();
    if (!anchor || !marker) return;
    // The anchor moves first because its world position is where the coin is spawned; this turns
    // canvas units into world space.
    anchor->transform().SetLocalPosition(RunnerCanvasPosition());

    auto& pool = engine::World::Current().System<engine::ObjectPool>();
    engine::GameObject* coin =
        pool.Spawn(GildrunConfig::FxCoinTrail, anchor->transform().Position(),
                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
    if (!coin) return;
    // The callback runs half a second later, when the coin or the effect may be gone, so it holds
    // handles instead of pointers or this component.
    const engine::Handle<engine::GameObject> flying(coin);
    const engine::Handle<engine::ParticleEffect> effect = m_effectEatMoney;
    engine::Tweens::Move(coin, marker->transform().Position(), kCoinFlySeconds)
        .OnComplete([flying, effect] {
            if (effect) effect->Play();
            // The world may have ended during the flight, so it is looked up again and may be
            // null.
            engine::World* world = engine::World::CurrentOrNull();
            if (engine::GameObject* c = flying.Get(); c && world) {
                world->System<engine::ObjectPool>().Despawn(c);
            }
        });
}

}  // namespace Harbix::Gildrun
