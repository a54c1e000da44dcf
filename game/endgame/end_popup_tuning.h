#pragma once
// The feel of the popups that close a finished run: how fast the progress bar and the needle
// move, how many coins fly and how far they scatter, and the coin prize.
#include <glm/vec2.hpp>

namespace Harbix::Gildrun::EndPopupTuning {

// Skin progress: each finished run fills this much of the bar, over this many seconds.
inline constexpr int kProgressStep = 20;
inline constexpr int kProgressFull = 100;
inline constexpr float kProgressAnimation = 1.0f;
// The prize once every wing is owned.
inline constexpr int kCoinPrize = 10000;

// Reward needle: degrees per second, and the sweep from -kNeedleLimit to kNeedleLimit.
inline constexpr float kNeedleSpeed = 10.0f;
inline constexpr float kNeedleLimit = 90.0f;
// Needle angles where the multiplier zones meet: (limit, X2 edge] is X2, down to X5 edge is X5.
inline constexpr float kNeedleX2Edge = 10.0f;
inline constexpr float kNeedleX5Edge = -22.0f;

// Coin flight: coins without and with the ad, the pool the template holds, the first scatter
// radius (in the popup's canvas units) and the timing of one coin.
inline constexpr int kCoinsDefault = 15;
inline constexpr int kCoinsReward = 15;
inline constexpr int kTemplateCoinImages = 20;
inline constexpr float kScatterRadius = 160.0f;
inline constexpr float kScatterMin = 0.15f;
inline constexpr float kScatterMax = 0.3f;
inline constexpr float kPauseMin = 0.1f;
inline constexpr float kPauseMax = 0.2f;
inline constexpr float kFlyToDestination = 0.45f;
inline constexpr float kCoinLifetime = 1.35f;

// Crediting: the wait before the coins are paid and before the next level starts.
inline constexpr float kCreditDelay = 0.5f;
inline constexpr float kNextLevelDelay = 0.5f;

}  // namespace Harbix::Gildrun::EndPopupTuning

// The balance pill of the progress and reward popups: on the panel's top edge, right of centre,
// where it stays clear of the run's score shown above the panel.
namespace Harbix::Gildrun::EndgameWallet {

inline constexpr glm::vec2 kSize{340.0f, 100.0f};
inline constexpr float kCentreX = 250.0f;
// Of the pill's centre above the panel's top edge.
inline constexpr float kRise = 0.0f;
// The coin icon's centre from the pill's centre, where the flying coins land.
inline constexpr float IconX() {
    return -0.5f * kSize.x + 0.5f * kSize.y;
}

}  // namespace Harbix::Gildrun::EndgameWallet
