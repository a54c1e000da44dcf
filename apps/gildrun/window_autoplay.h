#pragma once
// The autoplay bot in the window: once the start-up has opened the main game scene, the same
// steps a player takes (load the song, open the run, get past the greeting, touch, steer, answer
// the revive popup), taken one frame at a time so the window keeps drawing. After a run ends it
// watches the finale and taps through the progress and reward popups, whose next button starts
// the next level; the bot plays that one too, until the game quits. A finale that offers no
// popup in time is left: the bot rests a moment and plays the next song of its rotation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_run_watch.h"
#include "autoplay/autoplay_songs.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace Harbix::Gildrun {
class BoxSpawner;
class MapLoaderController;
}  // namespace Harbix::Gildrun

namespace gildrun::app {

class WindowAutoplay {
  public:
    static constexpr double kStartUpTimeout = 30.0;
    static constexpr double kLoadTimeout = 10.0;
    static constexpr double kSceneTimeout = 5.0;
    static constexpr double kTouchTimeout = 1.0;
    static constexpr int kTouchAttempts = 3;
    static constexpr double kReviveAnswerDelay = 0.5;
    // Seconds between a run the popups did not follow and the next song.
    static constexpr double kRestBetweenRuns = 3.0;
    // The longest finale (the throw, in slow motion) before the progress popup shows.
    static constexpr double kFinaleTimeout = 45.0;
    // How long the bot looks at each end-of-run popup before tapping on.
    static constexpr double kPopupLook = 1.5;
    static constexpr double kPopupTimeout = 5.0;
    static constexpr std::string_view kProgressNext =
        "MainGame/PopupCanvas/PopUpParent/UI_PopUp_Endgame_Progess/ButtonNext";
    static constexpr std::string_view kRewardNext =
        "MainGame/PopupCanvas/PopUpParent/UI_PopUp_Endgame_Reward/ButtonNext";

    // Null (with a log line) when the catalogue has nothing to play.
    static std::unique_ptr<WindowAutoplay> Create();
    ~WindowAutoplay();
    WindowAutoplay(const WindowAutoplay&) = delete;
    WindowAutoplay& operator=(const WindowAutoplay&) = delete;

    // Between two frames: looks at the game and acts for the next one. `dt` is the frame time
    // the next tick gets.
    void BeforeFrame(engine::World& world, float dt);

    int RunsStarted() const { return m_runs; }

  private:
    enum class Step {
        WaitStartUp,
        LoadSong,
        WaitSong,
        OpenScene,
        WaitScene,
        Greeting,
        Touch,
        Play,
        Finale,         // the run is over: the finale plays until the progress popup shows
        RewardPopup,    // the progress popup handed over to the reward popup
        WaitNextLevel,  // the reward popup's next button loads the next level
        Rest,
        Stopped,  // the start-up never got to the main game scene
    };

    explicit WindowAutoplay(autoplay::AutoplaySongs songs);
    void Go(Step step);
    void StartLoad();
    void StopListening();
    void Abandon(const std::string& why);
    void FindRoad(engine::World& world);
    void Playing(float dt);
    void PrepareRun();
    // Taps the button at `path` once it has been on screen for kPopupLook; true when tapped.
    bool TapWhenShown(engine::World& world, std::string_view path);

    autoplay::AutoplaySongs m_songs;
    Step m_step = Step::WaitStartUp;
    double m_clock = 0.0;      // game seconds since the bot began
    double m_stepStart = 0.0;  // when the current step began
    int m_runs = 0;
    int m_touches = 0;
    bool m_songLoaded = false;
    bool m_songFailed = false;
    bool m_listening = false;
    int m_previousScene = 0;
    double m_pausedSince = -1.0;
    double m_popupSeen = -1.0;  // when the awaited popup button first showed
    std::optional<autoplay::AutoplayBot> m_bot;
    std::optional<autoplay::AutoplayRunWatch> m_watch;
    engine::Handle<Harbix::Gildrun::MapLoaderController> m_road;
    engine::Handle<Harbix::Gildrun::BoxSpawner> m_spawner;
};

}  // namespace gildrun::app
