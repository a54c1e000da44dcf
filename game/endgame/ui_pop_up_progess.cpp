/*
 * Fills the shape of the next prize, a wing or coins, by one step per showing and grants it once
 * the bar is full. Init settles the target, draws it and lets ShowPercent store the new progress
 * at once, while tweens only animate the way there. A remote setting decides whether a full bar
 * grants the prize right away or only after a rewarded ad. Each button ends in HandOver, which
 * runs the caller's close action once and opens the coin reward popup before this one hides. The
 * opening counter and the two flags beside it keep late answers and repeated taps from acting.
 */
#include "game/endgame/ui_pop_up_progess.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/endgame/end_popup_tuning.h"
#include "game/endgame/rewarded_video_request.h"
#include "game/endgame/ui_pop_up_endgame_reward.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_shapes.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/coin_counter.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;
namespace Tuning = EndPopupTuning;

constexpr std::string_view kTag = "[SkinProgress] ";
// Wing pictures the template knows; AvatarIDs past it show the plain shape.
constexpr int kTemplateWings = 8;

void LogPlain(std::string_view eventName) {
    Ports::Analytics().LogEvent(eventName);
}

// A default-constructed model stands for "no wing"; ChooseNewTarget stores exactly that when there
// is nothing left to draw.
bool HasWing(const ShopItemDataModel& wing) {
    return !(wing == ShopItemDataModel{});
}

// The silhouettes, in the item's space: each wing's own pair (as the shop draws it), and the coin
// of the coin prize.
constexpr float kSilhouetteHalf = 230.0f;  // inside the glow behind the item
// The face must stay the last piece, because Build recolours the last one. Each radius is half the
// size, which makes the squares round.
const std::vector<SkinShapes::FlatPiece> kCoinShape = {
    {"Coin", {0.0f, 0.0f}, {340.0f, 340.0f}, 170.0f, 0.0f, UIStyle::kGold},
    {"Face", {0.0f, 0.0f}, {230.0f, 230.0f}, 115.0f, 0.0f, UIStyle::kGold},
};
// Partly clear, so overlapping pieces add up: two layers of 0.8 cover 0.96, and the inner piece
// shows darker than its surroundings.
constexpr glm::vec4 kSilhouetteColor{0.0f, 0.0f, 0.0f, 0.8f};
// The inner face of the coin reads as a ring on the silhouette too.
constexpr glm::vec4 kCoinFace{1.0f, 0.90f, 0.45f, 1.0f};

// A turned rectangle's half extents on the card.
glm::vec2 HalfExtent(const SkinShapes::FlatPiece& piece) {
    // Gives the upright box around a turned rectangle. A piece of 200 by 100 turned by 90 degrees
    // has half extents of 50 and 100; at 45 degrees both are about 106. Rounded corners are not
    // taken off.
    const float turn = piece.angle * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(turn));
    const float s = std::fabs(std::sin(turn));
    return 0.5f *
           glm::vec2(piece.size.x * c + piece.size.y * s, piece.size.x * s + piece.size.y * c);
}

// The wing's pair, scaled and centred to fill the item's glow.
std::vector<SkinShapes::FlatPiece> WingSilhouetteShape(std::size_t avatar) {
    constexpr float kPixelsPerMetre = 300.0f;
    // A first picture at a trial scale, used only to measure the pair; the picture that is
    // returned is made again below.
    const std::vector<SkinShapes::FlatPiece> pieces =
        SkinShapes::WingPicture(avatar, glm::vec2(0.0f), kPixelsPerMetre);
    // The bounds start inside out, so the first piece sets both of them.
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const SkinShapes::FlatPiece& piece : pieces) {
        const glm::vec2 half = HalfExtent(piece);
        low = glm::min(low, piece.at - half);
        high = glm::max(high, piece.at + half);
    }
    // Keeps the division below away from zero. With no pieces the difference is hugely negative,
    // and the span becomes 1.
    const glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
    // The longer side is fitted to 460 and the other keeps its proportion: a pair of 300 by 150
    // gets a scale of about 1.53 and ends up 460 by 230.
    const float scale = 2.0f * kSilhouetteHalf / std::max(span.x, span.y);
    // The measured centre is scaled too before it is subtracted, since the new picture is larger
    // by the same factor. This relies on WingPicture growing in proportion to its pixels per
    // metre.
    return SkinShapes::WingPicture(avatar, -0.5f * (low + high) * scale, kPixelsPerMetre * scale);
}

// Draws each piece twice, a dark one and a coloured one created after it at the same place. The
// coloured one is filled from progress, so the dark shape is gradually covered. The returned
// bounds span all pieces and are what PieceFill measures the fill line against.
UIPopUpProgess::Silhouette BuildSilhouette(GameObject* parent, const std::string& name,
                                           const std::vector<SkinShapes::FlatPiece>& shape) {
    UIPopUpProgess::Silhouette silhouette;
    GameObject* root = GameObject::Create(name, parent);
    silhouette.root = root;
    silhouette.bottom = 1e9f;
    silhouette.top = -1e9f;
    for (const SkinShapes::FlatPiece& piece : shape) {
        const glm::vec3 at{piece.at.x, piece.at.y, 0.0f};
        engine::ui::Image* dark =
            UIStyle::PanelChild(root, piece.name, at, piece.size, kSilhouetteColor, piece.radius);
        engine::ui::Image* fill = UIStyle::PanelChild(root, piece.name + "Fill", at, piece.size,
                                                      UIStyle::kGold, piece.radius);
        fill->fillMethod = engine::ui::FillMethod::Vertical;
        for (engine::ui::Image* image : {dark, fill}) {
            image->raycastTarget = false;
            image->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, piece.angle});
        }
        // The height is that of the turned piece, so the stored bottom and top match what is seen
        // on the card and not the piece's own size.
        const float half = HalfExtent(piece).y;
        silhouette.pieces.push_back({dark, fill, piece.at.y - half, piece.at.y + half});
        silhouette.bottom = std::min(silhouette.bottom, piece.at.y - half);
        silhouette.top = std::max(silhouette.top, piece.at.y + half);
    }
    return silhouette;
}

// A tall card with the wing in the middle filling from the bottom, the percentage under it and
// the coin balance on top. Below 100 percent a single "Next"; at 100 a purple "Get it" with an
// ad badge and a quiet "No thanks".
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{920.0f, 1240.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpProgess::ResourcePathUIPopUpProgess)), parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpProgess>();
    const Handle<UIPopUpProgess> self(popup);
    Style::Title(root, "NEW SKIN", kPanel.y);

    // The balance sits on the panel's top edge, clear of the run's score over the panel.
    GameObject* wallet =
        &Style::PanelChild(root, "Wallet",
                           {EndgameWallet::kCentreX, 0.5f * kPanel.y + EndgameWallet::kRise, 0.0f},
                           EndgameWallet::kSize, Style::kPurpleDark, 0.5f * EndgameWallet::kSize.y)
             ->gameObject();
    popup->m_textCoin =
        Style::CoinPill(wallet, glm::vec3(0.0f), EndgameWallet::kSize, Style::kBodySize,
                        Style::kPurpleDark, Style::kGold, {.pill = ""});

    GameObject* item = GameObject::Create("Item", root);
    item->transform().SetLocalPosition({0.0f, 130.0f, 0.0f});
    Style::PanelChild(item, "Glow", glm::vec3(0.0f), {560.0f, 560.0f}, Style::kPurpleDark, 280.0f)
        ->raycastTarget = false;
    engine::ui::Image* silhouette = Style::PanelChild(item, "ItemNull", glm::vec3(0.0f),
                                                      {420.0f, 420.0f}, Style::kOutline, 90.0f);
    silhouette->raycastTarget = false;
    silhouette->nativeSize = silhouette->size;
    popup->m_imgItemNull = silhouette;
    engine::ui::Image* picture =
        Style::PanelChild(item, "ItemFill", glm::vec3(0.0f), {420.0f, 420.0f}, Style::kGold, 90.0f);
    picture->fillMethod = engine::ui::FillMethod::Vertical;
    picture->raycastTarget = false;
    picture->nativeSize = picture->size;
    popup->m_imgItem = picture;
    // The old square pictures stay for what reads them, drawn clear under the silhouette.
    silhouette->color.a = 0.0f;
    // Clear, but still needed: ShowPercent runs its fill tween on this image and reads the start
    // value from it. Without the image the silhouettes would not be animated.
    picture->color.a = 0.0f;
    GameObject* silhouettes = GameObject::Create("Silhouette", item);
    // All wing shapes are built up front, and ShowReward only switches them on and off and colours
    // them.
    for (std::size_t i = 0; i < SkinShapes::kWingShapeCount; ++i) {
        popup->m_wingSilhouettes.push_back(BuildSilhouette(
            silhouettes, "Wing" + std::string(SkinShapes::WingKind(i)), WingSilhouetteShape(i)));
    }
    // A silhouette holds handles, so this copy refers to the same scene objects as the list entry.
    // Taking the front needs at least one wing shape.
    popup->m_wingSilhouette = popup->m_wingSilhouettes.front();
    popup->m_coinSilhouette = BuildSilhouette(silhouettes, "Coin", kCoinShape);
    if (auto* face = popup->m_coinSilhouette.pieces.back().fill.Get()) face->color = kCoinFace;
    for (int i = 0; i < kTemplateWings; ++i) {
        // The two lists are read with the same index, the wing's AvatarID, so they must grow
        // together.
        popup->m_arrayWingSprites.push_back("ui_wing_" + std::to_string(i));
        popup->m_arrayWingSpritesNull.push_back("ui_wing_" + std::to_string(i) + "_null");
    }
    // Entry 0 is the silhouette and entry 1 the picture, as ShowReward reads them.
    popup->m_spriteCoinReward = {"ui_coin_reward_null", "ui_coin_reward"};

    popup->m_textPercent =
        Style::Label(root, "TxtPercent", "0%", {0.0f, -220.0f, 0.0f}, 110.0f, Style::kGold);

    popup->m_buttonAds =
        &AddPopUpButton(root, "ButtonAds", self, &UIPopUpProgess::OnButtonGetReward)->gameObject();
    Style::DressButton(*popup->m_buttonAds, {0.0f, -420.0f, 0.0f}, {640.0f, 190.0f}, Style::kPurple,
                       "");
    Style::Label(popup->m_buttonAds.Get(), "Label", "Get it", {50.0f, 0.0f, 0.0f}, 72.0f);
    GameObject* badge =
        &Style::PanelChild(popup->m_buttonAds.Get(), "AdBadge", {-220.0f, 0.0f, 0.0f},
                           {120.0f, 90.0f}, Style::kGreen, 24.0f)
             ->gameObject();
    Style::Label(badge, "TxtAd", "AD", glm::vec3(0.0f), Style::kSmallSize, Style::kWhite);
    popup->m_buttonNoThanks =
        &AddPopUpButton(root, "ButtonNoThanks", self, &UIPopUpProgess::OnButtonNextLevel)
             ->gameObject();
    Style::DressButton(*popup->m_buttonNoThanks, {0.0f, -0.5f * kPanel.y - 110.0f, 0.0f},
                       {360.0f, 120.0f}, Style::kGrey, "No thanks", Style::kSmallSize);
    // Shares its place at y -420 with ButtonAds; ShowPercent shows one or the other. It also
    // shares its handler with "No thanks", so both leave in the same way.
    popup->m_buttonNext =
        &AddPopUpButton(root, "ButtonNext", self, &UIPopUpProgess::OnButtonNextLevel)->gameObject();
    Style::DressButton(*popup->m_buttonNext, {0.0f, -420.0f, 0.0f}, {520.0f, 160.0f}, Style::kGreen,
                       "Next");
    return root;
}

}  // namespace

void UIPopUpProgess::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpProgess), Build);
}

void UIPopUpProgess::OnEnable() {
    UIPopUp::OnEnable();
    ++m_opening;
    m_isViewingAds = false;
    m_isHandedOver = false;
    // Allows GrantPrize to run once in this opening.
    m_isPrizeGranted = false;
    RegisterListener(this, HxEventID::CoinChanged,
                     MakeCallback(this, &UIPopUpProgess::OnCoinChanged));
    // The listener only hears of later changes, so the present balance is written here.
    OnCoinChanged();
}

void UIPopUpProgess::OnDisable() {
    RemoveListener(this, HxEventID::CoinChanged,
                   MakeCallback(this, &UIPopUpProgess::OnCoinChanged));
    // A bar still filling must not write into the next opening.
    engine::Tweens::KillTweensOf(this);
    // The two tweens have different owners: the counter belongs to the popup and the fill to the
    // picture's object, so both must be killed. No progress is lost, because ShowPercent stored
    // the final value before they ran.
    if (engine::ui::Image* picture = m_imgItem.Get()) {
        engine::Tweens::KillTweensOf(&picture->gameObject());
    }
    LogPlain("popup_skin_reward_close");
}

void UIPopUpProgess::TrackingShowPopup() {
    LogPlain("popup_skin_reward_show");
}

void UIPopUpProgess::OnCoinChanged() {
    ShowCoins(m_textCoin.Get(), ProfileManager::Instance().Coin());
}

void UIPopUpProgess::Init(std::function<void()> action) {
    Ports::Ads().ShowBanner();
    // The order of these steps matters. The target must be settled before the kind of prize is
    // read from it, and the prize must be drawn before ShowPercent, which may grant it and choose
    // the next target. The card then goes on showing the wing just won.
    EnsureTargetWing();
    // Every catalogue wing owned (or no catalogue to draw from): the prize is coins.
    m_isRewardCoin = !HasWing(ProfileManager::Instance().WingRewardData());
    ShowReward();
    ShowPercent();
    if (action) {
        if (onpopupClose) {
            // An action that is already waiting is kept and runs before the new one. Both are
            // moved into the new function, so assigning it over the old one loses neither.
            onpopupClose = [first = std::move(onpopupClose), then = std::move(action)] {
                first();
                then();
            };
        } else {
            onpopupClose = std::move(action);
        }
    }
}

void UIPopUpProgess::EnsureTargetWing() {
    const ProfileManager& profile = ProfileManager::Instance();
    const ShopItemDataModel& target = profile.WingRewardData();
    const bool hasTarget = HasWing(target);
    // A target still locked keeps its progress. One that has been unlocked in the meantime falls
    // through and is replaced, with the bar starting again at zero.
    if (hasTarget && !profile.IsWingUnlocked(target.WingID)) return;
    // With every wing owned the bar counts towards the coin prize; drawing "no wing" again on
    // each run must not empty it, or the prize could never be reached.
    if (!hasTarget && !profile.GetNewRandomRewardWing()) return;
    ChooseNewTarget();
}

void UIPopUpProgess::ChooseNewTarget() {
    ProfileManager& profile = ProfileManager::Instance();
    // Draws afresh; the draw in EnsureTargetWing only tests whether there is a wing to be had.
    // Target and progress change together, so progress made towards one wing never counts for the
    // next.
    profile.SetWingRewardData(profile.GetNewRandomRewardWing().value_or(ShopItemDataModel{}));
    profile.SetPercentRewardProges(0);
}

void UIPopUpProgess::ShowReward() {
    engine::ui::Image* silhouette = m_imgItemNull.Get();
    engine::ui::Image* picture = m_imgItem.Get();
    std::string silhouetteSprite;
    std::string pictureSprite;
    if (m_isRewardCoin) {
        silhouetteSprite = m_spriteCoinReward[0];
        pictureSprite = m_spriteCoinReward[1];
    } else {
        const int avatar = ProfileManager::Instance().WingRewardData().AvatarID;
        const auto index = static_cast<std::size_t>(avatar);
        // The sign is tested first, because a negative id turns into a huge index in the cast
        // above.
        if (avatar >= 0 && index < m_arrayWingSprites.size() &&
            index < m_arrayWingSpritesNull.size()) {
            silhouetteSprite = m_arrayWingSpritesNull[index];
            pictureSprite = m_arrayWingSprites[index];
        } else {
            engine::Log::Warning(std::string(kTag) + "no picture for wing avatar " +
                                 std::to_string(avatar) + "; showing the plain shape");
        }
    }
    if (silhouette) {
        silhouette->sprite = silhouetteSprite;
        silhouette->SetNativeSize();
    }
    if (picture) {
        picture->sprite = pictureSprite;
        picture->SetNativeSize();
    }
    // The prize's own wing shape; the others stay hidden.
    const int avatar = std::max(ProfileManager::Instance().WingRewardData().AvatarID, 0);
    if (!m_wingSilhouettes.empty()) {
        // Ids beyond the number of shapes wrap around: with four shapes, id 6 would take shape 2.
        m_wingSilhouette =
            m_wingSilhouettes[static_cast<std::size_t>(avatar) % m_wingSilhouettes.size()];
    }
    // The shape shown by an earlier call may be a different one, so all are hidden before the
    // chosen one is switched on.
    for (const Silhouette& wing : m_wingSilhouettes) {
        if (GameObject* root = wing.root.Get()) root->SetActive(false);
    }
    if (GameObject* wing = m_wingSilhouette.root.Get()) wing->SetActive(!m_isRewardCoin);
    if (GameObject* coin = m_coinSilhouette.root.Get()) coin->SetActive(m_isRewardCoin);
    if (!m_isRewardCoin) {
        // The colour goes by the full id and not by the wrapped shape index, so wings that share a
        // shape can still differ in colour.
        const glm::vec4 colour = SkinShapes::WingShopColor(static_cast<std::size_t>(avatar));
        for (const SilhouettePiece& piece : m_wingSilhouette.pieces) {
            if (engine::ui::Image* fill = piece.fill.Get()) fill->color = colour;
        }
    }
}

float UIPopUpProgess::PieceFill(float progress, float pieceBottom, float pieceTop,
                                float shapeBottom, float shapeTop) {
    // Progress is turned into one level line across the whole shape, and each piece is filled as
    // far as that line reaches into it. For a shape from -200 to 200 at 0.5 the line is at 0, and
    // a piece from -50 to 150 is filled by 50 / 200 = 0.25.
    const float line = shapeBottom + std::clamp(progress, 0.0f, 1.0f) * (shapeTop - shapeBottom);
    // A piece without height would divide by zero, so it is either full or empty.
    if (pieceTop <= pieceBottom) return line >= pieceTop ? 1.0f : 0.0f;
    return std::clamp((line - pieceBottom) / (pieceTop - pieceBottom), 0.0f, 1.0f);
}

void UIPopUpProgess::SetProgressFill(float progress) {
    if (engine::ui::Image* picture = m_imgItem.Get()) picture->SetFillAmount(progress);
    // The hidden silhouette is filled along with the visible one, so this method need not know
    // which prize is shown.
    for (const Silhouette* silhouette : {&m_wingSilhouette, &m_coinSilhouette}) {
        for (const SilhouettePiece& piece : silhouette->pieces) {
            if (engine::ui::Image* fill = piece.fill.Get()) {
                fill->SetFillAmount(PieceFill(progress, piece.bottom, piece.top, silhouette->bottom,
                                              silhouette->top));
            }
        }
    }
}

void UIPopUpProgess::SetPercentText(int percent) {
    if (engine::ui::Text* text = m_textPercent.Get()) {
        text->text = std::to_string(percent) + std::string(GildrunConfig::TextPercent);
    }
}

void UIPopUpProgess::ShowPercent() {
    ProfileManager& profile = ProfileManager::Instance();
    int percent = profile.PercentRewardProges();
    // A record edited by hand must neither overflow the bar nor start it below empty.
    if (percent < 0 || percent > Tuning::kProgressFull) {
        engine::Log::Warning(std::string(kTag) + "stored progress " + std::to_string(percent) +
                             " is out of range; clamped");
        percent = std::clamp(percent, 0, Tuning::kProgressFull);
    }
    engine::ui::Image* picture = m_imgItem.Get();
    SetPercentText(percent);
    // Text and fill start from the old progress; the tweens carry them on to the new one.
    SetProgressFill(static_cast<float>(percent) / Tuning::kProgressFull);
    int stored = percent;
    // A bar that is already full is not animated. This happens when the prize was declined earlier
    // while it could only be had through an ad.
    if (percent != Tuning::kProgressFull) {
        // The cap makes the bar stop at exactly kProgressFull, which the equality tests here and
        // in GrantPrize depend on.
        stored = std::min(percent + Tuning::kProgressStep, Tuning::kProgressFull);
        if (picture) {
            const Handle<engine::ui::Image> image(picture);
            // The tweens run on after this method returns, so they hold handles and look the popup
            // up at each step.
            const Handle<UIPopUpProgess> popup(this);
            engine::Tweens::Fill(
                &picture->gameObject(),
                [image] { return image.Get() ? image.Get()->fillAmount : 0.0f; },
                [popup](float value) {
                    if (UIPopUpProgess* p = popup.Get()) p->SetProgressFill(value);
                },
                static_cast<float>(stored) / Tuning::kProgressFull, Tuning::kProgressAnimation);
        }
        const Handle<UIPopUpProgess> self(this);
        // Owned by the popup itself, which is why OnDisable can kill it with "this".
        engine::Tweens::Counter(
            percent, stored, Tuning::kProgressAnimation,
            [self](int value) {
                if (UIPopUpProgess* popup = self.Get()) popup->SetPercentText(value);
            },
            this);
    }
    // Stored before the animation has finished, so closing early still counts the run. It must
    // also come before GrantPrize, which reads the value back from the profile.
    profile.SetPercentRewardProges(stored);
    // Taken from the new value, so the right buttons are there from the start, while the number is
    // still counting up.
    const bool full = stored == Tuning::kProgressFull;
    if (GameObject* b = m_buttonAds.Get()) b->SetActive(full);
    if (GameObject* b = m_buttonNoThanks.Get()) b->SetActive(full);
    if (GameObject* b = m_buttonNext.Get()) b->SetActive(!full);
    // With the setting on, the prize is granted now, whichever button is tapped later. With it
    // off, the reward handler of the ad grants it instead.
    if (full && RemoteConfig::Current().CanLoadNewRewardProgess) GrantPrize();
}

void UIPopUpProgess::GrantPrize() {
    ProfileManager& profile = ProfileManager::Instance();
    // Guards against a second grant in the same opening, and against a call before the bar is
    // full.
    if (m_isPrizeGranted || profile.PercentRewardProges() != Tuning::kProgressFull) return;
    m_isPrizeGranted = true;
    if (m_isRewardCoin) {
        // Added in 64 bits and capped at INT_MAX on the next line, so a very large balance cannot
        // wrap around.
        const long long sum = static_cast<long long>(profile.Coin()) + Tuning::kCoinPrize;
        profile.SetCoinSavedNow(static_cast<int>(std::min<long long>(sum, INT_MAX)));
        // Only the progress starts over. The empty target stays, and EnsureTargetWing looks for a
        // new wing the next time Init runs.
        profile.SetPercentRewardProges(0);
        return;
    }
    // The id is copied first, because ChooseNewTarget below replaces the stored target.
    const int wing = profile.WingRewardData().WingID;
    profile.AddItemWing(wing);
    profile.SetWingID(wing);
    ChooseNewTarget();
}

void UIPopUpProgess::OnButtonGetReward() {
    if (m_isViewingAds || m_isHandedOver) return;
    UIHooks::PlayButtonSound();
    // Set before the request, so an answer given within the call can clear it again.
    m_isViewingAds = true;
    const int opening = m_opening;
    const bool requested = RequestRewardedVideo(
        *this, kTag,
        [opening](const UIPopUpProgess& popup) {
            return popup.m_opening != opening || popup.m_isHandedOver;
        },
        [](UIPopUpProgess& popup) {
            popup.m_isViewingAds = false;
            LogPlain("popup_skin_reward_click");
            // With the setting on, ShowPercent has already granted the prize, and the ad only
            // leads on to the next popup.
            if (!RemoteConfig::Current().CanLoadNewRewardProgess) popup.GrantPrize();
            // HandOver runs the caller's action, which may destroy this popup, so it is looked up
            // again before hiding.
            const Handle<UIPopUpProgess> handle(&popup);
            popup.HandOver();
            if (UIPopUpProgess* still = handle.Get()) still->Hide();
        },
        // No reward: the offer stands.
        [](UIPopUpProgess& popup) { popup.m_isViewingAds = false; });
    if (!requested) m_isViewingAds = false;
}

void UIPopUpProgess::OnButtonNextLevel() {
    // While an ad is pending its answer decides what happens next, so leaving is refused until it
    // comes.
    if (m_isViewingAds || m_isHandedOver) return;
    UIHooks::PlayButtonSound();
    const Handle<UIPopUpProgess> self(this);
    HandOver();
    if (UIPopUpProgess* still = self.Get()) still->Hide();
}

void UIPopUpProgess::HandOver() {
    if (m_isHandedOver) return;
    // Set before the action runs, so a call that comes back here from within the action returns at
    // once.
    m_isHandedOver = true;
    // Moved to a local so that the function being run does not live in a popup it may destroy. The
    // member is then cleared outright, since a moved-from std::function is not guaranteed to be
    // empty. After the action, no member is touched.
    std::function<void()> action = std::move(onpopupClose);
    onpopupClose = nullptr;
    if (action) action();
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) {
        // The callers still hide this popup after the return, so it does not stay on screen.
        engine::Log::Error(std::string(kTag) + "no popup manager; the reward popup cannot open");
        return;
    }
    manager->CreatePopUp<UIPopUpEndgameReward>(
        UIPopUpEndgameReward::ResourcePathUIPopUpReward, PopUpAppearType::None,
        UIPopUpManager::kDefaultAppearTime, glm::vec3(0.0f), true, true);
}

void UIPopUpProgess::Hide() {
    if (UIPopUpManager* manager = UIPopUpManager::Instance()) {
        manager->DisablePopUp(&gameObject());
    } else {
        // Without a manager the object is switched off directly.
        gameObject().SetActive(false);
    }
}

}  // namespace Harbix::Gildrun
