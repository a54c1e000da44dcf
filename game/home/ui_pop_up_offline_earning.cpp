/*
 * Builds and runs the popup that pays out coins earned offline. OnEnable loads the stored count
 * and resets the state; both claim buttons lead to Claim, the reward one by way of an ad that
 * doubles m_coinEarned first. Claim starts the coin flight and WaitCoinFly, which adds
 * m_coinEarned to the profile and closes the popup. m_isClaimed blocks a second claim, m_isPaid a
 * second payment, and m_opening ties an ad's callback to the opening that asked for it.
 */
#include "game/home/ui_pop_up_offline_earning.h"

#include <climits>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/coin_counter.h"
#include "game/ui/coin_flight.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr std::string_view kTag = "[OfflineEarning] ";

// Adds in 64 bits and clamps to the int range, because signed overflow is undefined: 2,000,000,000
// doubled is 4,000,000,000 and comes back as INT_MAX, 2,147,483,647.
int SaturatedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

GameObject* AddPoint(GameObject* parent, std::string name, const glm::vec3& position) {
    GameObject* point = GameObject::Create(std::move(name), parent);
    point->transform().SetLocalPosition(position);
    return point;
}

// A panel with the amount, a purple "x2" for an ad and a green claim. Coins burst from the
// button that was pressed and fly to the balance at the top of the screen.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{920.0f, 1040.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpOfflineEarning::ResourcePathUIPopUpEarning)),
        parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpOfflineEarning>();
    const Handle<UIPopUpOfflineEarning> self(popup);
    Style::Title(root, "WELCOME BACK!", kPanel.y);
    Style::Label(root, "TxtInfo", "Your runners kept earning\nwhile you were away",
                 {0.0f, 250.0f, 0.0f}, 44.0f);
    popup->m_txtClaim =
        Style::CoinPill(root, {0.0f, 80.0f, 0.0f}, {620.0f, 170.0f}, 110.0f, Style::kPurpleDark,
                        Style::kGold, {.pill = "AmountBar", .text = "TxtClaim"});
    auto addButton = [&](std::string name, void (UIPopUpOfflineEarning::*handler)()) {
        return &AddPopUpButton(root, std::move(name), self, handler)->gameObject();
    };
    popup->m_buttonEarned = addButton("ButtonClaim", &UIPopUpOfflineEarning::OnClickClaim);
    Style::DressButton(*popup->m_buttonEarned, {0.0f, -370.0f, 0.0f}, {520.0f, 150.0f},
                       Style::kGreen, "CLAIM");
    popup->m_buttonReward = addButton("ButtonReward", &UIPopUpOfflineEarning::OnClickReward);
    Style::DressButton(*popup->m_buttonReward, {0.0f, -160.0f, 0.0f}, {680.0f, 190.0f},
                       Style::kPurple, "");
    Style::Label(popup->m_buttonReward.Get(), "TxtX2", "x2", {-230.0f, 0.0f, 0.0f}, 80.0f,
                 Style::kGold);
    Style::Label(popup->m_buttonReward.Get(), "TxtAd", "WATCH AD", {-230.0f, -62.0f, 0.0f}, 28.0f);
    // Not m_btnClosePopUp: closing here claims first when coins are due.
    Style::DressCloseButton(*addButton("ButtonClose", &UIPopUpOfflineEarning::OnButtonClosePopUp),
                            kPanel);
    popup->m_txtReward = Style::Label(root, "TxtReward", "0", {70.0f, -160.0f, 0.0f}, 80.0f);

    // In the popup's own units: the balance sits at the top right of the screen.
    popup->m_objDestination = AddPoint(root, "Destination", {325.0f, 840.0f, 0.0f});
    // Both spawn points repeat the local positions of their buttons, y -370 for the claim and -160
    // for the reward, so a moved button needs its point moved too.
    popup->m_objDefaultSpawnCoin = AddPoint(root, "DefaultSpawnCoin", {0.0f, -370.0f, 0.0f});
    popup->m_objRewardSpawnCoin = AddPoint(root, "RewardSpawnCoin", {0.0f, -160.0f, 0.0f});
    // Passed on as the scatter radius as it stands, not squared, in place of the field's default
    // of 0.7.
    popup->distanceSquareSpawn = 160.0f;

    // Twenty images cover the larger burst, the 20 coins of a doubled claim; a plain claim asks
    // for 15.
    CoinFlight::BuildPool(root, UIPopUpOfflineEarning::kTemplateCoinImages, popup->listImageCoin);
    return root;
}

}  // namespace

void UIPopUpOfflineEarning::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpEarning), Build);
}

void UIPopUpOfflineEarning::OnEnable() {
    UIPopUp::OnEnable();
    ResetCoins();
    m_isClaimed = false;
    m_isPaid = false;
    // A callback from an ad started in an earlier opening now holds an old number and is refused.
    ++m_opening;

    m_coinEarned = engine::PlayerPrefs::GetInt(GildrunConfig::COIN_OFFLINE, 0);
    // A clock set back stores a negative count; claiming it would take coins away.
    if (m_coinEarned < 0) {
        engine::Log::Warning(std::string(kTag) + "stored offline coins " +
                             std::to_string(m_coinEarned) + " read as 0");
        m_coinEarned = 0;
    }
    // At zero both claim buttons are hidden, and the close button takes its plain closing branch.
    const bool hasCoins = m_coinEarned != 0;
    if (GameObject* b = m_buttonEarned.Get()) b->SetActive(hasCoins);
    if (GameObject* b = m_buttonReward.Get()) b->SetActive(hasCoins);
    ShowCoins(m_txtClaim.Get(), m_coinEarned);
    if (engine::ui::Text* t = m_txtReward.Get()) {
        t->text = std::to_string(SaturatedSum(m_coinEarned, m_coinEarned));
    }
}

void UIPopUpOfflineEarning::OnClickClaim() {
    if (m_isClaimed) return;
    UIHooks::PlayButtonSound();
    Claim(m_objDefaultSpawnCoin, kClaimCoins);
}

// Showing the ad claims nothing yet, so the plain claim stays open while it runs. The callback
// therefore checks again when the reward comes: the popup must still exist, be in the same
// opening, be unclaimed and be active in the scene.
void UIPopUpOfflineEarning::OnClickReward() {
    if (m_isClaimed) return;
    UIHooks::PlayButtonSound();
    const Handle<UIPopUpOfflineEarning> self(this);
    const int opening = m_opening;
    Ports::Ads().ViewRewardedVideo([self, opening] {
        UIPopUpOfflineEarning* popup = self.Get();
        if (!popup || popup->m_opening != opening || popup->m_isClaimed ||
            !popup->gameObject().ActiveInHierarchy()) {
            engine::Log::Info(std::string(kTag) + "reward earned after the claim; not paid twice");
            return;
        }
        // Doubling must come before the payout reads the field: 500 becomes 1000 here, and
        // WaitCoinFly later adds 1000.
        popup->m_coinEarned = SaturatedSum(popup->m_coinEarned, popup->m_coinEarned);
        popup->Claim(popup->m_objRewardSpawnCoin, kRewardCoins);
    });
}

void UIPopUpOfflineEarning::OnButtonClosePopUp() {
    if (m_coinEarned != 0) {
        OnClickClaim();
    } else {
        ClosePopUp(true);
    }
}

// Sets the flag before the flight starts, so a second tap finds the claim taken. The positions are
// read here, at the moment of the claim.
bool UIPopUpOfflineEarning::Claim(const Handle<GameObject>& spawn, int number) {
    if (m_isClaimed) return false;
    m_isClaimed = true;
    Show(PositionOf(spawn), PositionOf(m_objDestination), number);
    return true;
}

glm::vec3 UIPopUpOfflineEarning::PositionOf(const Handle<GameObject>& object) const {
    if (GameObject* o = object.Get()) return o->transform().Position();
    engine::Log::Warning(std::string(kTag) + "a coin point is not set; using the popup's");
    return transform().Position();
}

// Starts the flight and the payout timer side by side; the payment depends on the timer, not on
// the coins landing.
void UIPopUpOfflineEarning::Show(const glm::vec3& startPosition,
                                 const glm::vec3& destinationPosition, int number) {
    // Coins land anywhere inside the scatter circle, at the flight's usual pace.
    const CoinFlight::Timing timing{.scatter = CoinFlight::Scatter::InsideCircle,
                                    .scatterRadius = distanceSquareSpawn,
                                    .flyToDestination = kFlyToDestination,
                                    .lifetime = kCoinLifetime};
    CoinFlight::Fly(*this, listImageCoin, startPosition, destinationPosition, number, timing, kTag);
    StartCoroutine(WaitCoinFly());
}

// Reads the balance only after the delay, so coins gained meanwhile are kept: a balance of 1200
// with 500 earned is saved as 1700. The popup closes even if the payment was already made.
engine::Routine UIPopUpOfflineEarning::WaitCoinFly() {
    co_await engine::WaitForSeconds(kPayoutDelay);
    if (!m_isPaid) {
        m_isPaid = true;
        ProfileManager& profile = ProfileManager::Instance();
        profile.SetCoinSavedNow(SaturatedSum(profile.Coin(), m_coinEarned));
    }
    ClosePopUp(true);
}

void UIPopUpOfflineEarning::ResetCoins() {
    CoinFlight::Reset(listImageCoin);
}

}  // namespace Harbix::Gildrun
