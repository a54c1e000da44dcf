/*
 * Applies the app's start-up settings and supplies the one settings object for its save files.
 * OnAwake sets the frame rate and screen sleep, then decides debug mode, and in debug mode reads
 * or creates the debug record. The request for debug mode sits in a process-wide flag, so
 * SetDebugModeRequested has to run before the instance wakes to have an effect in OnAwake.
 */
#include "game/content/hx_game_config.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_record.h"
#include "engine/platform/device_info.h"

namespace Harbix {
namespace {

bool g_debugModeRequested = false;

}  // namespace

const engine::SaveSettings& HxGameConfig::SaveSetting() {
    // The same in every launch (the folder is resolved at each use), so it needs no reset.
    static const engine::SaveSettings settings = [] {
        engine::SaveSettings s = engine::SaveSettings::Default();
        s.directory.clear();  // the data folder, as currently set
        s.encrypt = true;
        return s;
    }();
    return settings;
}

bool HxGameConfig::IsDebugBuild() {
#ifdef GILDRUN_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void HxGameConfig::SetDebugModeRequested(bool requested) {
    // Registered on the first call, so a process restart drops the request instead of carrying it
    // over.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { g_debugModeRequested = false; });
        return true;
    }();
    (void)resetRegistered;
    g_debugModeRequested = requested;
}

void HxGameConfig::OnAwake() {
    FixFPSIssue();
    SetupScreen();
    // Has to come before LoadCachedDebug, which returns at once unless IsDebugMode is set.
    SetupDebugMode();
    LoadCachedDebug();
}

void HxGameConfig::FixFPSIssue() {
    const int refreshRate = engine::DeviceInfo::RefreshRate();
    engine::Application::SetVSyncCount(0);
    // A 120 Hz display gives 120, a 50 Hz one gives 60.
    engine::Application::SetTargetFrameRate(refreshRate > 60 ? refreshRate : 60);
}

void HxGameConfig::SetupScreen() {
    engine::Application::SetSleepTimeout(engine::Application::kSleepNever);
}

void HxGameConfig::SetupDebugMode() {
    // Replaces whatever value the scene gave IsDebugMode.
    IsDebugMode = IsDebugBuild() && g_debugModeRequested;
    if (!IsDebugMode) engine::Log::SetConsoleEnabled(false);
}

void HxGameConfig::LoadCachedDebug() {
    if (!IsDebugMode) return;
    const engine::SaveSettings& settings = SaveSetting();
    bool haveRecord = false;
    if (engine::SaveFile::Exists(DebugDataFile, settings)) {
        const engine::LoadResult loaded =
            engine::SaveFile::LoadEntry(engine::SaveFile::kDefaultKey, DebugDataFile, settings);
        // Read into a local, so a partly filled record does not reach DebugConfig.
        HxDebugDataModel record;
        if (loaded.status == engine::LoadResult::Ok && engine::FromJsonText(loaded.value, record)) {
            DebugConfig = record;
            haveRecord = true;
        } else {
            engine::Log::Warning("HxGameConfig: debug settings unreadable; starting fresh");
            // haveRecord stays false here, so the block below writes a fresh default file in place
            // of the deleted one.
            engine::SaveFile::DeleteFile(DebugDataFile, settings);
        }
    }
    if (!haveRecord) {
        DebugConfig = HxDebugDataModel{};
        if (!engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey,
                                         engine::ToJsonText(DebugConfig), DebugDataFile,
                                         settings)) {
            engine::Log::Warning("HxGameConfig: could not write the debug settings");
        }
    }
}

}  // namespace Harbix
