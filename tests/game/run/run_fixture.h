/*
 * Builds a playable run by hand, without a scene file, and steps it at a fixed frame length. SetUp
 * clears process-wide state, opens a fresh folder, installs the fakes and registers bare
 * templates; Build then turns the notes into JSON and wires the components to each other. The
 * usual order in a test is Build, a Tick so that Start runs, Touch to begin, then RunUntil or
 * Tick. What the run asks of its services lands in plain vectors and counters that the test reads
 * back. TearDown takes the fakes and folders away again.
 */
#pragma once
// A main game scene built from the run's components over a fake song, with the preference store
// in a temporary folder and the run's services recorded.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/wall_clock.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/json_reader.h"
#include "game/road/rich_man_run.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/run/box_spawner.h"
#include "game/run/main_game_manager.h"
#include "game/run/map_loader_controller.h"
#include "game/run/road_controller.h"
#include "game/run/run_popups.h"
#include "game/run/run_song.h"
#include "tests/support/fake_ports.h"

namespace Harbix::Gildrun::testing {

// Its clock does not advance with the frames: time changes only through PlaySong, StopSong or a
// direct write from a test. A test that needs the song at 20 s has to set it.
class FakeSong : public RunSong {
  public:
    float time = 0.0f;
    float length = 30.0f;
    bool playing = false;
    // The start position of each PlaySong call, in order, so a resume that rewinds to 18 s shows
    // as an entry of 18.
    std::vector<float> plays;
    // Counts pause requests, repeated ones included, so a second pause of an already paused song
    // is noticed.
    int pauses = 0;

    void PlaySong(float t) override {
        time = t;
        playing = true;
        plays.push_back(t);
    }
    // Unpausing adds nothing to plays, which lets a test tell a restart at a position from a plain
    // unpause.
    void SetPauseSong(bool isPause) override {
        playing = !isPause;
        if (isPause) ++pauses;
    }
    void StopSong() override {
        time = 0.0f;
        playing = false;
    }
    float GetCurrentSongTime() const override { return time; }
    float SoundLength() const override { return length; }
    bool IsPlayingSong(int) const override { return playing; }
    void PlaySoundInstance(std::string_view) override {}
    void StopSound(std::string_view) override {}
    void PlayButtonSound() override {}
};

// Counts a string event while its object lives.
class EventCounter : public engine::Component {
  public:
    // Payloads are copied in, in the order of arrival, and kept until the test clears them.
    std::vector<EventPayload> received;
    void OnEvent(const EventPayload& payload) { received.push_back(payload); }
};

inline NoteDataModel MakeNote(SoundType kind, float start, float end = 0.0f, float x = 0.0f) {
    NoteDataModel note;
    note.NoteID = kind;
    note.StartTime = start;
    note.EndTime = end;
    note.DraggedPosition = x;
    return note;
}

// A rich man who runs a straight line: he hands out the money of his stretch himself.
inline NoteDataModel RichManNote(float start, float end) {
    NoteDataModel note = MakeNote(SoundType::RichMan, start, end);
    note.typeOfLine = TypeOfLine::Line;
    return note;
}

class RunFixture : public ::testing::Test {
  protected:
    // Sixty ticks make one second of game time, whatever the speed of the machine.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Comes before every install below, so the reset cannot wipe what this test sets up.
        engine::ResetProcessStatics();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-run-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own buffer, and pattern
        // holds the real folder name afterwards. If it fails, the test body is skipped but
        // TearDown still runs, with m_dir empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::PlayerPrefs::Open(m_dir / "prefs.sqlite");
        // The run reads the profile's level; its saves stay in the test's folder.
        engine::AppPaths::SetDataDir(m_dir / "data");
        InstallFakes();
        for (std::string_view name : GildrunConfig::ListPropsName) {
            // Left out here because this template needs a RichManRun as well and is registered on
            // its own below.
            if (name != GildrunConfig::ListPropsName[ToIndex(SoundType::RichMan)]) {
                RegisterItem(name);
            }
        }
        // The rich man's module decides which money notes he hands out himself.
        engine::Templates::Register("Modul_RichMan", [](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("Modul_RichMan", parent);
            root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            root->AddComponent<RichManRun>();
            return root;
        });
        for (std::string_view name : GildrunConfig::RoadName) RegisterItem(name);
        RegisterItem(GildrunConfig::TutInGame);
        // These two names must match the end road templates that Build gives the map loader.
        RegisterItem("Test_EndRoad");
        RegisterItem("Test_EndRoad_New");
    }

    // The fake song and recording services (again after a simulated relaunch).
    void InstallFakes() {
        // A second call keeps the same fake, so its recorded plays and pauses survive a simulated
        // relaunch.
        if (!song) song = std::make_shared<FakeSong>();
        RunSong::Install(song);
        // The popups the run opens, by path (there is no popup layer here unless a test adds
        // one).
        EventDispatcher& bus = EventDispatcher::Instance();
        const auto none = [](const EventPayload&) {};
        // The callback to remove shares only its owner and the id 90 with the one registered next.
        // Without this step, a second call could leave two listeners and record each popup twice.
        bus.RemoveListener(EventInGameConfig::OnPopUpOpened, EventCallback::Make(this, 90, none));
        bus.RegisterListener(EventInGameConfig::OnPopUpOpened,
                             EventCallback::Make(this, 90, [this](const EventPayload& payload) {
                                 popups.emplace_back(payload.GetString());
                             }));
        analytics.Reinstall();
        analytics->logEventAccumulated = [this](std::string_view name, const EventParams& params) {
            // One line per event, the name followed by its pairs: an event "win" with level = 5
            // becomes "win level 5".
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + " " + value;
            events.push_back(line);
        };
        ads.Reinstall();
        ads->showBanner = [this] { banner.push_back("show"); };
        ads->hideBanner = [this] { banner.push_back("hide"); };
    }

    // A 19 s gap between the notes leaves a long stretch of road with nothing due on it.
    static std::vector<NoteDataModel> TwoNotes() {
        return {MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 20.0f)};
    }

    void TearDown() override {
        RunSong::Install(nullptr);
        // The source set in Build captures this fixture, so it has to go before the fixture does.
        JsonReader::SetSongDataSource(nullptr);
        // The store is closed before its folder is deleted at the end.
        engine::PlayerPrefs::Close();
        // The fixture sets no clock itself; this undoes one that a test put in place.
        engine::WallClock::UseSystemClock();
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir({});
        std::filesystem::remove_all(m_dir);
    }

    static void RegisterItem(std::string_view name) {
        // The lambda runs long after this call, when the viewed characters may be gone, so it
        // keeps its own copy. The object gets the template's name, which is what Spawned compares.
        std::string templateName(name);
        engine::Templates::Register(templateName, [templateName](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create(templateName, parent);
            root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            return root;
        });
    }

    // Builds the scene over these notes; its Start runs in the next Tick.
    void Build(const std::vector<NoteDataModel>& notes, bool withManager = true) {
        SongDataModel data;
        data.ID = 5;
        data.eventList = notes;
        // The notes take the same path as a real chart, through JSON text and the reader, so a
        // field that is lost in the text is lost to the run too.
        noteText = engine::ToJsonText(data);
        // The text is read from the member when asked for, so noteText must stay unchanged until
        // the reader has loaded it.
        JsonReader::SetSongDataSource([this] { return noteText; });

        // The game state is static and outlives a scene, so it is put back before the new
        // components exist.
        MainGameState::ResetForSceneStart();
        // Stays open until Build returns, so all the references below are set within it.
        engine::World::BuildScope scope;
        using engine::GameObject;
        reader = GameObject::Create("JsonReader")->AddComponent<JsonReader>();
        player = GameObject::Create("Player");
        road = GameObject::Create("Road");
        GameObject* posCreateBox = GameObject::Create("PosCreateBox");
        plates = GameObject::Create("RoadBackGround")->AddComponent<RoadController>();
        plates->m_jsonReader = reader;
        spawner = GameObject::Create("BoxSpawner")->AddComponent<BoxSpawner>();
        spawner->m_jsonReader = reader;
        spawner->m_posCreateBox = posCreateBox;
        spawner->m_parentRoad = road;
        spawner->m_playerPosition = player;
        mapLoader = GameObject::Create("MapLoader")->AddComponent<MapLoaderController>();
        mapLoader->m_jsonReader = reader;
        mapLoader->m_boxSpawner = spawner;
        mapLoader->m_parentRoad = road;
        mapLoader->m_roadBackGround = &plates->gameObject();
        mapLoader->m_player = player;
        mapLoader->m_roadEndGameTemplate = "Test_EndRoad";
        mapLoader->m_roadEndGameNewTemplate = "Test_EndRoad_New";
        // With withManager false, manager stays null and the test must not use it.
        if (withManager) {
            manager = GameObject::Create("MainGameManager")->AddComponent<MainGameManager>();
            manager->m_mapLoaderController = mapLoader;
        }
        counter = GameObject::Create("Counter")->AddComponent<EventCounter>();
    }

    // All events listened to end up in the one received list, so a test that listens to several
    // has to tell them apart by payload.
    void Listen(std::string_view eventID) {
        RegisterListener(counter, eventID, MakeCallback(counter, &EventCounter::OnEvent));
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    // Ticks until the road clock reaches `clock` (the road runs only while Playing).
    void RunUntil(float clock, int limit = 100000) {
        while (mapLoader->TimeCurrentRoad < clock && limit-- > 0) Tick();
    }
    // Posts the event directly, with no input involved. Do this before RunUntil: with the road
    // clock standing still, that loop spends its 100000 frames, about 1667 s of game time, and
    // returns without a failure.
    void Touch() { PostEvent(counter, EventInGameConfig::OndisableHandTutorial); }

    // Items of the spawner's list by template name, in spawn order.
    std::vector<engine::GameObject*> Spawned(std::string_view name = {}) const {
        std::vector<engine::GameObject*> items;
        for (const auto& handle : spawner->m_listBoxSpawned) {
            // A handle whose object is gone gives null and is skipped; an empty name matches every
            // live item.
            if (engine::GameObject* item = handle.Get();
                item && (name.empty() || item->Name() == name)) {
                items.push_back(item);
            }
        }
        return items;
    }
    engine::ObjectPool& Pool() { return world.System<engine::ObjectPool>(); }

    // Declared first, so it is destroyed last, after TearDown and after the other members.
    engine::World world;
    std::filesystem::path m_dir;
    std::shared_ptr<FakeSong> song;
    std::string noteText;
    std::vector<std::string> popups;
    std::vector<std::string> events;
    std::vector<std::string> banner;
    ScopedPort<IAnalytics, FakeAnalytics> analytics;
    ScopedPort<IAds, FakeAds> ads;
    // This pointer and those below are null until Build fills them; they are borrowed, and nothing
    // here deletes them.
    JsonReader* reader = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* road = nullptr;
    RoadController* plates = nullptr;
    BoxSpawner* spawner = nullptr;
    MapLoaderController* mapLoader = nullptr;
    MainGameManager* manager = nullptr;
    EventCounter* counter = nullptr;
};

}  // namespace Harbix::Gildrun::testing
