#pragma once
// The coins a popup sends flying to the balance: a pool of gold coin images built once with the
// template, and a flight that bursts them from a point, holds them a moment, flies them to the
// balance with a clink each and hides them again. Popups keep their own pool, points and numbers.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun::CoinFlight {

// How a coin leaves its start point before flying: somewhere inside the scatter circle, or on
// its rim.
enum class Scatter { InsideCircle, OnCircle };

// The feel of one coin's flight; durations in seconds of game time.
struct Timing {
    Scatter scatter = Scatter::InsideCircle;
    float scatterRadius = 0.7f;
    float scatterMin = 0.15f;
    float scatterMax = 0.3f;
    float pauseMin = 0.1f;
    float pauseMax = 0.2f;
    float flyToDestination = 0.45f;
    float lifetime = 1.35f;
};

// Adds "Coins" under `root` holding `count` inactive coin images "Coin0".., and lists them in
// `pool`.
void BuildPool(engine::GameObject* root, int count,
               std::vector<engine::Handle<engine::GameObject>>& pool);

// Flies up to `number` idle coins of `pool` from `start` to `destination`; their hide timers run
// on `host`. Fewer idle coins than asked fly what there is (logged under `tag`). Returns how many
// flew.
int Fly(engine::Component& host, const std::vector<engine::Handle<engine::GameObject>>& pool,
        const glm::vec3& start, const glm::vec3& destination, int number, const Timing& timing,
        std::string_view tag);

// Stops and hides every coin, as for a popup opened again with coins left mid-flight.
void Reset(const std::vector<engine::Handle<engine::GameObject>>& pool);

}  // namespace Harbix::Gildrun::CoinFlight
