#pragma once
// Plays a parsed scenario against a running session, one step at a time. Every input step is
// followed by one frame so that the game sees the event before the next step.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "apps/sim/report.h"
#include "apps/sim/scenario.h"
#include "apps/sim/scenario_bot.h"
#include "apps/sim/session.h"
#include "services/filestore/file_store_server.h"

namespace gildrun::sim {

class ScenarioRunner {
  public:
    ScenarioRunner(Session& session, Report& report) : m_session(session), m_report(report) {}

    // Before the first launch: the scenario's ad settings. Nullopt when they could be applied.
    std::optional<std::string> PrepareLaunch(const Scenario& scenario);
    // Nullopt when every step passed, else why the first failing step failed. A file store the
    // scenario started is stopped at the end, and the ad settings go back to the resource's.
    std::optional<std::string> Run(const Scenario& scenario);

    // The folder {"filestore": "start"} serves when the step names none (else the environment's
    // GILDRUN_FILESTORE_DIR, else the build's file store folder).
    void SetFileStoreFolder(std::filesystem::path folder) { m_fileStoreFolder = std::move(folder); }

  private:
    using Result = std::optional<std::string>;  // an error message, or nothing

    Result RunSteps(const Scenario& scenario);
    void Announce(const Step& step);
    // Runs steps [first, last), all damage_save, with the game ended; sets `failed` to the one
    // that failed, if any.
    Result DamageBetweenLaunches(const std::vector<Step>& steps, std::size_t first,
                                 std::size_t last, const Step*& failed);
    // Layers `overrides` over the ad settings in effect; they apply from the next launch.
    Result ApplyAds(const nlohmann::ordered_json& overrides);
    void StartBot(float skill);

    Result Do(const WaitStep& step);
    Result Do(const WaitUntilStep& step);
    Result Do(const TouchStep& step);
    Result Do(const DragStep& step);
    Result Do(const TapStep& step);
    Result Do(const KeyStep& step);
    Result Do(const SetClockStep& step);
    Result Do(const AdvanceClockStep& step);
    Result Do(const NetworkStep& step);
    Result Do(const RestartStep& step);
    Result Do(const ExpectPrefStep& step);
    Result Do(const ExpectSceneStep& step);
    Result Do(const ExpectLogStep& step);
    Result Do(const ExpectLogOrderStep& step);
    Result Do(const FileStoreStep& step);
    Result Do(const PlaySongStep& step);
    Result Do(const NoteStep& step);
    Result Do(const BotStep& step);
    Result Do(const RemoteConfigStep& step);
    Result Do(const PostEventStep& step);
    Result Do(const EarnCoinsStep& step);
    Result Do(const DamageSaveStep& step);
    Result Do(const BackgroundStep& step);
    Result Do(const AdsStep& step);
    Result Do(const ExpectTextStep& step);
    Result Do(const ExpectProfileStep& step);

    void Frame();
    std::string DescribeActiveScene();
    static glm::vec2 ToScreen(glm::vec2 normalised);

    Session& m_session;
    Report& m_report;
    std::array<glm::vec2, 10> m_lastTouch{};
    bool m_quitNoted = false;
    const Scenario* m_scenario = nullptr;
    std::optional<std::filesystem::path> m_fileStoreFolder;
    services::FileStoreServer m_fileStore;
    std::optional<ScenarioBot> m_bot;
    float m_botSkill = 1.0f;
    // The ad settings the scenario has layered over the resource's so far (null: none).
    nlohmann::ordered_json m_adsSettings;
    int m_fileStorePort = 0;  // kept once chosen, so addresses stay valid across restarts
};

}  // namespace gildrun::sim
