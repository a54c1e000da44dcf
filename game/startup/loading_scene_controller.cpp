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
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "the loading action failed: " + e.what());
            LoadingFailed({});
        }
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
    float value = m_loadingScenePercent;
    if (m_isShowDownloadPercent) {
        const SoundManager* sound = SoundManager::InstanceIfExists();
        value = sound ? sound->CurrentDownloadProcess : 0.0f;
    }
    // NaN and out-of-range progress read as the nearest end.
    value = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    if (m_imgLoadingPercent) m_imgLoadingPercent->SetFillAmount(value);
    if (m_txtLoadingPercent) {
        std::string text = std::to_string(static_cast<int>(value * 100.0f));
        text += PERCENT_STRING;
        if (m_txtLoadingPercent->text != text) m_txtLoadingPercent->text = std::move(text);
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
        if (m_loadingScenePercent >= 0.9f && m_timeLoading >= MIN_TIME_LOADING &&
            (!m_isWaitLoadingAction || m_isLoadingDone)) {
            SetPriority(PRIORITY_LOW);
            m_loadOperation->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}

void LoadingSceneController::LoadingSuccess(const EventPayload& /*payload*/) {
    m_isLoadingDone = true;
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
    HxSceneManager::Instance().LoadScene(SceneID::MenuHome, {}, true);
}

void LoadingSceneController::OnButtonCancelDownload() {
    StorageManager::Instance().CancelDownloadFile();
}

}  // namespace Harbix::Gildrun
