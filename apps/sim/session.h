#pragma once
// One headless game session on one data folder: the host, the preference store, the log capture
// and the scene record that feed the report. Launches and relaunches boot the game as the
// windowed app does.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "apps/sim/report.h"
#include "engine/platform/headless_host.h"

namespace gildrun::sim {

class Session {
  public:
    Session(Report& report, std::filesystem::path dataDir, float step, std::uint64_t seed);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Launch();
    // Ends the game as the OS would and launches it again on the same data folder. `whileEnded`
    // runs in between, when nothing of the game holds a file of the data folder open.
    void Restart(const std::function<void()>& whileEnded = {});

    engine::HeadlessHost& Host() { return m_host; }
    engine::World& GetWorld() { return m_host.GetWorld(); }
    const std::filesystem::path& DataDir() const { return m_dataDir; }
    // Totals, preference values and the profile into the report (call before the session goes;
    // before a launch, only the totals).
    void Finish();
    // Called after every frame, once the scene record has seen it (a scenario's bot steers here).
    void SetAfterFrame(std::function<void()> afterFrame) { m_afterFrame = std::move(afterFrame); }

  private:
    void PrepareLaunch();
    void ObserveServices();
    void ObserveAudio();
    void RecordScene();

    Report& m_report;
    std::filesystem::path m_dataDir;
    std::uint64_t m_seed;
    engine::HeadlessHost m_host;
    int m_logSink = 0;
    int m_lastSceneHandle = 0;
    std::function<void()> m_afterFrame;
    // Until the first launch the data folder is not set up: nothing may read the store.
    bool m_launched = false;
};

}  // namespace gildrun::sim
