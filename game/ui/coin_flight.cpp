/*
 * Builds a pool of hidden coin images and sends idle ones flying in a burst. A coin's active flag
 * is the only record that it is in use: Fly picks inactive coins and activates them, and a timer
 * coroutine or Reset deactivates them for reuse. The pool holds handles, so coins destroyed along
 * with their popup are skipped.
 */
#include "game/ui/coin_flight.h"

#include <cmath>
#include <numbers>
#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun::CoinFlight {
namespace {

using engine::GameObject;
using engine::Handle;

// Returns an offset on or inside a circle of radius 1, which the caller scales. A random value of
// 0.25 gives radius 0.5, so a quarter of the coins land in the inner half, which is a quarter of
// the area.
glm::vec2 ScatterOffset(Scatter scatter) {
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads coins evenly over the circle instead of crowding its centre.
    const float radius =
        scatter == Scatter::InsideCircle ? std::sqrt(engine::Random::Value()) : 1.0f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Holds a handle because the coin may be destroyed while the coroutine waits between frames.
engine::Routine TurnOffIE(Handle<GameObject> object, float time) {
    while (time > 0.0f) {
        co_await engine::NextFrame();
        time -= engine::Time::DeltaTime();
    }
    if (GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void BuildPool(GameObject* root, int count, std::vector<Handle<GameObject>>& pool) {
    namespace Style = UIStyle;
    GameObject* coins = GameObject::Create("Coins", root);
    coins->transform().ReserveChildren(count);
    // A negative count is taken as zero, since casting it to size_t would ask for a huge
    // reservation.
    pool.reserve(pool.size() + static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        GameObject* coin = GameObject::Create("Coin" + std::to_string(i), coins);
        engine::ui::Image* image = Style::Panel(*coin, {72.0f, 72.0f}, Style::kGold, 36.0f);
        image->sprite = "ui_coin";
        // Flying coins must not take taps meant for the buttons beneath them.
        image->raycastTarget = false;
        coin->SetActive(false);
        pool.emplace_back(coin);
    }
}

int Fly(engine::Component& host, const std::vector<Handle<GameObject>>& pool,
        const glm::vec3& start, const glm::vec3& destination, int number, const Timing& timing,
        std::string_view tag) {
    int shown = 0;
    for (const Handle<GameObject>& image : pool) {
        if (shown >= number) break;
        GameObject* coin = image.Get();
        if (!coin || coin->ActiveSelf()) continue;
        ++shown;
        coin->transform().SetPosition(start);
        coin->SetActive(true);
        const glm::vec2 offset = ScatterOffset(timing.scatter) * timing.scatterRadius;
        const glm::vec3 scatter = start + glm::vec3(offset.x, offset.y, 0.0f);
        engine::Tweens::CreateSequence(coin)
            .Append(engine::Tweens::Move(
                coin, scatter, engine::Random::Range(timing.scatterMin, timing.scatterMax)))
            .AppendInterval(engine::Random::Range(timing.pauseMin, timing.pauseMax))
            .Append(engine::Tweens::Move(coin, destination, timing.flyToDestination))
            .AppendCallback([] {
                Harbix::SoundManager::Instance().PlaySoundInstance(GildrunSoundPath::Coin, false);
            });
        // The lifetime has to outlast the longest flight or the coin vanishes on the way. With the
        // default timing that is 0.3 + 0.2 + 0.45 = 0.95 seconds against 1.35.
        host.StartCoroutine(TurnOffIE(coin, timing.lifetime));
    }
    if (shown < number) {
        engine::Log::Info(std::string(tag) + "coin pool ran out: " + std::to_string(shown) +
                          " of " + std::to_string(number) + " shown");
    }
    return shown;
}

void Reset(const std::vector<Handle<GameObject>>& pool) {
    for (const Handle<GameObject>& image : pool) {
        GameObject* coin = image.Get();
        if (!coin) continue;
        // Stopped before hiding, because Fly may pick any inactive coin again and an old tween
        // would pull it off its new path.
        engine::Tweens::KillTweensOf(coin);
        coin->SetActive(false);
    }
}

}  // namespace Harbix::Gildrun::CoinFlight
