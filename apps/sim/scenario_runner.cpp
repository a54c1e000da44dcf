/*
 * Carries out a parsed scenario against a session, step after step, and stops at the first
 * failure. RunSteps hands a step to the Do overload for its type; an empty result is success,
 * while a string says what went wrong and gains the step's number and summary on its way out.
 * Steps act through injected input, the host's frames and shared engine state such as the clock,
 * the network and the preferences. PrepareLaunch belongs before the launch and Run after it; when
 * the steps end, Run takes down the bot, the file store and the default ad settings.
 */
#include "apps/sim/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "apps/sim/object_path.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/io/json_text.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "engine/platform/device_info.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/ad_sdks.h"

namespace gildrun::sim {
namespace {

// Begins every line that Announce logs. Log checks pass it along so that a step quoting a text is
// not taken for the game logging it.
constexpr std::string_view kStepLogPrefix = "gildrun-sim: step ";

std::string Seconds(double s) {
    // to_string writes six decimals, so 10 gives "10.000000", is trimmed to "10." and ends as "10
    // s", while 2.5 becomes "2.5 s".
    std::string text = std::to_string(s);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

std::string Describe(const engine::PreferenceEntry& e) {
    switch (e.type) {
        case engine::PreferenceEntry::Type::Int:
            return std::to_string(e.intValue);
        case engine::PreferenceEntry::Type::Float:
            return std::to_string(e.floatValue);
        case engine::PreferenceEntry::Type::String:
            return "the text " + Quote(e.stringValue);
    }
    return "?";
}

// Numbers and texts never match each other: a stored text "3" is not equal to 3. A stored whole 3
// does match an expected 3.0.
bool Matches(const engine::PreferenceEntry& e, const nlohmann::ordered_json& expected) {
    switch (e.type) {
        case engine::PreferenceEntry::Type::Int:
            if (expected.is_number_integer()) return e.intValue == expected.get<long long>();
            return expected.is_number() &&
                   static_cast<double>(e.intValue) == expected.get<double>();
        case engine::PreferenceEntry::Type::Float: {
            if (!expected.is_number()) return false;
            // Stored as a float: compare at float precision.
            const double want = expected.get<double>();
            // The tolerance is absolute up to 1 and relative above it: 0.000001 for an expected
            // 0.5, but 0.0001 for an expected 100, where floats lie further apart.
            return std::abs(e.floatValue - want) <= 1e-6 * std::max(1.0, std::abs(want));
        }
        case engine::PreferenceEntry::Type::String:
            return expected.is_string() && e.stringValue == expected.get<std::string>();
    }
    return false;
}

}  // namespace

// Without "ads" in the scenario nothing is touched and the launch uses the resource's settings.
// Otherwise they must be applied before the launch to count from the start.
std::optional<std::string> ScenarioRunner::PrepareLaunch(const Scenario& scenario) {
    if (scenario.ads.is_null()) return std::nullopt;
    if (Result error = ApplyAds(scenario.ads)) return "the scenario's \"ads\": " + *error;
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::Run(const Scenario& scenario) {
    // Set only for the length of Run; StartBot takes its seed from it.
    m_scenario = &scenario;
    const Result failure = RunSteps(scenario);
    // The hook goes before the bot because it calls through m_bot; a frame run in between would
    // otherwise reach a bot that is gone.
    m_session.SetAfterFrame({});
    m_bot.reset();
    if (m_fileStore.Running()) {
        m_fileStore.Stop();
        engine::Log::Info("gildrun-sim: the file store has stopped");
    }
    // The stand-ins in use keep their settings; the next process-wide first use reads the
    // resource again.
    if (!m_adsSettings.is_null()) Harbix::Ads::AdSdks::SetDefaultSettings(std::nullopt);
    m_scenario = nullptr;
    return failure;
}

void ScenarioRunner::Announce(const Step& step) {
    engine::Log::Info(std::string(kStepLogPrefix) + std::to_string(step.number) + " " +
                      step.summary);
}

std::optional<std::string> ScenarioRunner::RunSteps(const Scenario& scenario) {
    const std::vector<Step>& steps = scenario.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step* failed = &steps[i];
        Result error;
        try {
            if (std::holds_alternative<DamageSaveStep>(steps[i].action)) {
                // Consecutive damage steps share one stretch with the game ended.
                std::size_t last = i + 1;
                while (last < steps.size() &&
                       std::holds_alternative<DamageSaveStep>(steps[last].action)) {
                    ++last;
                }
                error = DamageBetweenLaunches(steps, i, last, failed);
                // The loop's own ++i moves on to `last`. With damage steps at indices 3 to 5,
                // `last` is 6, i becomes 5 and the next round starts at 6.
                i = last - 1;
            } else {
                Announce(steps[i]);
                // The generic lambda is compiled for each alternative of StepAction, so a new step
                // type needs a Do overload that accepts it, and so does DamageSaveStep although it
                // takes the branch above.
                error =
                    std::visit([this](const auto& action) { return Do(action); }, steps[i].action);
            }
        } catch (const std::exception& e) {
            // An exception counts as a failure of the step at hand, so the message carries that
            // step's number and Run still does its cleanup.
            error = std::string("the game threw an exception: ") + e.what();
        }
        if (error) {
            return "step " + std::to_string(failed->number) + " " + failed->summary + ": " + *error;
        }
    }
    return std::nullopt;
}

void ScenarioRunner::Frame() {
    // After a quit, calls keep coming from later steps; the flag limits the log to one line until
    // a restart clears it.
    if (!m_session.Host().RunFrame() && !m_quitNoted) {
        m_quitNoted = true;
        engine::Log::Info("gildrun-sim: the game has quit; no frames run until a restart");
    }
}

std::string ScenarioRunner::DescribeActiveScene() {
    const engine::Scene& s = m_session.GetWorld().Scenes().ActiveScene();
    if (!s.IsValid()) return "no scene is active";
    return "the active scene is " + std::to_string(s.buildIndex) + " " + Quote(s.name);
}

glm::vec2 ScenarioRunner::ToScreen(glm::vec2 p) {
    // Scenarios give points as a player sees them (from the top); the screen counts from below.
    return {p.x * static_cast<float>(engine::DeviceInfo::ScreenWidth()),
            (1.0f - p.y) * static_cast<float>(engine::DeviceInfo::ScreenHeight())};
}

// A quit during a plain wait is logged but does not fail the step, in contrast to WaitUntilStep.
ScenarioRunner::Result ScenarioRunner::Do(const WaitStep& step) {
    engine::HeadlessHost& host = m_session.Host();
    const bool ran = step.real ? host.RunRealSeconds(step.seconds) : host.RunSeconds(step.seconds);
    if (!ran) Frame();  // notes the quit once
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const WaitUntilStep& step) {
    // The conditions capture by reference, which holds because RunUntil finishes before this
    // method returns. They ask the session for its world at each check instead of keeping a scene
    // or object across frames.
    std::function<bool()> done;
    std::string what;
    using C = WaitUntilStep::Condition;
    switch (step.condition) {
        case C::SceneIndex:
            done = [&] {
                return m_session.GetWorld().Scenes().ActiveScene().buildIndex == step.sceneIndex;
            };
            what = "scene " + std::to_string(step.sceneIndex);
            break;
        case C::SceneName:
            done = [&] { return m_session.GetWorld().Scenes().ActiveScene().name == step.text; };
            what = "scene " + Quote(step.text);
            break;
        case C::Active:
            done = [&] { return FindObject(m_session.GetWorld(), step.text) != nullptr; };
            what = Quote(step.text) + " to be active";
            break;
        case C::Inactive:
            // A path that never existed also satisfies this at once, so a misspelt one does not
            // time out.
            done = [&] { return FindObject(m_session.GetWorld(), step.text) == nullptr; };
            what = Quote(step.text) + " to be inactive or gone";
            break;
        case C::Log:
            done = [&] { return m_report.LogContains(step.text, kStepLogPrefix); };
            what = "a log line containing " + Quote(step.text);
            break;
    }
    if (m_session.Host().RunUntil(done, step.timeout, step.real)) return std::nullopt;
    // RunUntil reports a quit and a timeout alike, so the quit is asked for first to give the true
    // cause.
    if (engine::Application::QuitRequested()) return "the game quit while waiting for " + what;
    return "timed out after " + Seconds(step.timeout) + " waiting for " + what + " (" +
           DescribeActiveScene() + ")";
}

ScenarioRunner::Result ScenarioRunner::Do(const TouchStep& step) {
    // The last position is kept per finger, in screen coordinates. An "up" without a point
    // therefore ends the touch where that finger was last put.
    glm::vec2& last = m_lastTouch[static_cast<std::size_t>(step.finger)];
    if (step.point) last = ToScreen(*step.point);
    using A = TouchStep::Action;
    const engine::TouchPhase phase = step.action == A::Down   ? engine::TouchPhase::Began
                                     : step.action == A::Move ? engine::TouchPhase::Moved
                                                              : engine::TouchPhase::Ended;
    engine::Input::InjectTouch(step.finger, phase, last);
    Frame();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const DragStep& step) {
    const glm::vec2 from = ToScreen(step.from);
    const glm::vec2 to = ToScreen(step.to);
    const double frameStep = m_session.Host().Step();
    // The subtraction absorbs rounding: 0.25 s at 1/60 s a frame is 15 moves, and a quotient a
    // hair above 15 must not become 16. A duration of 0 still makes one move. Together with the
    // press and the release, 15 moves take 17 frames.
    const int moves = std::max(1, static_cast<int>(std::ceil(step.duration / frameStep - 1e-3)));
    engine::Input::InjectTouch(step.finger, engine::TouchPhase::Began, from);
    Frame();
    for (int i = 1; i <= moves; ++i) {
        // t ends at exactly 1, so the last move reaches the target before the finger lifts.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        engine::Input::InjectTouch(step.finger, engine::TouchPhase::Moved, from + (to - from) * t);
        Frame();
    }
    engine::Input::InjectTouch(step.finger, engine::TouchPhase::Ended, to);
    Frame();
    // Remembered so that a later touch step of this finger without a point starts from the drag's
    // end.
    m_lastTouch[static_cast<std::size_t>(step.finger)] = to;
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const TapStep& step) {
    engine::GameObject* target = FindObject(m_session.GetWorld(), step.path);
    if (!target)
        return Quote(step.path) + " is not an active object (" + DescribeActiveScene() + ")";
    // The click goes straight to the object's handlers and no touch is injected. A result of zero
    // means that nothing took it, which fails the step before a frame is spent.
    if (engine::SendPointerClick(*target) == 0) {
        return Quote(step.path) + " has no active click handler";
    }
    Frame();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const KeyStep&) {
    engine::Input::InjectKey(engine::Key::Back, true);
    // Press and release get a frame each, so the game can see the key down before it is up.
    Frame();
    engine::Input::InjectKey(engine::Key::Back, false);
    Frame();
    return std::nullopt;
}

// No frame runs here or in the other clock and network steps, so the game meets the change in the
// next step that runs frames.
ScenarioRunner::Result ScenarioRunner::Do(const SetClockStep& step) {
    if (!engine::WallClock::SetLocal(step.local)) return "the clock refused the date";
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const AdvanceClockStep& step) {
    engine::WallClock::Advance(step.seconds);
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const NetworkStep& step) {
    engine::Network::SetReachability(step.reachability);
    engine::Log::Info(std::string("gildrun-sim: network now ") +
                      engine::ToString(step.reachability));
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const RestartStep&) {
    m_session.Restart();
    // Lets a quit of the relaunched game be logged again.
    m_quitNoted = false;
    return std::nullopt;
}

// Without `equals` the step passes only if the key is absent. Otherwise the entry with that key
// decides, and a missing key fails.
ScenarioRunner::Result ScenarioRunner::Do(const ExpectPrefStep& step) {
    for (const engine::PreferenceEntry& e : engine::PlayerPrefs::Entries()) {
        if (e.key != step.key) continue;
        if (!step.equals) return "preference " + Quote(step.key) + " exists (" + Describe(e) + ")";
        if (Matches(e, *step.equals)) return std::nullopt;
        return "preference " + Quote(step.key) + " is " + Describe(e) + ", expected " +
               engine::DumpJsonText(*step.equals);
    }
    if (!step.equals) return std::nullopt;
    return "preference " + Quote(step.key) + " is not set, expected " +
           engine::DumpJsonText(*step.equals);
}

ScenarioRunner::Result ScenarioRunner::Do(const ExpectSceneStep& step) {
    const engine::Scene& s = m_session.GetWorld().Scenes().ActiveScene();
    // Index 0 is a real scene, so only a negative index switches to comparing names.
    const bool ok = step.sceneIndex >= 0 ? s.buildIndex == step.sceneIndex : s.name == step.name;
    if (ok) return std::nullopt;
    return "expected scene " +
           (step.sceneIndex >= 0 ? std::to_string(step.sceneIndex) : Quote(step.name)) + ", but " +
           DescribeActiveScene();
}

ScenarioRunner::Result ScenarioRunner::Do(const ExpectLogStep& step) {
    // The step's own announcement quotes the text; it does not count.
    if (m_report.LogContains(step.text, kStepLogPrefix)) return std::nullopt;
    return "no log line so far contains " + Quote(step.text);
}

ScenarioRunner::Result ScenarioRunner::Do(const ExpectLogOrderStep& step) {
    // The result counts how many texts were found in sequence. With three texts and a result of 1,
    // the second never followed the first, and the message names those two. A full count returns
    // first, which keeps the indices below in range.
    const std::size_t found = m_report.LogContainsInOrder(step.texts, kStepLogPrefix);
    if (found == step.texts.size()) return std::nullopt;
    if (found == 0) return "no log line so far contains " + Quote(step.texts[0]);
    return "no log line containing " + Quote(step.texts[found]) + " follows one containing " +
           Quote(step.texts[found - 1]);
}

ScenarioRunner::Result ScenarioRunner::Do(const NoteStep&) {
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const BotStep& step) {
    // Cleared in any case: a step without a skill leaves the bot off, and one with a skill
    // replaces a bot already running.
    m_session.SetAfterFrame({});
    m_bot.reset();
    if (step.skill) StartBot(*step.skill);
    return std::nullopt;
}

void ScenarioRunner::StartBot(float skill) {
    m_session.SetAfterFrame({});
    m_bot.reset();
    m_botSkill = skill;
    // Seeding from the scenario ties the bot's seed to the file; 1 serves when no scenario is
    // being run.
    m_bot.emplace(m_session, skill, m_scenario ? m_scenario->seed : 1);
    // Set last, since the hook uses m_bot unchecked and the bot must exist before the next frame.
    m_session.SetAfterFrame([this] { m_bot->AfterFrame(); });
}

}  // namespace gildrun::sim
