/*
 * Plays the game through a state machine that does one small piece of work before each world tick
 * and then returns, so nothing here blocks the window. BeforeFrame adds up the frame times and
 * runs the current step; Go changes the step and restarts the time its timeout is measured from.
 * The song load answers through the event bus, whose listeners only set flags that the waiting
 * step reads. PrepareRun makes a new bot and watch before each run, and the Greeting step ties
 * them to the opened scene. A step that fails goes through Abandon to a rest, from which loading
 * starts again.
 */
#include "apps/gildrun/window_autoplay.h"

#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/platform/device_info.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/box_spawner.h"
#include "game/run/map_loader_controller.h"

namespace gildrun::app {
namespace {

using Harbix::Gildrun::GameState;
using Harbix::Gildrun::MainGameState;

// Tells this object's two listeners apart. Removal passes the same object and tag with an empty
// function, so it relies on that pair to find the listener.
enum class LoadListener { Success, Failed };

}  // namespace

std::unique_ptr<WindowAutoplay> WindowAutoplay::Create() {
    std::string error;
    std::optional<autoplay::AutoplaySongs> songs =
        autoplay::AutoplaySongs::Load(std::nullopt, error);
    if (!songs) {
        engine::Log::Error("gildrun: autoplay has nothing to play: " + error);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<WindowAutoplay>(new WindowAutoplay(std::move(*songs)));
}

WindowAutoplay::WindowAutoplay(autoplay::AutoplaySongs songs) : m_songs(std::move(songs)) {}

// The listeners capture `this`, so they have to leave the bus before the object goes.
WindowAutoplay::~WindowAutoplay() {
    StopListening();
}

// The new step first runs in the next BeforeFrame, as callers return after this.
void WindowAutoplay::Go(Step step) {
    m_step = step;
    m_stepStart = m_clock;
}

void WindowAutoplay::Abandon(const std::string& why) {
    engine::Log::Warning("gildrun: autoplay run " + std::to_string(m_runs) + ": " + why +
                         "; trying the next song");
    // There is no bot before the first PrepareRun, and a song load can fail earlier than that.
    if (m_bot) m_bot->Lift();
    StopListening();
    Go(Step::Rest);
}

void WindowAutoplay::StartLoad() {
    // Flags are cleared and listeners registered before the load is asked for, so an old answer
    // cannot count for this song and one given during the call is not missed.
    m_songLoaded = false;
    m_songFailed = false;
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(HxEventID::LoadSongSuccess,
                         EventCallback::Make(this, LoadListener::Success,
                                             [this](const EventPayload&) { m_songLoaded = true; }));
    bus.RegisterListener(HxEventID::LoadSongFailed,
                         EventCallback::Make(this, LoadListener::Failed,
                                             [this](const EventPayload&) { m_songFailed = true; }));
    m_listening = true;
    Harbix::SoundManager::Instance().LoadSongCustom(m_songs.ForRun(m_runs));
}

void WindowAutoplay::StopListening() {
    // Lets the end of a load, Abandon and the destructor all call this without removing twice.
    if (!m_listening) return;
    m_listening = false;
    // The bus may be gone if the game quit meanwhile.
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists()) {
        bus->RemoveListener(
            HxEventID::LoadSongSuccess,
            EventCallback::Make(this, LoadListener::Success, [](const EventPayload&) {}));
        bus->RemoveListener(
            HxEventID::LoadSongFailed,
            EventCallback::Make(this, LoadListener::Failed, [](const EventPayload&) {}));
    }
}

void WindowAutoplay::FindRoad(engine::World& world) {
    m_road = world.FindObjectOfType<Harbix::Gildrun::MapLoaderController>();
    m_spawner = world.FindObjectOfType<Harbix::Gildrun::BoxSpawner>();
}

void WindowAutoplay::BeforeFrame(engine::World& world, float dt) {
    // The clock counts the frame times passed in, not wall time, so the timeouts stand still while
    // the window waits out of focus.
    m_clock += dt;
    const double inStep = m_clock - m_stepStart;
    switch (m_step) {
        case Step::WaitStartUp:
            // The only step whose timeout ends autoplay for good: Stopped has no way out.
            if (world.Scenes().ActiveScene().buildIndex == Harbix::Gildrun::SceneID::MainGame) {
                Go(Step::LoadSong);
            } else if (inStep > kStartUpTimeout) {
                engine::Log::Error(
                    "gildrun: autoplay stops: the start-up did not open the main "
                    "game scene (" +
                    std::to_string(Harbix::Gildrun::SceneID::MainGame) + ") within " +
                    std::to_string(static_cast<int>(kStartUpTimeout)) + " s");
                Go(Step::Stopped);
            }
            return;
        case Step::Stopped:
            return;
        case Step::LoadSong:
            StartLoad();
            Go(Step::WaitSong);
            return;
        case Step::WaitSong:
            // Failure is looked at first, so it wins if both flags are set.
            if (m_songFailed) return Abandon("the song failed to load");
            if (!m_songLoaded) {
                if (inStep > kLoadTimeout) Abandon("the song load gave no answer");
                return;
            }
            StopListening();
            Go(Step::OpenScene);
            return;
        case Step::OpenScene: {
            PrepareRun();
            // Taken before the load because the scene being left can be a main game scene too; the
            // build index alone would not show that a new one has opened.
            m_previousScene = world.Scenes().ActiveScene().handle;
            world.Scenes().LoadScene(Harbix::Gildrun::SceneID::MainGame);
            Go(Step::WaitScene);
            return;
        }
        case Step::WaitScene: {
            const engine::Scene& scene = world.Scenes().ActiveScene();
            if (scene.handle == m_previousScene ||
                scene.buildIndex != Harbix::Gildrun::SceneID::MainGame) {
                if (inStep > kSceneTimeout) Abandon("the main game scene did not open");
                return;
            }
            // One frame for the scene's Start calls before the road is looked for.
            Go(Step::Greeting);
            return;
        }
        case Step::Greeting:
            FindRoad(world);
            if (!m_road || !m_spawner) return Abandon("the main game scene has no road");
            // Both ways into Greeting, from WaitScene and from WaitNextLevel, have passed through
            // PrepareRun, so the bot exists here.
            m_bot->Bind(world);
            if (m_watch && m_watch->UpgradeOpened()) {
                engine::Log::Info("gildrun: autoplay closes the upgrade popup");
                autoplay::AutoplayRunWatch::CloseUpgradePopUp(world);
            }
            m_touches = 0;
            // Counts only runs whose road was found. PrepareRun seeded the bot with this number in
            // advance: for the first run, 0 + 1.
            ++m_runs;
            Go(Step::Touch);
            return;
        case Step::Touch: {
            if (MainGameState::MainGamePlayState == GameState::Playing) {
                m_pausedSince = -1.0;
                Go(Step::Play);
                return;
            }
            // The first tap goes out at once and the others a second apart. With three attempts
            // the taps come at about 0, 1 and 2 seconds, and the run is abandoned at 3.
            if (m_touches > 0 && inStep < kTouchTimeout) return;
            if (m_touches == kTouchAttempts) return Abandon("touching the screen did not start it");
            const glm::vec2 centre(static_cast<float>(engine::DeviceInfo::ScreenWidth()) * 0.5f,
                                   static_cast<float>(engine::DeviceInfo::ScreenHeight()) * 0.5f);
            // Down now, up a frame later: a tap the game sees as a press and a release.
            engine::Input::InjectTouch(0, engine::TouchPhase::Began, centre);
            engine::Input::InjectTouch(0, engine::TouchPhase::Ended, centre);
            ++m_touches;
            // Restarts the wait for this tap while staying in the same step.
            m_stepStart = m_clock;
            return;
        }
        case Step::Play:
            Playing(dt);
            return;
        case Step::Finale:
            if (TapWhenShown(world, kProgressNext)) return Go(Step::RewardPopup);
            if (inStep > kFinaleTimeout) {
                engine::Log::Warning("gildrun: autoplay saw no progress popup after run " +
                                     std::to_string(m_runs));
                Go(Step::Rest);
            }
            return;
        case Step::RewardPopup:
            if (TapWhenShown(world, kRewardNext)) {
                m_previousScene = world.Scenes().ActiveScene().handle;
                return Go(Step::WaitNextLevel);
            }
            // The look is added to the timeout so that a button showing late can still be tapped:
            // one that appears after 4.9 s is due at 6.4 s, within the 6.5 s limit.
            if (inStep > kPopupTimeout + kPopupLook) {
                engine::Log::Warning("gildrun: autoplay saw no reward popup");
                Go(Step::Rest);
            }
            return;
        case Step::WaitNextLevel: {
            const engine::Scene& scene = world.Scenes().ActiveScene();
            // Both tests are needed: the loading scene in between has a new handle but not this
            // build index, and the level just played has the index but the old handle.
            if (scene.handle != m_previousScene &&
                scene.buildIndex == Harbix::Gildrun::SceneID::MainGame) {
                // The next level skips LoadSong and OpenScene, so its bot and watch are made here.
                PrepareRun();
                // The scene's Start calls run in its first frame, before the road is looked for.
                return Go(Step::Greeting);
            }
            // The next level goes through the loading scene, which may download its song.
            if (inStep > kStartUpTimeout) Abandon("the next level did not open");
            return;
        }
        case Step::Rest:
            if (inStep >= kRestBetweenRuns) Go(Step::LoadSong);
            return;
    }
}

// A fresh bot and watch for the run about to open; the road is looked for once it has.
void WindowAutoplay::PrepareRun() {
    // Until Greeting finds the new road, the watch's callback reads 0 instead of the previous
    // road's time.
    m_road = {};
    m_bot.emplace(1.0f, static_cast<std::uint64_t>(m_runs + 1));
    // The callback looks up m_road at each call, so it follows the road found later without being
    // set again.
    m_watch.emplace(Harbix::Gildrun::RemoteConfig::Current().IDGamePlayVerion, [this] {
        const Harbix::Gildrun::MapLoaderController* road = m_road.Get();
        return road ? road->TimeCurrentRoad : 0.0f;
    });
}

bool WindowAutoplay::TapWhenShown(engine::World& world, std::string_view path) {
    engine::GameObject* button = world.Find(path);
    if (!button) {
        m_popupSeen = -1.0;
        return false;
    }
    if (m_popupSeen < 0.0) m_popupSeen = m_clock;
    if (m_clock - m_popupSeen < kPopupLook) return false;
    // Cleared before the tap so that the next popup, or another try when the click has no effect,
    // gets a full look of its own.
    m_popupSeen = -1.0;
    engine::Log::Info("gildrun: autoplay taps " + std::string(path));
    return engine::SendPointerClick(*button) > 0;
}

// Steers while the run plays; a saw hit pauses it at the revive popup, answered after a look:
// the first of a run is continued, a later one declined.
void WindowAutoplay::Playing(float dt) {
    const GameState state = MainGameState::MainGamePlayState;
    if (state == GameState::GameOver || !m_road) {
        engine::Log::Info("gildrun: autoplay run " + std::to_string(m_runs) + " is over");
        m_bot->Lift();
        m_popupSeen = -1.0;
        // With the road gone there is no finale to wait for, so the bot rests at once.
        Go(m_road ? Step::Finale : Step::Rest);
        return;
    }
    if (m_watch->RevivePending()) {
        // The game has left the pause without the bot's answer, so the pending revive is only
        // cleared.
        if (state != GameState::Paused) {
            m_watch->ReviveAnswered();
        } else if (m_pausedSince < 0.0) {
            // The first paused frame notes the time and lifts the bot's touch; a later frame gives
            // the answer.
            m_pausedSince = m_clock;
            m_bot->Lift();
        } else if (m_clock - m_pausedSince >= kReviveAnswerDelay) {
            m_pausedSince = -1.0;
            engine::World* world = engine::World::CurrentOrNull();
            // When the revive is continued the step stays Play, and steering resumes once the
            // state is Playing again.
            if (!world || !m_watch->AnswerRevive(*world)) {
                // Declined: the level starts again.
                m_previousScene = world ? world->Scenes().ActiveScene().handle : 0;
                Go(Step::WaitNextLevel);
                return;
            }
        }
        // No steering while a revive is pending.
        return;
    }
    // In other states, such as a pause without a revive, the bot is not stepped.
    if (state == GameState::Playing) {
        if (const Harbix::Gildrun::BoxSpawner* spawner = m_spawner.Get()) m_bot->Step(*spawner, dt);
    }
}

}  // namespace gildrun::app
