#include "apps/sim/session.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "game/scenes/game_boot.h"

namespace gildrun::sim {

Session::Session(Report& report, std::filesystem::path dataDir, float step, std::uint64_t seed)
    : m_report(report), m_dataDir(std::move(dataDir)), m_seed(seed), m_host(step) {
    m_logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
        m_report.AddLog(m_host.Frames(), level, message);
    });
    m_host.SetFrameObserver([this] {
        RecordScene();
        if (m_afterFrame) m_afterFrame();
    });
}

Session::~Session() {
    // The world goes first: its components may still write preferences while being destroyed.
    m_host.EndWorld();
    engine::PlayerPrefs::Close();
    engine::Log::RemoveSink(m_logSink);
}

void Session::PrepareLaunch() {
    // What a launch with "--data-dir" sets up before the game's first line runs.
    engine::AppPaths::SetDataDir(m_dataDir);
    engine::PlayerPrefs::Open(engine::PreferenceStore::DefaultPath());
    engine::Random::Seed(m_seed);
    m_lastSceneHandle = 0;
}

void Session::Launch() {
    PrepareLaunch();
    Harbix::Gildrun::BootGame(m_host.GetWorld());
}

void Session::Restart() {
    engine::Log::Info("gildrun-sim: the game is ended and launched again");
    m_host.Relaunch([this] {
        engine::PlayerPrefs::Close();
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
    m_report.SetPreferences(engine::PlayerPrefs::Entries());
}

}  // namespace gildrun::sim
