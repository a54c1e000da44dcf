/*
 * Builds the home panel and sells its three upgrades for coins or a watched ad. Levels live in
 * PlayerPrefs: CheckIndex copies them into m_indexUpgrade, from which the level texts and prices
 * are derived. A click pays from the profile or waits for an ad, and both ways end in
 * OnRewardUpgrade, which stores the new level and refreshes the cards. m_currentCoin is the
 * balance taken at opening and after a coin purchase; CheckEnable compares prices with it to
 * choose between the coin and the ad pill. The other buttons post events or load scenes.
 */
#include "game/home/ui_pop_up_upgrade.h"

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr std::string_view kTag = "[Upgrade] ";

// Clamps a 64-bit result to the int range, so a huge price or level stops at INT_MAX instead of
// turning negative.
int Saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string UpgradeKey(int index) {
    return std::string(GildrunConfig::BASE_UPGRADE[static_cast<std::size_t>(index)]);
}

std::string FirstTimeKey(int n) {
    return std::string(HxPlayerPrefsDefine::FIRST_TIME_CHECK_PLAY_MAIN_GAME) + std::to_string(n);
}

// Marks the hint of `n` as seen; true if this is the first time.
bool TakeFirstTime(int n) {
    // A missing key reads as 0, meaning not yet seen. The mark is written by the question itself,
    // so a second call for the same number returns false.
    const std::string key = FirstTimeKey(n);
    if (engine::PlayerPrefs::GetInt(key, 0) != 0) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

void SetText(const Handle<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.Get()) t->text = std::move(text);
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void LogAccumulated(std::string_view name, const EventParams& params) {
    Ports::Analytics().LogEventAccumulated(name, params);
}

template <class C>
C* AddChild(GameObject* parent, std::string name) {
    return GameObject::Create(std::move(name), parent)->AddComponent<C>();
}

UIButton* AddButton(GameObject* parent, std::string name, std::function<void()> onClick) {
    auto* button = AddChild<UIButton>(parent, std::move(name));
    button->AddListener(std::move(onClick));
    return button;
}

// The pill under a card's price; taps on it go to the card.
GameObject* PricePill(GameObject* card, std::string name, std::string sprite, glm::vec4 color) {
    // Both pills of a card share this place, and CheckEnable later leaves one of them active.
    engine::ui::Image* image = UIStyle::PanelChild(card, std::move(name), {0.0f, -75.0f, 0.0f},
                                                   {240.0f, 96.0f}, color, 48.0f);
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return &image->gameObject();
}

// The home panel over the road: balance and settings at the top, the game's name, a big PLAY
// (the close button, which starts the run) and a bottom sheet with the three upgrade cards and
// the ways to the song list and the shop.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpUpgrade::ResourcePathUIPopUpUpgrade)), parent);
    auto* popup = root->AddComponent<UIPopUpUpgrade>();
    const Handle<UIPopUpUpgrade> self(popup);
    // Wraps a method so that a tap looks the popup up through its handle and does nothing once it
    // is gone.
    auto call = [self](void (UIPopUpUpgrade::*handler)()) {
        return [self, handler] {
            if (UIPopUpUpgrade* p = self.Get()) (p->*handler)();
        };
    };

    Style::PanelChild(root, "Sheet", {0.0f, -640.0f, 0.0f}, {960.0f, 600.0f}, Style::kPanel);
    Style::Label(root, "TxtUpgrades", "UPGRADES", {0.0f, -395.0f, 0.0f}, 48.0f, Style::kGold);
    popup->m_txtCoin = Style::CoinPill(root, {332.0f, 840.0f, 0.0f}, {290.0f, 120.0f}, 60.0f,
                                       Style::kPurpleDark, Style::kWhite);
    Style::Label(root, "TxtName", "GILDRUN", {0.0f, 520.0f, 0.0f}, 160.0f, Style::kGold)
        ->outlineWidth = 9.0f;
    Style::Label(root, "TxtSlogan", "Run to the beat. Get rich!", {0.0f, 390.0f, 0.0f},
                 Style::kBodySize);

    // PLAY gets no listener here, unlike the buttons from AddButton: it is handed over as the
    // inherited close button.
    popup->m_btnClosePopUp = AddChild<UIButton>(root, "ButtonClose");
    Style::DressButton(popup->m_btnClosePopUp->gameObject(), {0.0f, -200.0f, 0.0f},
                       {620.0f, 200.0f}, Style::kGreen, "PLAY", 100.0f);
    Style::DressSettingsButton(
        AddButton(root, "ButtonSetting", call(&UIPopUpUpgrade::OnButtonSetting))->gameObject(),
        {-390.0f, 840.0f, 0.0f});
    Style::DressButton(
        AddButton(root, "ButtonListSong", call(&UIPopUpUpgrade::OnButtonListSong))->gameObject(),
        {-230.0f, -860.0f, 0.0f}, {420.0f, 130.0f}, Style::kPurple, "SONGS");
    Style::DressButton(
        AddButton(root, "ButtonShopSkin", call(&UIPopUpUpgrade::OnButtonShopSkin))->gameObject(),
        {230.0f, -860.0f, 0.0f}, {420.0f, 130.0f}, Style::kGoldDark, "SHOP");
    popup->m_txtDistance =
        Style::Label(root, "TxtDistance", "", {0.0f, -40.0f, 0.0f}, 44.0f, Style::kGold);
    // Where the cards go, while none has unlocked yet.
    popup->m_txtLocked =
        Style::Label(root, "TxtLocked", "", {0.0f, -590.0f, 0.0f}, Style::kBodySize);

    constexpr std::array<std::string_view, UIPopUpUpgrade::kUpgradeCount> kCardNames = {
        "STRENGTH", "OFFLINE", "DISTANCE"};
    for (int i = 0; i < UIPopUpUpgrade::kUpgradeCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The index is captured by value, because the loop variable is gone by the time of a tap.
        UIButton* button =
            AddButton(root, std::string(UIPopUpUpgrade::kButtonNames[slot]), [self, i] {
                if (UIPopUpUpgrade* p = self.Get()) p->OnClick(i);
            });
        GameObject* b = &button->gameObject();
        // Cards sit 310 apart around the centre: x is -310, 0 and 310 for indices 0, 1 and 2.
        Style::DressButton(*b, {-310.0f + 310.0f * static_cast<float>(i), -590.0f, 0.0f},
                           {290.0f, 280.0f}, Style::kCard, "");
        popup->m_listButtonUpgrades[slot] = b;
        Style::Label(b, "TxtName", kCardNames[slot], {0.0f, 90.0f, 0.0f}, 42.0f, Style::kGold);
        // The price sits on a gold pill when the coins suffice, on a purple "AD" pill when not.
        GameObject* pay = PricePill(b, "Image", "ui_btn_upgrade", Style::kGoldDark);
        GameObject* ad = PricePill(b, "ImageReward", "ui_btn_upgrade_ads", Style::kPurple);
        Style::Label(ad, "TxtAd", "AD", {-95.0f, 0.0f, 0.0f}, 32.0f, Style::kGold);
        popup->m_listImage[slot] = pay;
        popup->m_listImageReward[slot] = ad;
        popup->m_listTxtLevel[slot] =
            Style::Label(b, "TxtLevel", "", {0.0f, 20.0f, 0.0f}, Style::kBodySize);
        // One price label serves both pills: it belongs to the card and sits at the same height as
        // they do.
        popup->m_listTxtScoreUpgrade[slot] =
            Style::Label(b, "TxtPrice", "", {0.0f, -75.0f, 0.0f}, Style::kBodySize);
        auto* particle = AddChild<engine::ParticleEffect>(b, "Particle");
        particle->kind = "ui_fx_upgrade";
        particle->duration = 1.0f;
        popup->m_particleOnClick[slot] = particle;
    }
    return root;
}

}  // namespace

void UIPopUpUpgrade::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpUpgrade), Build);
}

// Grows linearly from kBasePrice at level 0; with a step of 100, level 3 costs 300 more than that.
// The product is taken in 64 bits, so an overflow can't wrap to a negative, affordable price.
int UIPopUpUpgrade::Price(int priceStep, int level) {
    return Saturate(static_cast<long long>(priceStep) * level + kBasePrice);
}

std::string UIPopUpUpgrade::DistanceFactorText(int level) {
    char text[32];
    // Fifteen significant digits hide binary rounding: level 1 gives 1.4 rather than
    // 1.4000000000000001, and level 3 gives 2 with no trailing zeros.
    std::snprintf(text, sizeof text, "%.15g", 1.1 + 0.3 * level);
    return text;
}

bool UIPopUpUpgrade::IsUpgradeIndex(int index) {
    return index >= 0 && index < kUpgradeCount;
}

// An unknown index costs INT_MAX rather than reading outside the arrays. The price follows
// m_indexUpgrade, so CheckIndex has to run before a price is used.
int UIPopUpUpgrade::PriceOf(int index) const {
    if (!IsUpgradeIndex(index)) return INT_MAX;
    const auto slot = static_cast<std::size_t>(index);
    return Price(m_listScore[slot], m_indexUpgrade[slot]);
}

// The balance must be in m_currentCoin before CheckEnable picks the pills. OnCoinChange is called
// once by hand to fill the balance text, since the listener added after it only hears later
// changes.
void UIPopUpUpgrade::OnEnable() {
    UIPopUp::OnEnable();
    m_indexUpgrade = {0, 0, 0};
    CheckIndex();
    CheckLevel();
    CheckScoreUpgrade();
    LogAccumulated("menuhome_open", {});
    m_currentCoin = ProfileManager::Instance().Coin();
    CheckEnable();
    OnCoinChange();
    RegisterListener(this, HxEventID::CoinChanged,
                     MakeCallback(this, &UIPopUpUpgrade::OnCoinChange));
    SetButtonVisibility();
}

void UIPopUpUpgrade::OnDisable() {
    RemoveListener(this, HxEventID::CoinChanged, MakeCallback(this, &UIPopUpUpgrade::OnCoinChange));
}

void UIPopUpUpgrade::CheckIndex() {
    for (int i = 0; i < kUpgradeCount; ++i) {
        int level = engine::PlayerPrefs::GetInt(UpgradeKey(i), 0);
        // Levels only rise from 0; a negative one would make the next level pay the player.
        if (level < 0) {
            engine::Log::Warning(std::string(kTag) + "stored level " + std::to_string(level) +
                                 " of " + UpgradeKey(i) + " is not usable; it reads as 0");
            level = 0;
        }
        m_indexUpgrade[static_cast<std::size_t>(i)] = level;
    }
}

// Shows levels counted from 1, so a stored 0 reads as 1. The sum is made in 64 bits because a
// level can be saturated at INT_MAX.
void UIPopUpUpgrade::CheckLevel() {
    for (std::size_t i = 0; i < kUpgradeCount; ++i) {
        SetText(m_listTxtLevel[i],
                std::string(text_LevelUpGrade) +
                    std::to_string(static_cast<long long>(m_indexUpgrade[i]) + 1));
    }
    SetText(m_txtDistance, std::string(GildrunConfig::text_DIstance) +
                               DistanceFactorText(m_indexUpgrade[kDistance]));
}

void UIPopUpUpgrade::CheckScoreUpgrade() {
    for (int i = 0; i < kUpgradeCount; ++i) {
        SetText(m_listTxtScoreUpgrade[static_cast<std::size_t>(i)], std::to_string(PriceOf(i)));
    }
}

void UIPopUpUpgrade::CheckEnable() {
    CheckIndex();
    CheckLevel();
    CheckScoreUpgrade();
    for (int i = 0; i < kUpgradeCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A balance equal to the price still buys with coins: 200 against 200 offers no ad, 199
        // does.
        const bool offersAd = m_currentCoin < PriceOf(i);
        SetActive(m_listImageReward[slot], offersAd);
        SetActive(m_listImage[slot], !offersAd);
    }
}

// Refreshes only the balance text, from the profile; the pills follow m_currentCoin and change in
// CheckEnable.
void UIPopUpUpgrade::OnCoinChange(const EventPayload& /*sender*/) {
    ShowCoins(m_txtCoin.Get(), ProfileManager::Instance().Coin());
}

// Meant to run once per opening, since at level 3 the result depends on the call: the first marks
// the hint as seen and shows offline alone, a later one shows strength and offline together. A
// level that matches no branch hides all three cards.
void UIPopUpUpgrade::SetButtonVisibility() {
    const int level = ProfileManager::Instance().CurrentLevel();
    std::array<bool, kUpgradeCount> shown = {false, false, false};
    if (level == kFirstUpgradeLevel) {  // strength alone
        // Only the mark matters here; the result doesn't change what is shown.
        TakeFirstTime(3);
        shown = {true, false, false};
    } else if (level == 3) {
        // The level that introduces offline earning shows it alone the first time.
        shown = {!TakeFirstTime(4), true, false};
    } else if (level >= 4) {
        shown = {true, true, true};
    }
    for (std::size_t i = 0; i < kUpgradeCount; ++i) SetActive(m_listButtonUpgrades[i], shown[i]);
    // An empty box says when it fills, in the levels the HUD shows (counted from 1).
    const bool locked = !shown[0] && !shown[1] && !shown[2];
    if (engine::ui::Text* text = m_txtLocked.Get()) {
        text->text = locked ? "Upgrades unlock at level " + std::to_string(kFirstUpgradeLevel + 1)
                            : std::string();
        if (text->gameObject().ActiveSelf() != locked) text->gameObject().SetActive(locked);
    }
}

void UIPopUpUpgrade::OnClick(int index) {
    if (!IsUpgradeIndex(index)) {
        engine::Log::Warning(std::string(kTag) + "upgrade " + std::to_string(index) +
                             " does not exist");
        return;
    }
    UIHooks::PlayButtonSound();
    // The levels are read again so that the price matches the store at the moment of the tap.
    CheckIndex();
    const int price = PriceOf(index);
    ProfileManager& profile = ProfileManager::Instance();
    // The balance itself is checked too, so a stale m_currentCoin can never spend below zero.
    if (m_currentCoin < price || profile.Coin() < price) {
        const Handle<UIPopUpUpgrade> self(this);
        Ports::Ads().ViewRewardedVideo([self, index] {
            UIPopUpUpgrade* popup = self.Get();
            if (!popup) {
                engine::Log::Warning(std::string(kTag) + "reward earned after the popup was gone");
                return;
            }
            // Time has passed since the tap, so the upgrade builds on the level stored now. The
            // event names the level as the card showed it, before the rise: a stored 2 is logged
            // as 3.
            popup->CheckIndex();
            const auto slot = static_cast<std::size_t>(index);
            LogAccumulated(
                "view_ads_to_unlock_level",
                {{"type", std::string(TrackingType[slot])},
                 {"level_name",
                  std::to_string(static_cast<long long>(popup->m_indexUpgrade[slot]) + 1)}});
            popup->OnRewardUpgrade(index);
            popup->PlayEffect(index);
        });
        return;
    }
    // The new balance must be in m_currentCoin before OnRewardUpgrade compares it with prices: 500
    // less a price of 200 leaves 300, and a next price of 350 turns the card to an ad.
    profile.SetCoinSavedNow(profile.Coin() - price);
    m_currentCoin = profile.Coin();
    OnRewardUpgrade(index);
    PlayEffect(index);
}

// Shared by coin purchases and ads, and charges nothing itself. The new level must be stored
// before CheckEnable, which reloads the levels and would otherwise put the old one back.
void UIPopUpUpgrade::OnRewardUpgrade(int index) {
    if (!IsUpgradeIndex(index)) return;
    const auto slot = static_cast<std::size_t>(index);
    m_indexUpgrade[slot] = Saturate(static_cast<long long>(m_indexUpgrade[slot]) + 1);
    CheckScoreUpgrade();
    if (!engine::PlayerPrefs::SetInt(UpgradeKey(index), m_indexUpgrade[slot])) {
        engine::Log::Error(std::string(kTag) + "could not store " + UpgradeKey(index));
    }
    std::array<bool, kUpgradeCount> offeredAd{};
    for (std::size_t i = 0; i < kUpgradeCount; ++i) {
        // Taken before CheckEnable so that the last loop can tell which cards changed between
        // coins and ad.
        const GameObject* ad = m_listImageReward[i].Get();
        offeredAd[i] = ad && ad->ActiveSelf();
    }
    CheckEnable();
    // The bought card now costs more, and a card that turned from coins to an ad (or back)
    // does something else: a double tap's second tap must not buy again or start the ad.
    for (std::size_t i = 0; i < kUpgradeCount; ++i) {
        const GameObject* ad = m_listImageReward[i].Get();
        if (i == slot || offeredAd[i] != (ad && ad->ActiveSelf())) {
            UIButton::ActionChanged({m_listButtonUpgrades[i]});
        }
    }
}

void UIPopUpUpgrade::PlayEffect(int index) {
    if (!IsUpgradeIndex(index)) return;
    if (engine::ParticleEffect* effect = m_particleOnClick[static_cast<std::size_t>(index)].Get()) {
        effect->Play();
    }
}

// Listeners hear of the close only after the base class has done its part.
void UIPopUpUpgrade::ClosePopUp(bool hasSound, bool closeByButtonBack) {
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    PostEvent(this, EventInGameConfig::OnClosePopUpUpgrade);
}

void UIPopUpUpgrade::OnButtonSetting() {
    UIHooks::PlayButtonSound();
    PostEvent(this, EventInGameConfig::OnOpenPopUpSetting);
}

// Leaves the panel by loading a scene, while the settings button only posts an event.
void UIPopUpUpgrade::OnButtonListSong() {
    UIHooks::PlayButtonSound();
    Ports::Scenes().LoadScene(SceneID::MenuHome);
}

void UIPopUpUpgrade::OnButtonShopSkin() {
    UIHooks::PlayButtonSound();
    Ports::Scenes().LoadScene(SceneID::ShopSkin);
}

}  // namespace Harbix::Gildrun
