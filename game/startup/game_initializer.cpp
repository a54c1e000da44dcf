/*
 * Runs the splash screen and carries the launch to the main game scene. Start prepares the
 * managers and begins IEStartGame, which picks the first-launch or returning-player path. Both
 * wait for the ads SDK, the remote configuration and possibly an app-open ad, then
 * StartLoadingMainGame begins a load that is held back until IEActivateMainGame releases it. The
 * configuration and ad waits add to the same m_timeWaiting, so time spent in one shortens the
 * other. Update meanwhile draws the progress and the loading dots.
 */
#include "game/startup/game_initializer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/achievements/achievement_manager.h"
#include "game/audio/sound_manager.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/game_manager.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"

namespace Harbix::Gildrun {
namespace {

using engine::PlayerPrefs;

constexpr std::string_view kTag = "[GameInitializer] ";
// The budget grows in float steps of 0.2 s; without slack 25 steps would fall short of 5 s.
constexpr float kBudgetSlack = 0.01f;

// The main game scene replaces the splash scene, and this controller with it, so the first
// launch is reported by a one-shot listener once the main game has become active.
void ReportFirstOpenWhenMainGameActive() {
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // The listener needs its own id, which is known only after registration returns, and it
    // outlives this function, so both sides share the id on the heap.
    auto id = std::make_shared<int>(0);
    *id = scenes.AddActiveSceneChanged([id](const engine::Scene&, const engine::Scene& next) {
        // Other scene changes leave the listener in place; the main game removes it, so the event
        // is sent once.
        if (next.buildIndex != SceneID::MainGame) return;
        if (engine::World* world = engine::World::CurrentOrNull()) {
            world->Scenes().RemoveListener(*id);
        }
        Ports::Analytics().LogEvent("first_game_open");
    });
}

}  // namespace

// The fields are not padded with zeros: March is 3, not 03, so stamps cannot be ordered by
// comparing them as text.
std::string GameInitializer::OpenTimeStamp() {
    const engine::DateTime now = engine::WallClock::Now();
    const std::string sep(GildrunConfig::text_gachDuoi);
    return std::to_string(now.year) + sep + std::to_string(now.month) + sep +
           std::to_string(now.day) + sep + std::to_string(now.hour) + sep +
           std::to_string(now.minute) + sep + std::to_string(now.second);
}

void GameInitializer::Start() {
    CurrentPercentLoadGame = 25;
    if (!m_isInit) {
        GameManager::Instance().Initialize();
        ProfileManager::Instance().Initialize();
        Achievement::AchievementManager::Instance().Initialize();
    }
    Ports::Ads().SetupBannerCollapsibleEvent();
    // Started last, because the routines use the managers initialised above.
    StartCoroutine(IEStartGame());
}

void GameInitializer::Update() {
    float percent = static_cast<float>(CurrentPercentLoadGame);
    if (m_isShowDownloadPercent) {
        if (SoundManager* sound = SoundManager::InstanceIfExists()) {
            // The download progress is a fraction, so 0.4 becomes 40. Without a sound manager the
            // step value set by the launch routines stays.
            percent = sound->CurrentDownloadProcess * 100.0f;
        }
    }
    SetupPercent(percent);
    DisplayTxtLoading();
}

void GameInitializer::SetupPercent(float percent) {
    // The fill takes a fraction, while the label drops decimals: 66.9 shows as 66.
    if (m_imgLoadingPercent) m_imgLoadingPercent->SetFillAmount(percent / 100.0f);
    if (m_txtLoadingPercent) {
        std::string text = std::to_string(static_cast<int>(percent));
        text += GildrunConfig::TextPercent;
        if (m_txtLoadingPercent->text != text) m_txtLoadingPercent->text = std::move(text);
    }
}

void GameInitializer::DisplayTxtLoading() {
    // Unscaled time keeps the dots moving whatever the time scale is.
    m_detalTimeDot -= engine::Time::UnscaledDeltaTime();
    if (m_detalTimeDot > 0.0f) return;
    m_detalTimeDot = m_dotStep;
    ++m_indexDot;
    if (!m_txtLoading) return;
    // Remainders 1, 2 and 0 give 2, 3 and 1 dots, so the label cycles through those lengths.
    const int dots = m_indexDot % 3 == 1 ? 2 : (m_indexDot % 3 == 2 ? 3 : 1);
    std::string text(GildrunConfig::TextLoading);
    for (int i = 0; i < dots; ++i) text += GildrunConfig::TextDot;
    m_txtLoading->text = std::move(text);
}

// This wait does not add to m_timeWaiting, so a slow SDK takes nothing from the budgets of the
// waits that follow.
engine::Routine GameInitializer::IEWaitAdsSDKInitialize() {
    while (!Ports::Ads().IsInitSDKSuccess()) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
    }
}

engine::Routine GameInitializer::IEWaitRemoteConfig() {
    // Without the build settings object its defaults apply: wait, for at most 5 s.
    const HxGameConfig* config = HxGameConfig::InstanceIfExists();
    const bool isWait = config ? config->IsWaitRemoteConfigLoaded : true;
    const float limit = config ? config->TimeWaitLoadRemoteConfig : 5.0f;
    if (!isWait) {
        co_await engine::NextFrame();
        co_return;
    }
    // Waits at least one step, even when the configuration is already there. The budget counts
    // steps, not measured time, so long frames can stretch the real wait.
    do {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        m_timeWaiting += TIME_STEP_WAITING;
    } while (!FirebaseManager::Instance().IsLoadRemoteCompleted &&
             m_timeWaiting + kBudgetSlack < limit);
    if (!FirebaseManager::Instance().IsLoadRemoteCompleted) {
        engine::Log::Info(
            std::string(kTag) +
            "remote configuration not ready in time; starting with the one in effect");
    }
}

engine::Routine GameInitializer::IEShowAppOpenAds() {
    if (!RemoteConfig::Current().AppOpenEnableGameOpen) {
        co_await engine::NextFrame();
        co_return;
    }
    // Begins with the time already used by the configuration wait. At least one step passes even
    // if the budget is spent, and the ad is checked before the limit, so one that is ready on the
    // last step is still shown.
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        m_timeWaiting += TIME_STEP_WAITING;
        if (Ports::Ads().IsAppOpenAdsLoaded()) {
            Ports::Ads().ShowAppOpenAds();
            co_return;
        }
        if (m_timeWaiting > TIME_WAITING + kBudgetSlack) co_return;
    }
}

engine::Routine GameInitializer::IEStartGame() {
    Ports::Analytics().LogEvent("game_open");
    // A missing key reads as 0 and means a first launch.
    if (PlayerPrefs::GetInt(HxPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 0) != 0) {
        co_await IEStartReturningPlayer();
    } else {
        co_await IEStartFirstLaunch();
    }
}

engine::Routine GameInitializer::IEStartReturningPlayer() {
    const std::string stamp = OpenTimeStamp();
    // The previous stamp must be moved before the new one overwrites it. With no previous stamp,
    // the old key is left as it is.
    if (PlayerPrefs::HasKey(GildrunConfig::TIME_OPEN_GAME)) {
        PlayerPrefs::SetString(GildrunConfig::TIME_OPEN_GAME_OlD,
                               PlayerPrefs::GetString(GildrunConfig::TIME_OPEN_GAME));
    }
    PlayerPrefs::SetString(GildrunConfig::TIME_OPEN_GAME, stamp);

    co_await IEWaitAdsSDKInitialize();
    co_await IEWaitRemoteConfig();
    co_await IEShowAppOpenAds();
    co_await engine::EndOfFrame();
    // Has to run before IEActivateMainGame, which finishes at once when no load is stored.
    StartLoadingMainGame(false);
    co_await IEActivateMainGame();
}

engine::Routine GameInitializer::IEStartFirstLaunch() {
    CurrentPercentLoadGame = 60;
    PlayerPrefs::SetString(GildrunConfig::TIME_OPEN_GAME, OpenTimeStamp());

    co_await IEWaitAdsSDKInitialize();
    co_await IEWaitRemoteConfig();
    // On a first launch both flags must be on, since IEShowAppOpenAds checks its own as well.
    if (RemoteConfig::Current().AppOpenEnableFirstTime) co_await IEShowAppOpenAds();
    // Written only after the waits, so a launch closed during them counts as a first launch again
    // next time.
    PlayerPrefs::SetInt(HxPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
    StartLoadingMainGame(true);
    co_await IEActivateMainGame();
}

void GameInitializer::StartLoadingMainGame(bool firstLaunch) {
    GameManager& game = GameManager::Instance();
    ProfileManager& profile = ProfileManager::Instance();
    const std::vector<SongDataModel>& songs = game.ListSong.ListSong;

    // Level 0 on a first launch; otherwise the saved level, which a shorter downloaded
    // catalogue may no longer hold.
    std::size_t index = 0;
    if (firstLaunch) {
        profile.SetCurrentLevel(0);
    } else {
        const int level = profile.CurrentLevel();
        // A saved level of 120 in a catalogue of 80 songs opens song 0 with a warning. The saved
        // level itself is not changed here. An empty catalogue skips the warning and is reported
        // at the end instead.
        if (level >= 0 && static_cast<std::size_t>(level) < songs.size()) {
            index = static_cast<std::size_t>(level);
        } else if (!songs.empty()) {
            engine::Log::Warning(std::string(kTag) + "level " + std::to_string(level) +
                                 " is outside the song catalogue (" + std::to_string(songs.size()) +
                                 " songs); playing song 0");
        }
    }
    // A copy: loading may replace the catalogue.
    std::optional<SongDataModel> song;
    if (!songs.empty()) song = songs[index];
    // Unlocks the catalogue's first song, before any offline replacement is chosen.
    if (firstLaunch && song) profile.UnlockSong(*song);
    // Offline, a level whose song only the file store has opens with one the device holds.
    if (song && !game.CanPlaySongNow(*song)) {
        // When no replacement is found, the original song is kept and still passed to
        // LoadSongData.
        if (std::optional<SongDataModel> other =
                game.PlayableSongFor(*song, static_cast<int>(index))) {
            engine::Log::Info(std::string(kTag) + "song " + std::to_string(song->ID) +
                              " needs the network; opening with song " + std::to_string(other->ID));
            song = std::move(other);
        }
    }

    m_loadMainGame = engine::World::Current().Scenes().LoadSceneAsync(SceneID::MainGame);
    // Holds the new scene back so that the character and song loads below are requested before it
    // can open.
    m_loadMainGame->SetAllowSceneActivation(false);
    // Registered while activation is still held, so the change to the main game cannot be missed.
    if (firstLaunch) ReportFirstOpenWhenMainGameActive();

    game.LoadListsCharacterData();
    if (song) {
        game.LoadSongData(*song);
    } else {
        engine::Log::Error(std::string(kTag) +
                           "the song catalogue is empty; opening the main game without a song");
    }
}

engine::Routine GameInitializer::IEActivateMainGame() {
    while (m_loadMainGame && !m_loadMainGame->IsDone()) {
        // Activation is held, so the loop releases it at 0.9 rather than waiting for completion,
        // then keeps yielding frames until the load is done.
        if (m_loadMainGame->Progress() >= 0.9f) {
            CurrentPercentLoadGame = 90;
            m_loadMainGame->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Harbix::Gildrun
