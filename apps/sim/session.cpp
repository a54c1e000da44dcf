#include "apps/sim/session.h"

#include "apps/sim/profile_section.h"
#include "engine/core/audio_cues.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_text.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "game/profile/profile_manager.h"
#include "game/scenes/game_boot.h"
#include "services/ads/callback_worker.h"
#include "services/analytics/analytics_service.h"
#include "services/attribution/attribution_sdk.h"

namespace gildrun::sim {

Session::Session(Report& report, std::filesystem::path dataDir, float step, std::uint64_t seed)
    : m_report(report), m_dataDir(std::move(dataDir)), m_seed(seed), m_host(step) {
    m_logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
        m_report.AddLog(m_host.Frames(), level, message);
    });
    ObserveServices();
    // The ad SDK stand-ins answer in frame time here: frames run far faster than the clock, and
    // a scenario must play the same way on a busy machine.
    services::CallbackWorker::SetStepped(true);
    m_host.SetFrameObserver([this, step] {
        services::CallbackWorker::AdvanceAll(step);
        RecordScene();
        if (m_afterFrame) m_afterFrame();
    });
}

Session::~Session() {
    // The world goes first: its components may still write preferences while being destroyed.
    m_host.EndWorld();
    engine::PlayerPrefs::Close();
    engine::Log::RemoveSink(m_logSink);
    services::AnalyticsService::SetEventObserver({});
    services::Adjust::SetRecordObserver({});
    engine::AudioCues::SetObserver({});
    services::CallbackWorker::SetStepped(false);
}

// Every analytics event and attribution record goes into its report section in order, and into
// the log as one line ("analytics: level_start level_name=3 ...") so checks can interleave them
// with the game's own lines.
void Session::ObserveServices() {
    services::AnalyticsService::SetEventObserver(
        [this](std::string_view name,
               const std::vector<std::pair<std::string, std::string>>& params) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            std::string line = "analytics: " + std::string(name);
            for (const auto& [key, value] : params) {
                fields[key] = value;
                line += " " + key + "=" + value;
            }
            m_report.AppendToSection("analytics", {{"event", name}, {"params", std::move(fields)}});
            m_report.AddLog(m_host.Frames(), engine::LogLevel::Info, line);
        });
    services::Adjust::SetRecordObserver([this](const std::string& text) {
        nlohmann::ordered_json record;
        if (!engine::ParseJsonText(text, record) || !record.is_object()) return;
        std::string line = "attribution: " + record.value("kind", std::string());
        if (record.contains("token")) line += " " + record.value("token", std::string());
        if (record.contains("source")) line += " " + record.value("source", std::string());
        if (const auto it = record.find("partner_parameters");
            it != record.end() && it->is_object()) {
            for (const auto& [key, value] : it->items()) {
                line +=
                    " " + key + "=" +
                    (value.is_string() ? value.get<std::string>() : engine::DumpJsonText(value));
            }
        }
        if (const auto it = record.find("revenue"); it != record.end()) {
            line += " revenue=" + engine::DumpJsonText(*it);
        }
        record.erase("time");
        m_report.AppendToSection("attribution", std::move(record));
        m_report.AddLog(m_host.Frames(), engine::LogLevel::Info, line);
    });
    ObserveAudio();
}

// Every sound, song change and haptic pulse, with its frame, into the "audio" section and the
// log ("audio: sfx coin", "audio: music midnight_ledger play", "audio: haptic light 20ms").
void Session::ObserveAudio() {
    engine::AudioCues::SetObserver([this](const engine::AudioCue& cue) {
        const std::int64_t frame = m_host.Frames();
        nlohmann::ordered_json entry = {{"frame", frame}};
        std::string line = "audio: ";
        switch (cue.kind) {
            case engine::AudioCue::Kind::Sfx: {
                // The event's last segment names it: "event:/SFX/coin" is "coin".
                const std::size_t slash = cue.name.find_last_of('/');
                const std::string_view name =
                    slash == std::string_view::npos ? cue.name : cue.name.substr(slash + 1);
                entry["kind"] = "sfx";
                entry["name"] = name;
                entry["path"] = cue.name;
                entry["action"] = cue.action;
                line += "sfx " + std::string(name);
                if (cue.action != "play") line += " " + std::string(cue.action);
                break;
            }
            case engine::AudioCue::Kind::Music:
                entry["kind"] = "music";
                entry["name"] = cue.name;
                entry["action"] = cue.action;
                line += "music " + std::string(cue.name) + " " + std::string(cue.action);
                break;
            case engine::AudioCue::Kind::Haptic:
                entry["kind"] = "haptic";
                entry["name"] = cue.name;
                entry["ms"] = cue.ms;
                line += "haptic " + std::string(cue.name) + " " + std::to_string(cue.ms) + "ms";
                break;
        }
        m_report.AppendToSection("audio", std::move(entry));
        m_report.AddLog(frame, engine::LogLevel::Info, line);
    });
}

void Session::PrepareLaunch() {
    // What a launch with "--data-dir" sets up before the game's first line runs.
    engine::AppPaths::SetDataDir(m_dataDir);
    // As soon as the folder (and what a restart's gap left in it) is known.
    Harbix::ProfileManager::PrepareSaveKey();
    engine::PlayerPrefs::Open(engine::PreferenceStore::DefaultPath());
    engine::Random::Seed(m_seed);
    m_lastSceneHandle = 0;
}

void Session::Launch() {
    m_launched = true;
    PrepareLaunch();
    Harbix::Gildrun::BootGame(m_host.GetWorld());
}

void Session::Restart(const std::function<void()>& whileEnded) {
    engine::Log::Info("gildrun-sim: the game is ended and launched again");
    m_host.Relaunch([this, &whileEnded] {
        engine::PlayerPrefs::Close();
        if (whileEnded) whileEnded();
        PrepareLaunch();
    });
    Harbix::Gildrun::BootGame(m_host.GetWorld());
}

void Session::RecordScene() {
    const engine::Scene& scene = m_host.GetWorld().Scenes().ActiveScene();
    if (scene.handle == m_lastSceneHandle) return;
    m_lastSceneHandle = scene.handle;
    if (!scene.IsValid()) return;
    m_report.AddScene(m_host.Frames(), scene.buildIndex, scene.name);
    engine::Log::Info("gildrun-sim: scene " + std::to_string(scene.buildIndex) + " \"" +
                      scene.name + "\" is active");
}

void Session::Finish() {
    m_report.SetTotals(m_host.Frames(), m_host.Seconds());
    if (!m_launched) return;
    m_report.SetPreferences(engine::PlayerPrefs::Entries());
    if (nlohmann::ordered_json profile = ProfileSection::Read(); !profile.is_null()) {
        m_report.SetSection("profile", std::move(profile));
    }
}

}  // namespace gildrun::sim
