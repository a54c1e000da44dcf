#include "game/startup/loading_scene_controller.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/hx_scene_manager.h"
#include "game/manager/game_manager.h"
#include "game/ports/ports.h"
#include "game/rules/scene_id.h"
#include "game/storage/storage_manager.h"
#include "game/ui/button_back_stack.h"

namespace Harbix::Gildrun {
namespace {

constexpr std::string_view kTag = "[LoadingScene] ";

}  // namespace

void LoadingSceneController::MarkFirstTimeLoading() {
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { m_isFirstTimeLoading = false; });
        return true;
    }();
    (void)resetRegistered;
    m_isFirstTimeLoading = true;
}

void LoadingSceneController::Start() {
    Ports::Ads().ShowBanner();
    // The first loading of the process lasts at least 2 s.
    if (!m_isFirstTimeLoading) {
        m_timeLoading = -2.0f;
        MarkFirstTimeLoading();
    } else {
        m_timeLoading = 0.0f;
    }
    SetPriority(PRIORITY_NORMAL);

    HxSceneManager& sceneManager = HxSceneManager::Instance();
    if (sceneManager.LoadingAction()) {
        RegisterListener(this, HxEventID::LoadSongFailed,
                         MakeCallback(this, &LoadingSceneController::LoadingFailed));
        RegisterListener(this, HxEventID::LoadSongSuccess,
                         MakeCallback(this, &LoadingSceneController::LoadingSuccess));
        m_isListening = true;
        m_isWaitLoadingAction = true;
        m_isShowDownloadPercent = true;
        // A copy: the action may start another scene change, which replaces the stored one.
        const HxSceneManager::Action action = sceneManager.LoadingAction();
        m_progress.Begin(false);
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "the loading action failed: " + e.what());
            LoadingFailed({});
        }
        // The action has asked for the song: a download, if any, is under way by now.
        if (const SoundManager* sound = SoundManager::InstanceIfExists()) {
            m_isSongDownloading = sound->IsDownloadSong(GameManager::Instance().CurrentSong.ID);
        }
        if (m_isSongDownloading) m_progress.Begin(true);
    } else {
        m_progress.SongDone();
    }
    StartCoroutine(IELoadScene());
}

void LoadingSceneController::OnDisable() {
    if (!m_isListening) return;
    m_isListening = false;
    RemoveListener(this, HxEventID::LoadSongFailed,
                   MakeCallback(this, &LoadingSceneController::LoadingFailed));
    RemoveListener(this, HxEventID::LoadSongSuccess,
                   MakeCallback(this, &LoadingSceneController::LoadingSuccess));
}

void LoadingSceneController::Update() {
    if (m_isShowDownloadPercent && m_isSongDownloading && !m_isLoadingDone) {
        const SoundManager* sound = SoundManager::InstanceIfExists();
        // By song: the download may be a preview's that the run's load found under way.
        if (sound) {
            m_progress.SetSongFraction(
                sound->DownloadProgress(GameManager::Instance().CurrentSong.ID));
        }
    }
    ShowProgress();
}

void LoadingSceneController::ShowProgress() {
    const float value = m_progress.Value();
    const int percent = m_progress.Percent();
    if (m_imgLoadingPercent) m_imgLoadingPercent->SetFillAmount(value);
    if (m_txtLoadingPercent) {
        std::string text = std::to_string(percent);
        text += PERCENT_STRING;
        if (m_txtLoadingPercent->text != text) m_txtLoadingPercent->text = std::move(text);
    }
    // A line a quarter: enough to follow a slow load in the log.
    const int quarter = percent / 25;
    if (quarter > m_loggedQuarter) {
        m_loggedQuarter = quarter;
        engine::Log::Info(std::string(kTag) + "loading " + std::to_string(quarter * 25) + "%");
    }
}

void LoadingSceneController::SetPriority(int priority) {
    m_loadingPriority = priority;
    if (m_loadOperation) m_loadOperation->SetPriority(priority);
}

engine::Routine LoadingSceneController::IELoadScene() {
    while (m_isWaitLoadingAction && !m_isLoadingDone) co_await engine::NextFrame();

    // Nothing to release here: assets are not kept per scene.
    const int target = HxSceneManager::Instance().NewTargetScene;
    m_loadOperation = engine::World::Current().Scenes().LoadSceneAsync(target);
    m_loadOperation->SetAllowSceneActivation(false);
    m_loadOperation->SetPriority(m_loadingPriority);
    while (!m_loadOperation->IsDone()) {
        m_timeLoading += engine::Time::UnscaledDeltaTime();
        m_loadingScenePercent = m_loadOperation->Progress();
        m_progress.SetSceneFraction(m_loadingScenePercent);
        if (m_loadingScenePercent >= 0.9f && m_timeLoading >= MIN_TIME_LOADING &&
            (!m_isWaitLoadingAction || m_isLoadingDone) &&
            !m_loadOperation->AllowSceneActivation()) {
            // Full for a frame before the scene takes over.
            m_progress.Complete();
            ShowProgress();
            co_await engine::NextFrame();
            if (!m_isWaitLoadingAction || m_isLoadingDone) {
                SetPriority(PRIORITY_LOW);
                m_loadOperation->SetAllowSceneActivation(true);
            }
        }
        co_await engine::NextFrame();
    }
}

void LoadingSceneController::LoadingSuccess(const EventPayload& /*payload*/) {
    m_isLoadingDone = true;
    m_progress.SongDone();
}

void LoadingSceneController::LoadingFailed(const EventPayload& /*payload*/) {
    SetPriority(PRIORITY_LOW);
    m_isLoadingDone = false;
    if (m_loadOperation) m_loadOperation->SetAllowSceneActivation(false);
    if (m_objLoading) m_objLoading->SetActive(false);
    if (m_objLoadingFailed) m_objLoadingFailed->SetActive(true);
    // Only the failure panel has a way back; while loading, the back key waits with it.
    if (ButtonBackStack* back = ButtonBackStack::Installed()) {
        back->MoveToTop(MakeCallback(this, &LoadingSceneController::OnButtonBack));
    }
}

void LoadingSceneController::OnButtonReload() {
    // The scene manager keeps the action and the target, so the new loading scene runs it again.
    engine::World::Current().Scenes().LoadScene(SceneID::LoadingScene);
}

void LoadingSceneController::OnButtonBack() {
    // Home after a failure: the way back to the run must not lead to the same failure.
    if (m_objLoadingFailed && m_objLoadingFailed->ActiveSelf()) {
        GameManager::Instance().FallBackFromCurrentSong(true);
    }
    HxSceneManager::Instance().LoadScene(SceneID::MenuHome, {}, true);
}

void LoadingSceneController::OnButtonCancelDownload() {
    StorageManager::Instance().CancelDownloadFile();
}

}  // namespace Harbix::Gildrun
