/*
 * Binds a recycled row to one song and keeps its widgets in step with the profile and the sound
 * manager. SetUp stores the song and redraws everything; later, bus events about preview loads
 * arrive at OnUpdateListenStatus, which recomputes the flags that Update reads to turn the disc
 * and fill the ring. The play, unlock and buy handlers check the network first, then go through
 * StartRun. Callbacks that can outlast a tap hold a copy of the song or a Handle to the row,
 * because the row may be re-bound or gone by then.
 */
#include "game/songs/ui_song_list_item.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/network.h"
#include "game/ads_manager/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/hx_scene_manager.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"
#include "game/tracking/tracking_event_name.h"
#include "game/tracking/tracking_event_parameter_name.h"
#include "game/tracking/tracking_event_parameter_value.h"
#include "game/tracking/tracking_manager.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr std::string_view kTag = "[SongList] ";
constexpr std::string_view kShortOfCoinsTitle = "NOT ENOUGH COINS";

// An empty handle is ignored, and an object already in the wanted state is left alone, so repeated
// refreshes do not toggle it.
void SetActive(const Handle<GameObject>& object, bool active) {
    GameObject* o = object.Get();
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

void SetText(const Handle<engine::ui::Text>& label, const std::string& text) {
    engine::ui::Text* t = label.Get();
    if (t && t->text != text) t->text = text;
}

// Wraps the index round the looks: with 3 looks, index 4 takes look 1. An empty list or a negative
// index gives null, which also keeps the modulo from dividing by zero.
template <class Sprites>
const SongListSprite* Cycled(const Sprites& sprites, int index) {
    if (sprites.empty() || index < 0) return nullptr;
    return &sprites[static_cast<std::size_t>(index) % sprites.size()];
}

bool IsSongListScene(int scene) {
    return scene == SceneID::MenuHome || scene == SceneID::ShopSkin;
}

// The level name is read from the profile, so callers log after StartRun has made the song's level
// current; logged earlier, the event would carry the previous level.
void LogLevelClick(std::string_view unlockType) {
    TrackingManager::Instance().LogEventAccumulated(
        TrackingEventName::LEVEL_CLICK,
        {std::string(TrackingEventParameterName::LEVEL_NAME),
         std::to_string(ProfileManager::Instance().CurrentLevel()),
         std::string(TrackingEventParameterName::LEVEL_UNLOCK_TYPE), std::string(unlockType)});
}

// Starts a run of `song` as the list does: play type by the scene the list is in, then the song's
// level becomes the current one.
void StartRun(const SongDataModel& song) {
    // In any other scene the play type stays empty.
    const int scene = HxSceneManager::Instance().CurrentSceneSave();
    std::string_view playType;
    if (scene == SceneID::MenuHome) playType = "home";
    if (scene == SceneID::ShopSkin) playType = "result";
    GameManager& game = GameManager::Instance();
    game.PlaySongCustom(song, playType, {});
    // The level is looked up by the song's ID, not taken from a row, so a song copied before its
    // row was re-bound still gets its own level.
    ProfileManager::Instance().SetCurrentLevel(game.GetIndexSong(song.ID));
}

}  // namespace

void SongListSprite::ApplyTo(engine::ui::Image& image) const {
    image.sprite = name;
    image.color = color;
}

void UISongListItem::OnEnable() {
    m_isInSceneSongList = IsSongListScene(HxSceneManager::Instance().CurrentScene());
    RegisterListener(this, HxEventID::LoadSongMP3Success,
                     MakeCallback(this, &UISongListItem::OnUpdateListenStatus));
    // A failed download must not leave the ring turning for ever.
    RegisterListener(this, HxEventID::LoadSongFailed,
                     MakeCallback(this, &UISongListItem::OnUpdateListenStatus));
    m_isListeningToBus = true;
    // Events posted while the row was disabled did not reach it, so a row that already has a song
    // reads its status again. Before the first SetUp there is nothing to read.
    if (m_hasSong) OnUpdateListenStatus();
}

void UISongListItem::OnDisable() {
    // The flag pairs removal with an earlier registration: a disable without an enable removes
    // nothing.
    if (!m_isListeningToBus) return;
    m_isListeningToBus = false;
    RemoveListener(this, HxEventID::LoadSongMP3Success,
                   MakeCallback(this, &UISongListItem::OnUpdateListenStatus));
    RemoveListener(this, HxEventID::LoadSongFailed,
                   MakeCallback(this, &UISongListItem::OnUpdateListenStatus));
}

void UISongListItem::Update() {
    if (!m_hasSong) return;
    const float dt = engine::Time::DeltaTime();
    if (m_isListening) {
        // At -30 degrees per second a turn takes 12 seconds. Adding 360 at the end of a turn (-361
        // becomes -1) keeps the angle small, so float precision does not fade during a long
        // preview.
        m_discAngle += kDiscTurnSpeed * dt;
        if (m_discAngle <= -360.0f) m_discAngle += 360.0f;
        if (engine::ui::Image* disc = m_imgCD.Get()) {
            disc->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, m_discAngle});
        }
    }
    if (m_isDownloading) {
        if (engine::ui::Image* ring = m_imgDownloadingPreview.Get()) {
            ring->SetFillAmount(m_progressDownloading);
        }
    }
    // The timer restarts whether or not an event is sent, so an owned song is reported about every
    // 3 seconds by default while the row updates, and one not owned is skipped.
    m_countTimeDisplay += dt;
    if (m_countTimeDisplay >= m_timeToTracking) {
        m_countTimeDisplay = 0.0f;
        if (ProfileManager::Instance().IsOwnSong(m_songData)) {
            TrackingManager::Instance().LogEvent(TrackingEventName::SONG_DISPLAY, m_songData.Name);
        }
    }
}

void UISongListItem::SetUp(const SongDataModel& song, int index, GameObject* effectFirstSong) {
    m_songData = song;
    m_indexSong = index;
    // Must be set before RefreshView, because OnUpdateListenStatus returns early without a song.
    m_hasSong = true;
    if (effectFirstSong) {
        if (engine::ui::Image* bg = m_imgBG.Get()) {
            effectFirstSong->transform().SetParent(&bg->gameObject().transform(), false);
        }
    }
    RefreshView();
}

// Works only from the stored song and index, so it can be called again without SetUp when the
// profile or the files on the device have changed.
void UISongListItem::RefreshView() {
    SetText(m_txtName, m_songData.Name);
    SetText(m_txtAuthor, m_songData.Author);
    SetupLockSong();
    SetBackground();
    SetDiskImage();
    SetupStar();
    SetupFavorite();
    SetupDownloadMark();
    OnUpdateListenStatus();
}

void UISongListItem::SetupDownloadMark() {
    const bool needed = !SoundManager::Instance().IsSongOnDevice(m_songData);
    SetActive(m_objDownloadMark, needed);
    if (needed) SetText(m_txtDownloadMark, std::string(DOWNLOAD_MARK_TEXT));
}

// Being online ends the check at once. Offline, a song already on the device still goes through.
// Callers return on true, before any payment, ad or load.
bool UISongListItem::StopForNoNetwork(bool audioOnly) {
    if (engine::Network::IsReachable()) return false;
    SoundManager& sound = SoundManager::Instance();
    if (audioOnly ? sound.IsSongAudioOnDevice(m_songData) : sound.IsSongOnDevice(m_songData)) {
        return false;
    }
    // The action is refused even when there is no pop-up manager to explain why.
    if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
        popups->CreateNotificationPopUp(std::string(NO_NETWORK_TITLE),
                                        m_songData.Name +
                                            " needs a download.\nConnect to the internet to " +
                                            (audioOnly ? "hear it." : "play it."));
    }
    return true;
}

void UISongListItem::SetBackground() {
    if (engine::ui::Image* bg = m_imgBG.Get()) {
        if (const SongListSprite* look = Cycled(m_sprsBG, m_indexSong)) look->ApplyTo(*bg);
    }
    // The index counts from 0 and the label from 1, so index 0 reads as level 1. Widening before
    // the addition keeps the largest int from overflowing.
    SetText(m_txtSongIndex, std::string(GildrunConfig::text_Level) +
                                std::string(GildrunConfig::text_Space) +
                                std::to_string(static_cast<long long>(m_indexSong) + 1));
}

void UISongListItem::SetDiskImage() {
    engine::ui::Image* disc = m_imgCD.Get();
    if (!disc) return;
    // The theme's own disc wins. A ThemesID that is negative or past the end, such as 3 with 3
    // theme looks, falls back to the looks cycled by row index.
    const int theme = m_songData.ThemesID;
    if (theme >= 0 && static_cast<std::size_t>(theme) < m_sprsCDTheme.size()) {
        m_sprsCDTheme[static_cast<std::size_t>(theme)].ApplyTo(*disc);
    } else if (const SongListSprite* look = Cycled(m_sprsCD, m_indexSong)) {
        look->ApplyTo(*disc);
    }
}

void UISongListItem::SetupStar() {
    const int stars = ProfileManager::Instance().GetStarOfSong(m_songData.ID);
    for (int k = 0; k < kStarCount; ++k) {
        if (engine::ui::Image* star = m_imgStars[static_cast<std::size_t>(k)].Get()) {
            // With 2 stars, k = 0 and 1 are filled and k = 2 is empty. A count above 3 simply
            // fills all three.
            m_sprStar[k < stars ? 1 : 0].ApplyTo(*star);
        }
    }
}

// The four conditions exclude one another and cover every case, so exactly one control is meant to
// show. An unowned song that is not Coin-priced gets the ad control, even if its type is Free.
// Keep the split complete when adding a price type.
void UISongListItem::SetupLockSong() {
    const bool owned = ProfileManager::Instance().IsOwnSong(m_songData);
    const PriceType type = m_songData.Price.Type;
    const bool free = type == PriceType::Free;
    SetActive(m_btnPlay, owned && free);
    SetActive(m_btnPlayByUnlock, owned && !free);
    SetActive(m_btnAds, !owned && type != PriceType::Coin);
    SetActive(m_btnBuyCoin, !owned && type == PriceType::Coin);
    SetText(m_txtPrice, std::to_string(m_songData.Price.Value));
    if (engine::ui::Image* favorite = m_imgFavorite.Get()) {
        SetActive(Handle<GameObject>(&favorite->gameObject()), owned);
    }
}

// Chooses only the sprite; whether the mark is visible is decided by ownership in SetupLockSong.
void UISongListItem::SetupFavorite() {
    if (engine::ui::Image* favorite = m_imgFavorite.Get()) {
        const bool on = ProfileManager::Instance().IsFavoritedSong(m_songData.ID);
        m_sprFavorite[on ? 1 : 0].ApplyTo(*favorite);
    }
}

// The sender is ignored: each row asks the sound manager about its own song, so one event serves
// all listening rows.
void UISongListItem::OnUpdateListenStatus(const EventPayload& /*sender*/) {
    if (!m_hasSong) return;
    SoundManager& sound = SoundManager::Instance();
    m_isDownloading = sound.IsDownloadSong(m_songData.ID);
    // Comes before SetupStatusForListening, which asks whether the song is playing; the other way
    // round, a preview started here would not show until the next refresh.
    if (sound.CurrentSongLoaded() == m_songData.ID) sound.PlaySongListen();
    SetupStatusForListening();
}

void UISongListItem::SetupStatusForListening() {
    m_isListening = SoundManager::Instance().IsPlayingSong(m_songData.ID);
    if (!m_isListening) {
        // A stopped disc returns upright, and the next preview starts turning from there.
        m_discAngle = 0.0f;
        if (engine::ui::Image* disc = m_imgCD.Get()) {
            disc->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
    }
    SetActive(m_objPlaying, m_isListening);
    if (engine::ui::Image* ring = m_imgDownloadingPreview.Get()) {
        SetActive(Handle<GameObject>(&ring->gameObject()), m_isDownloading);
        // Emptied when no download runs, so the next ring does not open with the last one's
        // progress.
        if (!m_isDownloading) m_progressDownloading = 0.0f;
        ring->SetFillAmount(m_progressDownloading);
    }
}

void UISongListItem::OnDownloadProgress(float value) {
    if (!IsSongListScene(HxSceneManager::Instance().CurrentSceneSave())) return;
    // NaN and out-of-range progress read as the nearest end.
    value = value >= 0.0f ? (value > 1.0f ? 1.0f : value) : 0.0f;
    // The stored value is written later from the main thread's queue, and the row may be destroyed
    // before then, so the queue holds a handle and not a bare pointer.
    const Handle<UISongListItem> self(this);
    MainThreadDispatcher::Enqueue([self, value] {
        if (UISongListItem* row = self.Get()) row->m_progressDownloading = value;
    });
}

void UISongListItem::PlaySong() {
    StartRun(m_songData);
}

void UISongListItem::OnButtonPlay() {
    UIHooks::PlayButtonSound();
    if (StopForNoNetwork(false)) return;
    PlaySong();
    LogLevelClick(TrackingEventParameterValue::FREE);
}

void UISongListItem::OnButtonUnlockAds() {
    UIHooks::PlayButtonSound();
    if (StopForNoNetwork(false)) return;
    // The row may show another song (or be gone) when the reward comes: the asked song is kept.
    const SongDataModel song = m_songData;
    const int index = m_indexSong;
    // The unlock and the run wait for the reward callback, so the tap alone grants nothing.
    AdsManager::Instance().ViewRewardedVideo(
        [song, index] {
            TrackingManager& tracking = TrackingManager::Instance();
            tracking.LogEventAccumulated(
                TrackingEventName::VIEW_ADS_TO_UNLOCK_LEVEL,
                {std::string(TrackingEventParameterName::LEVEL_NAME), std::to_string(index)});
            // Read when the reward arrives, not at the tap.
            const bool fromResult = HxSceneManager::Instance().CurrentScene() == SceneID::ShopSkin;
            tracking.LogEvent(fromResult ? TrackingEventName::VIEW_ADS_TO_UNLOCK_SONG_RESULT
                                         : TrackingEventName::VIEW_ADS_TO_UNLOCK_SONG,
                              song.Name);
            ProfileManager::Instance().UnlockSong(song);
            GameManager::Instance().CurrentSong = song;
            StartRun(song);
            LogLevelClick(TrackingEventParameterValue::ADS);
        },
        {}, {}, true);
}

// The checks run from network to ownership to price to balance, and nothing is spent until all
// have passed.
void UISongListItem::OnButtonBuyCoin() {
    // Nothing is paid for a song that cannot be fetched now.
    if (StopForNoNetwork(false)) return;
    ProfileManager& profile = ProfileManager::Instance();
    // A second tap before the run's scene opens finds the song owned and pays nothing again.
    if (profile.IsOwnSong(m_songData)) {
        PlaySong();
        return;
    }
    const int price = m_songData.Price.Value;
    // Subtracting a negative price would add coins: a price of -50 would raise the balance by 50.
    if (price < 0) {
        engine::Log::Warning(std::string(kTag) + "song " + std::to_string(m_songData.ID) +
                             " has a negative coin price; it cannot be bought");
        return;
    }
    const int balance = profile.Coin();
    // A balance equal to the price is enough and leaves 0. With 320 coins and a price of 500, the
    // message asks for 180 more.
    if (balance < price) {
        if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
            popups->CreateNotificationPopUp(
                std::string(kShortOfCoinsTitle),
                "You need " + std::to_string(static_cast<long long>(price) - balance) +
                    " more coins for " + m_songData.Name + ".");
        }
        return;
    }
    UIHooks::PlayButtonSound();
    TrackingManager::Instance().LogEvent(TrackingEventName::COIN_TO_UNLOCK_SONG, m_songData.Name);
    // The balance is written before the song is unlocked and the run starts, all within this call,
    // so a later tap already finds the song owned.
    profile.SetCoinSavedNow(balance - price);
    profile.UnlockSong(m_songData);
    PlaySong();
}

// Acts as a toggle: a tap on the playing song stops it, and otherwise its audio is requested. Only
// the audio must be on the device for an offline preview.
void UISongListItem::OnButtonListening() {
    SoundManager& sound = SoundManager::Instance();
    if (sound.IsPlayingSong(m_songData.ID)) {
        // Stopped for good: the refresh below (and other rows') must not start it again.
        sound.StopSongListen();
        OnUpdateListenStatus();
        return;
    }
    if (StopForNoNetwork(true)) return;
    const Handle<UISongListItem> self(this);
    // Cleared before the request, so progress reported by the new load is not overwritten.
    m_progressDownloading = 0.0f;
    sound.LoadSongListening(
        m_songData,
        [self](float value) {
            if (UISongListItem* row = self.Get()) row->OnDownloadProgress(value);
        },
        false);
    // Shows the ring as soon as the download is under way, instead of waiting for the event that
    // ends it.
    OnUpdateListenStatus();
}

void UISongListItem::OnButtonFavorite() {
    UIHooks::PlayButtonSound();
    // The profile changes first because SetupFavorite reads the mark back from it. The event then
    // lets listeners of ListSongRefresh follow.
    ProfileManager::Instance().ChangeSongFavoriteStatus(m_songData.ID);
    SetupFavorite();
    PostEvent(this, HxEventID::ListSongRefresh);
}

}  // namespace Harbix::Gildrun
