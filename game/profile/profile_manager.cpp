/*
 * Moves the player record between memory and the encrypted save file. Loading tries the main copy,
 * then the backup, then a new record, and mends the result before it becomes m_userData. A save
 * request goes through SaveLocalUserData, which holds it back, turns it away or accepts it, then
 * through ScheduleWrite and a timed routine to WriteUserData, which serialises the record as it
 * stands at that moment. The count of pending writes links these steps and tells OnDisable whether
 * a write is still owed.
 */
#include "game/profile/profile_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/json_text.h"
#include "engine/io/save_file.h"
#include "engine/platform/date_time.h"
#include "engine/platform/wall_clock.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/content/hx_game_config.h"
#include "game/ports/ports.h"
#include "game/rules/scene_id.h"

namespace Harbix {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

std::string Tagged(std::string_view text) {
    return std::string(ProfileManager::LOG_TAG) + std::string(text);
}

// False when there is no world, so a save asked for then is not held back.
bool InMainGameScene() {
    engine::World* world = engine::World::CurrentOrNull();
    return world && world->Scenes().ActiveScene().buildIndex == Gildrun::SceneID::MainGame;
}

// A record whose values the game cannot work with is mended member by member.
void Mend(UserDataModel& record) {
    if (record.Coin < 0) {
        engine::Log::Warning(
            Tagged("saved Coin " + std::to_string(record.Coin) + " is negative; using 0"));
        record.Coin = 0;
    }
    // The achievements rebuild their state from empty texts.
    for (std::string* text : {&record.AchievementUserValue, &record.AchievementPropertiesValue}) {
        // Empty text is left alone, since it already means a fresh start; text such as "{bad" is
        // cleared.
        if (!text->empty() && !engine::IsJsonText(*text)) {
            const char* name = text == &record.AchievementUserValue ? "AchievementUserValue"
                                                                    : "AchievementPropertiesValue";
            engine::Log::Warning(
                Tagged(std::string("saved ") + name + " is not JSON; the achievements start over"));
            text->clear();
        }
    }
}

// The record in one copy of the save file, or none (with the reason in `problem`).
std::optional<UserDataModel> ReadRecord(const engine::LoadResult& loaded, std::string& problem) {
    switch (loaded.status) {
        case engine::LoadResult::Missing:
            // LoadUserData compares this exact word to tell a first launch from a lost record, so
            // change both together.
            problem = "missing";
            return std::nullopt;
        case engine::LoadResult::Damaged:
            problem = "damaged";
            return std::nullopt;
        case engine::LoadResult::NoEntry:
            problem = "without the record";
            return std::nullopt;
        case engine::LoadResult::Ok:
            break;
    }
    // An entry that exists but holds no text counts as a failure, which sends the caller on to the
    // backup.
    if (loaded.value.empty()) {
        problem = "empty";
        return std::nullopt;
    }
    UserDataModel record;
    std::string error;
    // Parsing fills a local record, so a failure halfway does not hand partly read values to the
    // caller.
    if (!engine::FromJsonText(loaded.value, record, &error)) {
        problem = "not a record (" + error + ")";
        return std::nullopt;
    }
    return record;
}

}  // namespace

void ProfileManager::OnAwake() {
    // Coin earnings reach the main thread through the dispatcher, so it must exist.
    MainThreadDispatcher::Instance().Initialize();
    // The listener captures a handle instead of `this` and checks it at each scene change, because
    // the manager may be gone by then.
    engine::Handle<ProfileManager> self(this);
    m_sceneListener = engine::World::Current().Scenes().AddActiveSceneChanged(
        [self](const engine::Scene&, const engine::Scene& next) {
            if (ProfileManager* profile = self.Get())
                profile->OnActiveSceneChanged(next.buildIndex);
        });
}

void ProfileManager::OnDisable() {
    // Stopping takes the pending write's routine with it; what it would have written goes now.
    if (m_pendingWrites > 0) {
        // One write is enough even when two are pending, because each would write the whole
        // record.
        m_pendingWrites = 0;
        WriteUserData();
    }
}

void ProfileManager::OnDestroy() {
    // The world may already be gone, and 0 means no listener is registered; either way there is
    // nothing to remove.
    if (engine::World* world = engine::World::CurrentOrNull(); world && m_sceneListener != 0) {
        world->Scenes().RemoveListener(m_sceneListener);
    }
    m_sceneListener = 0;
}

void ProfileManager::PrepareSaveKey() {
    engine::SaveFile::PrepareKey(USER_DATA, HxGameConfig::SaveSetting());
}

void ProfileManager::Initialize() {
    if (m_isInit) return;
    // Set before loading, so a call arriving during the load returns at once. The event follows
    // the load so that its listeners find the record in place.
    m_isInit = true;
    LoadUserData();
    EventDispatcher::Instance().PostEvent(HxEventID::AdsStatusChange);
}

void ProfileManager::LoadUserData() {
    // The lock is recursive because creating a new record from here reaches SaveLocalUserData,
    // which takes it again on the same thread.
    const Lock lock(m_lockSaveData);
    const engine::SaveSettings& settings = HxGameConfig::SaveSetting();
    const std::string_view key = engine::SaveFile::kDefaultKey;

    std::string mainProblem;
    std::optional<UserDataModel> record =
        ReadRecord(engine::SaveFile::LoadEntry(key, USER_DATA, settings), mainProblem);
    if (record) {
        engine::Log::Info(Tagged("loaded user_data"));
    } else {
        std::string backupProblem;
        record = ReadRecord(engine::SaveFile::LoadEntryFromBackup(key, USER_DATA, settings),
                            backupProblem);
        if (record) {
            engine::Log::Warning(Tagged("user_data is " + mainProblem +
                                        "; loaded the copy from before its last save"));
        } else if (mainProblem == "missing" && backupProblem == "missing") {
            // Both copies missing is what a first launch looks like, so it is no warning. A
            // damaged main copy with a missing backup takes the branch below instead.
            engine::Log::Info(Tagged("no saved record; creating a new one"));
        } else {
            engine::Log::Warning(Tagged("user_data is " + mainProblem + " and its previous copy " +
                                        backupProblem + "; creating a new record"));
        }
    }
    if (!record) {
        CreateNewUserData();
        return;
    }
    // Mended values are not saved here; they reach the file with the next write.
    Mend(*record);
    m_userData = std::move(*record);
}

void ProfileManager::CreateNewUserData() {
    UserDataModel record;
    record.CreateNewData();
    if (record.FirstTimePlayGame.empty()) {
        record.FirstTimePlayGame = engine::FormatDateTime(engine::WallClock::Now());
    }
    Mend(record);
    m_userData = std::move(record);
    // Forcing skips the main game scene check but not the MIN_TIME_SAVE throttle.
    SaveLocalUserData(true);
}

void ProfileManager::SaveLocalUserData(bool forceSave) {
    const Lock lock(m_lockSaveData);
    if (!forceSave && InMainGameScene()) {
        // One flag covers any number of held requests, as a single later write carries all their
        // changes.
        m_deferredSave = true;
        return;
    }
    const double now = engine::Time::RealTimeSinceStart();
    const double sinceLast = now - m_lastTimeSave;
    // With a save accepted at 10.00 s, a request at 10.05 s is inside the window. If a write is
    // pending, nothing more is needed; if none is, one is scheduled 0.15 s ahead, at 10.20 s.
    if (sinceLast < MIN_TIME_SAVE) {
        // Turned away: the write under way carries this change. When none is (the window's
        // write went out already, or ran at once), one is owed for when the window closes.
        if (m_pendingWrites == 0) ScheduleWrite(MIN_TIME_SAVE - sinceLast);
        return;
    }
    m_lastTimeSave = now;
    // The write accepted here also carries changes held back earlier.
    m_deferredSave = false;
    ScheduleWrite(MIN_TIME_SAVE);
}

void ProfileManager::ScheduleWrite(double delay) {
    // Counted before the routine starts, so that the routine finds its own entry to take off when
    // it runs.
    ++m_pendingWrites;
    if (!StartCoroutine(IESaveLocalData(delay))) {
        // An inactive manager runs no routines: write at once rather than not at all.
        --m_pendingWrites;
        WriteUserData();
    }
}

engine::Routine ProfileManager::IESaveLocalData(double delay) {
    co_await engine::WaitForSecondsRealtime(static_cast<float>(delay));
    // OnDisable may have zeroed the count already; the check keeps it from going negative.
    if (m_pendingWrites > 0) --m_pendingWrites;
    WriteUserData();
}

void ProfileManager::WriteUserData() {
    const std::string text = engine::ToJsonText(m_userData);
    // With no text to write, the file keeps what it had.
    if (text.empty()) return;
    const engine::SaveSettings& settings = HxGameConfig::SaveSetting();
    const std::string_view key = engine::SaveFile::kDefaultKey;
    if (engine::SaveFile::SaveEntry(key, text, USER_DATA, settings)) return;
    // Not deleted first: the file's previous copy is what a later launch falls back to.
    engine::Log::Warning(Tagged("saving user_data failed; trying once more"));
    if (!engine::SaveFile::SaveEntry(key, text, USER_DATA, settings)) {
        engine::Log::Error(Tagged("saving user_data failed again; the next save tries anew"));
    }
}

void ProfileManager::OnActiveSceneChanged(int nextBuildIndex) {
    // An ordinary request, so it is still subject to the throttle; without a held request, leaving
    // a scene saves nothing.
    if (m_deferredSave && nextBuildIndex != Gildrun::SceneID::MainGame) SaveLocalUserData(false);
}

void ProfileManager::SyncData(UserDataModel userData, bool isReloadGame) {
    // An incoming record gets the same treatment as a loaded one: a Coin of -5 is stored as 0.
    Mend(userData);
    m_userData = std::move(userData);
    // During the main game this is held back. Reloading to the home menu then leaves that scene,
    // and OnActiveSceneChanged makes the held request.
    SaveLocalUserData(false);
    if (isReloadGame) {
        Gildrun::Ports::Scenes().LoadScene(Gildrun::SceneID::MenuHome);
    }
}

}  // namespace Harbix
