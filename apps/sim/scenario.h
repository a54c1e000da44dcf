#pragma once
// A scripted session as read from its JSON file (the format is in docs/scenarios.md). Parsing
// checks every step up front, so a typo fails before the game boots.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/date_time.h"
#include "engine/platform/network.h"

namespace gildrun::sim {

struct WaitStep {
    double seconds = 0;
    bool real = false;  // paced to the machine's clock
};

struct WaitUntilStep {
    enum class Condition { SceneIndex, SceneName, Active, Inactive, Log };
    Condition condition = Condition::SceneIndex;
    int sceneIndex = -1;
    std::string text;  // scene name or object path
    double timeout = 10;
    bool real = false;
};

struct TouchStep {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    std::optional<glm::vec2> point;  // normalised, origin top-left; "up" may leave it out
    int finger = 0;
};

struct DragStep {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    double duration = 0.25;
    int finger = 0;
};

struct TapStep {
    std::string path;  // segments may end in "[N]", the N-th of that name (see FindObject)
};

struct KeyStep {};  // the back key, the only one scenarios press

struct SetClockStep {
    engine::DateTime local;
};

struct AdvanceClockStep {
    double seconds = 0;
};

struct NetworkStep {
    engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
};

struct RestartStep {};

struct ExpectPrefStep {
    std::string key;
    std::optional<nlohmann::ordered_json> equals;  // nullopt: the key must be absent
};

struct ExpectSceneStep {
    int sceneIndex = -1;
    std::string name;  // used when sceneIndex < 0
};

struct ExpectLogStep {
    std::string text;
};

struct ExpectLogOrderStep {
    std::vector<std::string> texts;  // at least one
};

struct FileStoreStep {
    bool start = true;                          // else stop
    std::optional<std::filesystem::path> root;  // start only; relative to the scenario's folder
};

struct PlaySongStep {
    int songId = 0;
};

struct NoteStep {};

// The scenario's steering bot: on at a skill, or off.
struct BotStep {
    std::optional<float> skill;  // nullopt: off
};

// Fields of the remote configuration in effect, by name, as a fetch would set them.
struct RemoteConfigStep {
    nlohmann::ordered_json fields;  // a non-empty object
};

// An in-game event without payload, for flows the current game never starts by itself.
struct PostEventStep {
    std::string id;
};

// Coins for the player, as a reward pays them (for screens that sell things).
struct EarnCoinsStep {
    int amount = 0;
};

// Damages one file of the data folder while the game is not running: the runner ends the game
// before the first of consecutive damage_save steps and launches it again after the last.
struct DamageSaveStep {
    enum class How { Truncate, Garbage, Remove, Flip };
    std::string file;          // a name inside the data folder (no folders)
    bool preferences = false;  // the preference store: "remove" takes its journal files too
    How how = How::Garbage;
};

// The game loses the focus, is away for `seconds`, and gets it back.
struct BackgroundStep {
    double seconds = 0;
    bool frames = false;  // frames keep running while away; else none run and the clock moves
};

// Overrides of the ad SDK stand-ins' settings, in the shape of the settings resource.
struct AdsStep {
    nlohmann::ordered_json overrides;  // a non-empty object
};

struct ExpectTextStep {
    std::string path;
    std::optional<std::string> equals;
    std::optional<std::string> contains;
};

// Members of the report's profile section and the values they must have.
struct ExpectProfileStep {
    nlohmann::ordered_json fields;  // a non-empty object
};

using StepAction =
    std::variant<WaitStep, WaitUntilStep, TouchStep, DragStep, TapStep, KeyStep, SetClockStep,
                 AdvanceClockStep, NetworkStep, RestartStep, ExpectPrefStep, ExpectSceneStep,
                 ExpectLogStep, ExpectLogOrderStep, FileStoreStep, PlaySongStep, NoteStep, BotStep,
                 RemoteConfigStep, PostEventStep, EarnCoinsStep, DamageSaveStep, BackgroundStep,
                 AdsStep, ExpectTextStep, ExpectProfileStep>;

struct Step {
    int number = 0;       // 1-based, as a reader counts them in the file
    std::string summary;  // the step's JSON, for messages
    StepAction action;
};

struct Scenario {
    std::string name;
    std::uint64_t seed = 1;
    float step = 1.0f / 60.0f;
    std::vector<Step> steps;
    // Ad SDK stand-in settings in effect from the first launch on (null: the resource's).
    nlohmann::ordered_json ads;
    // Where the file was read from; relative folders in steps are taken from here.
    std::filesystem::path folder;
};

// `s` in double quotes, as the parser's and the runner's messages name values.
std::string Quote(std::string_view s);

// Nullopt with `error` filled for anything the runner could not carry out as written.
std::optional<Scenario> ParseScenario(const nlohmann::ordered_json& json,
                                      const std::string& fallbackName, std::string& error);

}  // namespace gildrun::sim
