/*
 * Drives the road's special modules through a simulated world and checks what they score, log,
 * move, drop and play. Modules are registered once as small code-built templates, spawned from the
 * pool onto the road, set up with note data, and then advanced frame by frame while the runner is
 * moved or made to touch them. Results are read from the event lists filled by listeners and from
 * the components' own fields. Several tests return a module to the pool and take it again, because
 * leftover state from the first use is what they look for. The sound tests build on the same
 * fixture but make their controller directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/pool/object_pool.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/road/auto_destructor.h"
#include "game/road/change_offset_grid_image.h"
#include "game/road/dancing_road.h"
#include "game/road/fly_to_disapear.h"
#include "game/road/rich_man_run.h"
#include "game/road/sound_ingame_controller.h"
#include "game/road/spin_object.h"
#include "game/rules/song_data_model.h"
#include "tests/game/road/track_fixture.h"
#include "tests/support/log_capture.h"

namespace Harbix::Gildrun {
namespace {

constexpr std::string_view kFloorTemplate = "Test_Floor";
constexpr std::string_view kRichManTemplate = "Test_RichMan";
constexpr std::string_view kBundleTemplate = "Test_MoneyBundle";
// Unlike the names around it, no test passes this one to a component: RichManRun asks the pool for
// it by itself when it drops money. The text must therefore match the name used there.
constexpr std::string_view kMoneyItem = "Modul_Money";
constexpr std::string_view kPlainEffect = "Test_AutoFx";
// The x and y are not zero, so a bundle that lost its template's offset when stacked on the rich
// man's back would show up in the position checks.
const glm::vec3 kBundleTemplatePos{0.1f, 1.2f, 0.0f};

// Empty marker: only the money template registered below adds it, so finding it on a dropped
// object proves which template that object was built from.
class DroppedMoney : public engine::Component {};

// Adds road modules, a record of dropped money and spawner-like helpers to the track fixture,
// which supplies the world, road, runner and the score and event records.
class SpecialRoadsTest : public testing::TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        RegisterTemplates();
        // Writes into the same list as the score entries, so a test can check the order of the
        // two, such as "score -10" followed by "dirty".
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OnPlayerStartDirty,
            EventCallback::Make(this, 3,
                                [this](const EventPayload&) { events.push_back("dirty"); }));
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OnItemDropped,
            EventCallback::Make(this, 4, [this](const EventPayload& payload) {
                // Kept as a handle rather than a bare pointer, so a test can ask later whether the
                // object still exists.
                dropped.emplace_back(payload.GetGameObject());
            }));
    }

    static void RegisterTemplates() {
        // The registry can already hold the templates when SetUp runs again for a later test. All
        // five are registered together, so finding the floor stands for the whole set; a new
        // template belongs below this check with the others.
        if (engine::Templates::Exists(kFloorTemplate)) return;
        // A floor 6.4 long (a little over the default 6, so the last marker is inside it).
        engine::Templates::Register(std::string(kFloorTemplate), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Modul_Funny_Road", parent);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({2.0f, 2.0f, 6.4f});
            auto* floor = go->AddComponent<DancingRoad>();
            engine::GameObject* fx = engine::GameObject::Create("Fx", go);
            floor->m_effectOnPlayerTrigger = fx->AddComponent<engine::ParticleEffect>();
            return go;
        });
        engine::Templates::Register(std::string(kRichManTemplate), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Modul_RichMan", parent);
            go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            auto* man = go->AddComponent<RichManRun>();
            engine::GameObject* model = engine::GameObject::Create("Model", go);
            // Half a turn is the model's resting pose. Tests compare against this angle after a
            // run and after reuse from the pool, so changing it here means changing them too.
            model->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            man->m_animRichMan = model->AddComponent<engine::Animator>();
            // A child of the model, not of the root, so the carried bundles turn together with the
            // model.
            man->m_parentMoney = engine::GameObject::Create("Back", model);
            man->m_prefabsMoney = std::string(kBundleTemplate);
            return go;
        });
        engine::Templates::Register(std::string(kBundleTemplate), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Bundle", parent);
            go->transform().SetLocalPosition(kBundleTemplatePos);
            return go;
        });
        engine::Templates::Register(std::string(kMoneyItem), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create(std::string(kMoneyItem), parent);
            go->AddComponent<DroppedMoney>();
            return go;
        });
        engine::Templates::Register(std::string(kPlainEffect), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Fx", parent);
            // Short delay that the pooled-effect test straddles with two waits of 0.3 s. The
            // normal-object flag is left alone, so the effect goes back to the pool.
            go->AddComponent<Utility::AutoDestructor>()->m_timeDestruction = 0.5f;
            return go;
        });
    }

    engine::ObjectPool& Pool() { return world.System<engine::ObjectPool>(); }

    // A pooled module placed on the road at local (x, y, z), as the spawner does.
    template <class T>
    T* SpawnModule(std::string_view name, const glm::vec3& local) {
        engine::GameObject* go = Pool().Spawn(name, local, glm::quat(1, 0, 0, 0), road);
        // Set after the spawn so that the module ends up at this place relative to the road. The
        // template must carry the requested component, since callers use the result without a null
        // check.
        go->transform().SetLocalPosition(local);
        return go->GetComponent<T>();
    }

    void RunFor(float seconds) {
        // Runs whole frames until the summed time reaches the request, so the simulated time can
        // exceed it by up to about one step. Checks placed close to a deadline need that much
        // room.
        for (float t = 0.0f; t < seconds; t += kStep) world.Tick(kStep);
    }
    // Jumps the runner and then runs a single frame, so modules see only the end position and
    // nothing in between. That is how a test can pass two markers at once.
    void MoveRunner(float x, float z) {
        player->transform().SetPosition({x, 0.0f, z});
        world.Tick(kStep);
    }

    // The defaults suit money and other short notes, which need only a start time here. A rich
    // man's note needs an end later than its start and a line shape, or he gets no path.
    static NoteDataModel Note(SoundType id, float start, float end = 0.0f,
                              TypeOfLine line = TypeOfLine::None) {
        NoteDataModel n;
        n.NoteID = id;
        n.StartTime = start;
        n.EndTime = end;
        n.typeOfLine = line;
        return n;
    }

    // The spawner's set-up of a rich man at note index.
    RichManRun* PlaceRichMan(const SongDataModel& song, int index, const glm::vec3& local) {
        auto* man = SpawnModule<RichManRun>(kRichManTemplate, local);
        // The note must be handed over first: the money search takes its end time from it and gets
        // only an index and the note list as arguments.
        man->InitRichMan(song.eventList[static_cast<std::size_t>(index)]);
        man->SetUp(road, index, song);
        // These are the note indices the rich man takes over, which the spawner must not place as
        // separate money.
        skipped = man->GetListMoneySpawByRichMan(index, song.eventList);
        return man;
    }

    // Lists the bundles that still exist, in carrying order. A dropped bundle is hidden but kept
    // for the next run, so the full list can be longer than the visible one.
    std::vector<engine::GameObject*> Bundles(const RichManRun& man, bool visibleOnly) const {
        std::vector<engine::GameObject*> out;
        for (const auto& h : man.m_listMoney) {
            if (engine::GameObject* go = h.Get(); go && (!visibleOnly || go->ActiveSelf())) {
                out.push_back(go);
            }
        }
        return out;
    }

    std::vector<engine::Handle<engine::GameObject>> dropped;
    std::vector<int> skipped;
};

// ---- floors

struct FloorCase {
    // Total points of the floor, split over its markers.
    int value;
    // Number of markers, not a distance.
    int step;
    bool isAdd;
    // Events in the order they must be posted; a subtracting floor adds a "dirty" after each
    // score.
    std::vector<std::string> expected;
};

// The share is an integer division, and the remainder is lost: 25 over 2 markers posts 12 twice,
// 24 in all. A floor that subtracts posts the same share negated.
TEST_F(SpecialRoadsTest, floor_posts_an_integer_share_at_each_passed_marker) {
    const FloorCase cases[] = {
        {20, 2, true, {"score 10", "score 10"}},
        {25, 2, true, {"score 12", "score 12"}},
        {20, 2, false, {"score -10", "dirty", "score -10", "dirty"}},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.value);
        auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
        floor->m_isAdd = c.isAdd;
        floor->SetUp(c.value, c.step, 10.0f);
        // Clears what the previous case posted, as the list is shared by the whole loop.
        events.clear();

        MoveRunner(0.0f, 7.5f);  // on the floor, before the first marker
        EXPECT_TRUE(floor->m_isStarted);
        EXPECT_TRUE(floor->m_effectOnPlayerTrigger->IsPlaying());
        EXPECT_TRUE(events.empty());
        MoveRunner(0.0f, 10.5f);
        // The second marker is at 13 and the 6.4 long box centred on 10 ends at 13.2, so 13.1 is
        // past the marker but still on the floor.
        MoveRunner(0.0f, 13.1f);
        EXPECT_EQ(events, c.expected);

        Leave();
        EXPECT_FALSE(floor->m_effectOnPlayerTrigger->IsPlaying());
        // Returned only after the runner has left, so the next case starts with a floor nobody is
        // standing on.
        Pool().Despawn(&floor->gameObject());
    }
    EXPECT_EQ(Pulses(), 0);  // walked over, not hit
}

// Markers end equal stretches of a 6 long span centred on the floor. With the floor at 10 the span
// is 7 to 13, two steps of 3 give 10 and 13. They are children of the road rather than of the
// floor, so their local z is a road position.
TEST_F(SpecialRoadsTest, floor_markers_stand_on_the_road_across_the_floor) {
    auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
    floor->SetUp(20, 2, 10.0f);

    ASSERT_EQ(floor->m_positionLocation.size(), 2u);
    EXPECT_EQ(floor->m_countListPositon, 2);
    EXPECT_EQ(floor->m_positionLocation[0]->transform().Parent(), &road->transform());
    EXPECT_FLOAT_EQ(floor->m_positionLocation[0]->transform().LocalPosition().z, 10.0f);
    EXPECT_FLOAT_EQ(floor->m_positionLocation[1]->transform().LocalPosition().z, 13.0f);

    // The road carries them along.
    road->transform().SetPosition({0.0f, 0.0f, -4.0f});
    EXPECT_FLOAT_EQ(floor->m_positionLocation[1]->transform().Position().z, 9.0f);
}

// A step count comes from song data, so it is limited before markers are created. The share is
// worked out from the limited count: dividing 640 by the requested two billion would give 0
// instead of 10.
TEST_F(SpecialRoadsTest, a_note_asking_for_billions_of_markers_gets_the_most_a_floor_holds) {
    LogCapture log;
    auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
    floor->SetUp(640, 2'000'000'000, 10.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "step 2000000000"));
    EXPECT_EQ(floor->m_positionLocation.size(),
              static_cast<std::size_t>(TrackTuning::MaxFloorSteps));
    EXPECT_EQ(floor->ShareValue(), 10);
}

// A jump over two markers is not summed into one score. The first is counted in that frame and the
// second in the next, even though the runner has not moved again.
TEST_F(SpecialRoadsTest, floor_counts_at_most_one_marker_per_frame) {
    auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
    floor->SetUp(20, 2, 10.0f);
    MoveRunner(0.0f, 7.5f);

    MoveRunner(0.0f, 13.1f);  // past both at once
    EXPECT_EQ(scores, std::vector<int>{10});
    world.Tick(kStep);
    EXPECT_EQ(scores, (std::vector<int>{10, 10}));
}

TEST_F(SpecialRoadsTest, stepping_off_the_floor_loses_the_shares_passed_while_off) {
    auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
    floor->SetUp(20, 2, 10.0f);
    MoveRunner(0.0f, 7.5f);

    // The box is 2 wide, so x = 5 is well outside it while z still runs past the markers.
    MoveRunner(5.0f, 13.1f);  // off to the side, past both markers
    EXPECT_FALSE(floor->m_isStarted);
    EXPECT_EQ(floor->m_currrentID, 1);  // one skipped per frame
    world.Tick(kStep);
    EXPECT_EQ(floor->m_currrentID, 2);
    // Both markers were used up while he was off, so returning finds nothing left to score.
    MoveRunner(0.0f, 13.1f);  // back on
    world.Tick(kStep);
    EXPECT_TRUE(scores.empty());

    // Off before the first marker, back before the second: only the second counts.
    Leave();
    // Setting up again puts the marker index back to the start without a trip through the pool;
    // otherwise it would still be at 2 and nothing could score below.
    floor->SetUp(20, 2, 10.0f);
    MoveRunner(0.0f, 7.5f);
    // Passes the marker at 10 while off the floor, which uses it up without a score.
    MoveRunner(5.0f, 10.5f);
    MoveRunner(0.0f, 11.0f);
    MoveRunner(0.0f, 13.1f);
    // One extra frame, to show that the lost share is not paid late.
    world.Tick(kStep);
    EXPECT_EQ(scores, std::vector<int>{10});
}

// Zero cannot be used as a divisor for the share and a negative count makes no sense, so both give
// a warning, no markers and a share of 0. The floor can still be walked over without scoring.
TEST_F(SpecialRoadsTest, floor_without_markers_logs_and_counts_nothing) {
    for (int step : {0, -3}) {
        SCOPED_TRACE(step);
        LogCapture log;
        auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
        floor->SetUp(20, step, 10.0f);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no markers"));
        EXPECT_TRUE(floor->m_positionLocation.empty());
        EXPECT_EQ(floor->ShareValue(), 0);

        MoveRunner(0.0f, 7.5f);
        MoveRunner(0.0f, 13.1f);
        world.Tick(kStep);
        EXPECT_TRUE(scores.empty());
        Leave();
        Pool().Despawn(&floor->gameObject());
    }
}

// Reuse must reset the marker index and started flag, keep the marker objects already made, and
// move them to the new road. Going from 2 markers to 3 also checks that the set can grow.
TEST_F(SpecialRoadsTest, floor_taken_again_from_the_pool_starts_clean_with_its_own_markers) {
    auto* floor = SpawnModule<DancingRoad>(kFloorTemplate, {0.0f, 0.0f, 10.0f});
    floor->SetUp(20, 2, 10.0f);
    MoveRunner(0.0f, 7.5f);
    MoveRunner(0.0f, 13.1f);
    world.Tick(kStep);
    ASSERT_EQ(scores.size(), 2u);
    // Used only to compare addresses later, to tell a reused marker from a new one.
    const engine::GameObject* firstMarker = floor->m_positionLocation[0].Get();
    Leave();
    Pool().Despawn(&floor->gameObject());

    // Reused further down a new road.
    engine::GameObject* laterRoad = engine::GameObject::Create("Road2");
    engine::GameObject* go =
        Pool().Spawn(kFloorTemplate, {0.0f, 0.0f, 40.0f}, glm::quat(1, 0, 0, 0), laterRoad);
    auto* again = go->GetComponent<DancingRoad>();
    // The rest of the test means something only if the pool handed back the same copy.
    ASSERT_EQ(again, floor);
    again->SetUp(30, 3, 40.0f);

    EXPECT_EQ(again->m_currrentID, 0);
    EXPECT_FALSE(again->m_isStarted);
    ASSERT_EQ(again->m_positionLocation.size(), 3u);
    EXPECT_EQ(again->m_positionLocation[0].Get(), firstMarker);  // made once, laid out again
    // The 6 long span around 40 starts at 37, and 3 markers stand 2 apart: 39, 41 and 43.
    const float expectedZ[] = {39.0f, 41.0f, 43.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again->m_positionLocation[i]->transform().Parent(), &laterRoad->transform());
        EXPECT_FLOAT_EQ(again->m_positionLocation[i]->transform().LocalPosition().z, expectedZ[i]);
    }

    scores.clear();
    MoveRunner(0.0f, 37.5f);
    MoveRunner(0.0f, 39.5f);
    MoveRunner(0.0f, 41.5f);
    MoveRunner(0.0f, 43.1f);
    EXPECT_EQ(scores, (std::vector<int>{10, 10, 10}));
}

// ---- rich man

struct PathCase {
    TypeOfLine line;
    // Starting x, which decides the first side he runs to: -1 leads to 2.2, while 1 and 0 lead to
    // -2.2.
    float x0;
    std::vector<glm::vec2> points;  // (x, z)
};

// He covers 13 units of road per second of note, so 2 s gives 26 and the path ends at 46. The
// points split that length evenly: 13 apart for the arc, 6.5 for the zigzag, with x changing
// between 2.2 and -2.2.
TEST_F(SpecialRoadsTest, rich_man_path_crosses_the_road_by_the_note_shape) {
    // z0 = 20, note of 2 s: D = 26.
    const PathCase cases[] = {
        {TypeOfLine::Line, -1.0f, {{2.2f, 46.0f}}},
        {TypeOfLine::Line, 1.0f, {{-2.2f, 46.0f}}},
        {TypeOfLine::Arc, -1.0f, {{2.2f, 33.0f}, {-2.2f, 46.0f}}},
        {TypeOfLine::Zigzag, 0.0f, {{-2.2f, 26.5f}, {2.2f, 33.0f}, {-2.2f, 39.5f}, {2.2f, 46.0f}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(ToInt(c.line));
        SongDataModel song;
        song.eventList = {Note(SoundType::RichMan, 1.0f, 3.0f, c.line)};
        RichManRun* man = PlaceRichMan(song, 0, {c.x0, 0.5f, 20.0f});

        ASSERT_EQ(man->m_numberPoint, static_cast<int>(c.points.size()));
        // Slots beyond the path's length must stay zero, so the whole fixed-size array is checked
        // and not just the used part.
        for (std::size_t k = 0; k < RichManRun::kMaxPathPoints; ++k) {
            const glm::vec3 p = man->m_vtArrPosition[k];
            if (k < c.points.size()) {
                EXPECT_NEAR(p.x, c.points[k].x, 1e-4f);
                EXPECT_FLOAT_EQ(p.y, 0.5f);
                EXPECT_NEAR(p.z, c.points[k].y, 1e-4f);
            } else {
                EXPECT_EQ(p, glm::vec3(0.0f));
            }
        }

        // Touched: he runs through the points in order, resting at each, all in 0.5 × 2 s.
        Touch(*man);
        // Switched off by the touch, so the same man cannot be hit a second time during his run.
        EXPECT_FALSE(man->GetComponent<engine::BoxCollider>()->Enabled());
        std::size_t reached = 0;
        int frames = 0;
        for (; frames < 90 && reached < c.points.size(); ++frames) {
            world.Tick(kStep);
            const glm::vec3 at = man->transform().LocalPosition();
            const glm::vec2 next = c.points[reached];
            // This tolerance is far smaller than the distance he covers in a frame. It works only
            // because he comes to rest exactly on each point before heading for the next; a run
            // that rounded the corners would miss them.
            if (glm::length(glm::vec2(at.x, at.z) - next) < 1e-3f) ++reached;
        }
        EXPECT_EQ(reached, c.points.size());
        EXPECT_NEAR(static_cast<float>(frames) * kStep, 1.0f, 0.1f);
        // Gives the model time to turn back to its resting pose after the run, and shows that he
        // stays at the end point.
        RunFor(0.6f);
        EXPECT_NEAR(man->transform().LocalPosition().z, 46.0f, 1e-3f);
        engine::Animator* model = man->m_animRichMan.Get();
        EXPECT_FALSE(model->GetBool(GildrunConfig::AnimPlayerStartMove));
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(model->transform().LocalRotation(),
                                      engine::QuatFromEuler({0.0f, 180.0f, 0.0f}))),
                    1.0f, 1e-3f);
        Leave();
        Pool().Despawn(&man->gameObject());
    }
    EXPECT_EQ(Pulses(), 4);
}

TEST_F(SpecialRoadsTest, rich_man_turns_towards_where_he_runs) {
    SongDataModel song;
    song.eventList = {Note(SoundType::RichMan, 1.0f, 3.0f, TypeOfLine::Line)};
    RichManRun* man = PlaceRichMan(song, 0, {-1.0f, 0.0f, 20.0f});
    Touch(*man);
    RunFor(0.4f);  // the turn takes a third of the 1 s segment
    // From x -1 to 2.2 is 3.2, and from z 20 to 46 is 26.
    const glm::vec3 wanted = glm::normalize(glm::vec3(3.2f, 0.0f, 26.0f));
    EXPECT_GT(glm::dot(man->transform().Forward(), wanted), 0.999f);
}

// A drop stands at his start plus 13 per second after his note begins: money at 2.0 s gives 20 +
// 13 = 33, then 46 and 59 for 3.0 and 4.0 s. The note at 5.5 s is later than his end at 5.0 s, so
// it stays with the spawner.
TEST_F(SpecialRoadsTest, rich_man_carries_his_money_notes_and_drops_them_where_they_were) {
    SongDataModel song;
    song.eventList = {
        Note(SoundType::Apple, 0.5f),
        Note(SoundType::RichMan, 1.0f, 5.0f, TypeOfLine::Line),  // index 1, D = 52
        Note(SoundType::Monney, 2.0f),
        Note(SoundType::Apple, 2.5f),
        Note(SoundType::Monney, 3.0f),
        Note(SoundType::Monney, 4.0f),
        Note(SoundType::Monney, 5.5f),  // after his run
    };
    RichManRun* man = PlaceRichMan(song, 1, {-1.0f, 0.0f, 20.0f});

    EXPECT_EQ(skipped, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(man->m_currentMoneyCount, 3);
    ASSERT_EQ(man->m_listthreshold.size(), 3u);
    const float drops[] = {33.0f, 46.0f, 59.0f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(man->m_listthreshold[i], drops[i]);

    Touch(*man);
    EXPECT_TRUE(Bundles(*man, false).empty());  // the model turns first
    RunFor(0.52f);
    EXPECT_TRUE(man->m_isStarted);
    EXPECT_TRUE(man->m_animRichMan->GetBool(GildrunConfig::AnimPlayerStartMove));
    const std::vector<engine::GameObject*> carried = Bundles(*man, true);
    ASSERT_EQ(carried.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(carried[i]->transform().Parent(), &man->m_parentMoney->transform());
        const glm::vec3 p = carried[i]->transform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, kBundleTemplatePos.x);
        EXPECT_FLOAT_EQ(p.y, kBundleTemplatePos.y);
        // Stacked one behind another at -1.03, -2.06 and -3.09, with x and y kept from the
        // bundle's template.
        EXPECT_FLOAT_EQ(p.z, -1.03f * static_cast<float>(i + 1));
    }

    RunFor(2.0f);
    ASSERT_EQ(dropped.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* money = dropped[i].Get();
        ASSERT_NE(money, nullptr);
        EXPECT_NE(money->GetComponent<DroppedMoney>(), nullptr);
        EXPECT_TRUE(Pool().IsSpawned(money));
        EXPECT_EQ(money->transform().Parent(), &road->transform());
        // Dropped in the frame he passed the note's place.
        const float z = money->transform().LocalPosition().z;
        // The item appears where he is when he notices the passed threshold, not at the threshold
        // itself, so it lies slightly beyond it, by less than one unit.
        EXPECT_GT(z, drops[i]);
        EXPECT_LT(z, drops[i] + 1.0f);
    }
    EXPECT_TRUE(Bundles(*man, true).empty());
    EXPECT_EQ(man->m_currentMoneyCount, 0);
}

// Drop places are kept once per distinct time, but bundles are made per note. Both notes at 3.0 s
// give the one place 20 + 26 = 46, so a single bundle is dropped and the second stays visible on
// his back after the run.
TEST_F(SpecialRoadsTest, money_notes_sharing_a_time_give_one_drop_but_two_bundles) {
    SongDataModel song;
    song.eventList = {
        Note(SoundType::RichMan, 1.0f, 5.0f, TypeOfLine::Arc),
        Note(SoundType::Monney, 3.0f),
        Note(SoundType::Monney, 3.0f),
    };
    RichManRun* man = PlaceRichMan(song, 0, {1.0f, 0.0f, 20.0f});
    EXPECT_EQ(skipped, (std::vector<int>{1, 2}));
    ASSERT_EQ(man->m_listthreshold.size(), 1u);
    EXPECT_FLOAT_EQ(man->m_listthreshold[0], 46.0f);

    Touch(*man);
    RunFor(3.0f);
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_EQ(Bundles(*man, false).size(), 2u);
    EXPECT_EQ(Bundles(*man, true).size(), 1u);
}

// Here the drops come from the amount, not from the money notes: 3 drops cut the 52 long run into
// 4 gaps of 13. The single money note in the song would give only one drop.
TEST_F(SpecialRoadsTest, rich_man_by_amount_drops_at_even_spacings) {
    SongDataModel song;
    song.eventList = {Note(SoundType::RichMan, 1.0f, 5.0f, TypeOfLine::Line),
                      Note(SoundType::Monney, 2.0f)};
    auto* man = SpawnModule<RichManRun>(kRichManTemplate, {0.0f, 0.0f, 20.0f});
    // Has to be set before SetUp, which lays out the drops; this is why the test does not use
    // PlaceRichMan.
    man->m_isGetAmount = true;
    man->m_amount = 3;
    man->InitRichMan(song.eventList[0]);
    EXPECT_EQ(man->SetUp(road, 0, song), 3);
    const float expected[] = {33.0f, 46.0f, 59.0f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(man->m_listthreshold[i], expected[i]);
}

// The lower bound is the index passed in, the upper bound is the end time of his own note,
// inclusive. Starting from index 3 leaves out the money at index 2 although it falls within his
// time. The count is replaced by each call, not added to.
TEST_F(SpecialRoadsTest, money_of_the_stretch_is_listed_from_the_current_note_to_his_end) {
    const std::vector<NoteDataModel> notes = {
        Note(SoundType::Monney, 0.5f),  Note(SoundType::RichMan, 1.0f, 3.0f, TypeOfLine::Zigzag),
        Note(SoundType::Monney, 1.0f),  Note(SoundType::Cake, 2.0f),
        Note(SoundType::Monney, 3.0f),  // at his end: still his
        Note(SoundType::Monney, 3.01f),
    };
    auto* man = SpawnModule<RichManRun>(kRichManTemplate, {0.0f, 0.0f, 20.0f});
    man->InitRichMan(notes[1]);
    EXPECT_EQ(man->GetListMoneySpawByRichMan(1, notes), (std::vector<int>{2, 4}));
    EXPECT_EQ(man->m_currentMoneyCount, 2);
    EXPECT_EQ(man->GetListMoneySpawByRichMan(3, notes), (std::vector<int>{4}));
    EXPECT_EQ(man->m_currentMoneyCount, 1);
}

// With no line shape, or with an end at or before the start, there is no path to run. He must then
// claim no money notes, because a claimed note is one the spawner leaves out and he would never
// drop it.
TEST_F(SpecialRoadsTest, rich_man_without_a_path_stays_and_leaves_his_money_to_the_spawner) {
    struct BadNote {
        TypeOfLine line;
        float end;
        // Part of the warning expected for this note; the duration is end minus start, so 0.5 -
        // 1.0 reads "lasts -0.5".
        std::string_view log;
    };
    const BadNote cases[] = {
        {TypeOfLine::None, 3.0f, "no path"},
        {TypeOfLine::Line, 1.0f, "lasts 0"},
        {TypeOfLine::Arc, 0.5f, "lasts -0.5"},
    };
    for (const BadNote& c : cases) {
        SCOPED_TRACE(c.log);
        LogCapture log;
        SongDataModel song;
        song.eventList = {Note(SoundType::RichMan, 1.0f, c.end, c.line),
                          Note(SoundType::Monney, 1.0f), Note(SoundType::Monney, 2.0f)};
        RichManRun* man = PlaceRichMan(song, 0, {1.0f, 0.0f, 20.0f});
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.log));
        EXPECT_EQ(man->m_numberPoint, 0);
        EXPECT_TRUE(man->m_listthreshold.empty());
        EXPECT_TRUE(skipped.empty());

        Touch(*man);
        RunFor(1.0f);
        // Compared exactly: he must not move at all, not even by a small amount.
        EXPECT_EQ(man->transform().LocalPosition(), glm::vec3(1.0f, 0.0f, 20.0f));
        EXPECT_TRUE(dropped.empty());
        Leave();
        Pool().Despawn(&man->gameObject());
    }
}

// Sends him back in the middle of a run, the hardest moment for a reset: tweens active, model
// turned, bundles partly dropped and collider off.
TEST_F(SpecialRoadsTest, rich_man_taken_again_from_the_pool_starts_clean) {
    SongDataModel song;
    song.eventList = {
        Note(SoundType::RichMan, 1.0f, 5.0f, TypeOfLine::Line),
        Note(SoundType::Monney, 2.0f),
        Note(SoundType::Monney, 3.0f),
        Note(SoundType::Monney, 4.0f),
        Note(SoundType::RichMan, 10.0f, 14.0f, TypeOfLine::Arc),  // index 4
        Note(SoundType::Monney, 12.0f),
    };
    RichManRun* man = PlaceRichMan(song, 0, {-1.0f, 0.0f, 20.0f});
    Touch(*man);
    RunFor(0.85f);  // mid-run, one bundle dropped
    ASSERT_EQ(dropped.size(), 1u);
    Leave();
    Pool().Despawn(&man->gameObject());
    Pool().Despawn(dropped[0].Get());  // as the sweep does
    // Taken after the dropped money is back in the pool, so the second run can reuse it along with
    // the carried bundles. The equal count at the end proves that nothing new was created.
    const std::size_t objectsBefore = world.ObjectCount();

    RichManRun* again = PlaceRichMan(song, 4, {1.0f, 0.0f, 150.0f});
    ASSERT_EQ(again, man);
    EXPECT_EQ(skipped, std::vector<int>{5});
    ASSERT_EQ(again->m_listthreshold.size(), 1u);  // put back, not added to
    // The money comes 2 s after his note at 10.0 s, so 150 + 26 = 176.
    EXPECT_FLOAT_EQ(again->m_listthreshold[0], 176.0f);
    EXPECT_EQ(again->m_index, 0);
    EXPECT_FALSE(again->m_isStarted);
    EXPECT_TRUE(again->GetComponent<engine::BoxCollider>()->Enabled());
    engine::Animator* model = again->m_animRichMan.Get();
    EXPECT_FALSE(model->GetBool(GildrunConfig::AnimPlayerStartMove));
    EXPECT_NEAR(std::abs(glm::dot(model->transform().LocalRotation(),
                                  engine::QuatFromEuler({0.0f, 180.0f, 0.0f}))),
                1.0f, 1e-4f);
    EXPECT_TRUE(Bundles(*again, true).empty());

    // His earlier run does not go on.
    RunFor(0.5f);
    EXPECT_EQ(again->transform().LocalPosition(), glm::vec3(1.0f, 0.0f, 150.0f));

    // The new run uses the bundles he already has.
    dropped.clear();
    Touch(*again);
    RunFor(3.0f);
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(Bundles(*again, true).empty());
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
}

// ---- props

TEST_F(SpecialRoadsTest, touched_prop_floats_up_fades_and_leaves_only_its_shadow) {
    // The prop stands on its own, with a mesh added by hand in place of a template.
    auto* prop = MakeModule<FlyToDisapear>("Prop", 10.0f);
    auto* mesh = prop->gameObject().AddComponent<engine::MeshRenderer>();
    mesh->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // One frame has to pass before the touch, so that the component can find its mesh and the
    // colour set above is the one it later restores.
    world.Tick(kStep);
    EXPECT_EQ(prop->m_meshObject.Get(), mesh);

    Touch(*prop);
    EXPECT_EQ(Pulses(), 1);
    // Long enough for the rise of 2.5 and the fade to finish. The red channel goes to 1 while
    // alpha goes to 0, so the colour itself changes too and must be restored, not just the alpha.
    RunFor(0.6f);
    EXPECT_NEAR(prop->transform().LocalPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh->color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh->color.a, 0.0f, 1e-4f);
    EXPECT_EQ(mesh->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);

    // Back from the pool it shows as it did.
    prop->gameObject().SetActive(false);
    prop->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(prop->transform().LocalPosition().y, 0.0f);
    EXPECT_EQ(mesh->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(mesh->shadowCastingMode, engine::ShadowCastingMode::On);
}

// Angles are degrees per frame, not per second: 10 frames turn the plain prop by 12, and 3 frames
// at 5 turn the custom one by 15. A custom spin stands still until SetSpin switches it on, even
// with an angle already set.
TEST_F(SpecialRoadsTest, spin_turns_props_always_and_a_custom_spin_only_when_switched_on) {
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    prop->AddComponent<SpinObject>();
    engine::GameObject* weapon = engine::GameObject::Create("Weapon");
    auto* custom = weapon->AddComponent<SpinObject>();
    custom->m_isCustomSpin = true;
    custom->m_xAngle = 5.0f;

    for (int i = 0; i < 10; ++i) world.Tick(kStep);
    EXPECT_NEAR(prop->transform().LocalEulerAngles().y, 12.0f, 1e-3f);
    EXPECT_FALSE(custom->m_isSpin);
    EXPECT_NEAR(std::abs(glm::dot(weapon->transform().LocalRotation(), glm::quat(1, 0, 0, 0))),
                1.0f, 1e-6f);

    custom->SetSpin(true);
    for (int i = 0; i < 3; ++i) world.Tick(kStep);
    EXPECT_NEAR(weapon->transform().LocalEulerAngles().x, 15.0f, 1e-3f);

    // New angles take effect at the next frame, and every frame turns exactly as Rotate does.
    engine::GameObject* reference = engine::GameObject::Create("Reference");
    // Starts from the same rotation so that both objects can be turned side by side.
    reference->transform().SetLocalRotation(weapon->transform().LocalRotation());
    custom->m_xAngle = -4.0f;
    custom->m_yAngle = 7.5f;
    for (int i = 0; i < 4; ++i) {
        world.Tick(kStep);
        reference->transform().Rotate({-4.0f, 7.5f, 0.0f}, engine::Space::Self);
        // Exact equality on purpose: a different order of multiplication or an added normalisation
        // would differ in the last bits and fail here.
        EXPECT_EQ(weapon->transform().LocalRotation(), reference->transform().LocalRotation());
    }
}

// The delay must restart with each activation. With 0.5 s, the effect is still out after 0.3 s and
// back in the pool after 0.6 s, on the first use and again on the second.
TEST_F(SpecialRoadsTest, auto_destructor_returns_a_pooled_effect_after_each_activation) {
    engine::GameObject* fx = Pool().Spawn(kPlainEffect, {0.0f, 0.0f, 0.0f});
    RunFor(0.3f);
    EXPECT_TRUE(Pool().IsSpawned(fx));
    RunFor(0.3f);
    EXPECT_FALSE(Pool().IsSpawned(fx));
    EXPECT_FALSE(fx->ActiveSelf());

    // The same copy again gets the full delay again.
    ASSERT_EQ(Pool().Spawn(kPlainEffect, {0.0f, 0.0f, 0.0f}), fx);
    RunFor(0.3f);
    EXPECT_TRUE(Pool().IsSpawned(fx));
    RunFor(0.3f);
    EXPECT_FALSE(Pool().IsSpawned(fx));
}

TEST_F(SpecialRoadsTest, auto_destructor_destroys_a_plain_object) {
    engine::GameObject* go = engine::GameObject::Create("Flash");
    auto* destructor = go->AddComponent<Utility::AutoDestructor>();
    EXPECT_FLOAT_EQ(destructor->m_timeDestruction, 2.0f);
    destructor->m_isNormalObj = true;
    // The object is destroyed during the test, so its state is read through a handle, which turns
    // false, rather than through a pointer left dangling.
    const engine::Handle<engine::GameObject> handle(go);
    RunFor(1.9f);
    EXPECT_TRUE(handle);
    RunFor(0.2f);
    EXPECT_FALSE(handle);
}

// Scrolling adds speed times elapsed time to y and leaves x alone, starting from the mesh's own
// offset. The image has no offset set here, yet ends up equal to the mesh's.
TEST_F(SpecialRoadsTest, grid_scrolls_its_texture_on_the_mesh_and_the_ui) {
    engine::GameObject* go = engine::GameObject::Create("Grid");
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->textureOffset = {0.2f, 0.5f};
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* grid = go->AddComponent<ChangeOffsetGridImage>();
    grid->m_bgGrid = mesh;
    grid->m_bgGrid_Ui = image;
    grid->m_speed = 0.6f;

    for (int i = 0; i < 30; ++i) world.Tick(kStep);
    const glm::vec2 expected{0.2f, 0.5f + 30 * kStep * 0.6f};
    EXPECT_NEAR(mesh->textureOffset.x, expected.x, 1e-5f);
    EXPECT_NEAR(mesh->textureOffset.y, expected.y, 1e-4f);
    EXPECT_EQ(image->textureOffset, mesh->textureOffset);

    // Either target may be missing.
    grid->m_bgGrid.Reset();
    world.Tick(kStep);
    // The mesh still exists but is no longer linked to the grid, so it keeps its last offset while
    // the image scrolls on.
    EXPECT_GT(image->textureOffset.y, mesh->textureOffset.y);
}

// ---- sound emitters

class SoundIngameTest : public SpecialRoadsTest {
  protected:
    SoundIngameController* MakeController() {
        // Keeps the object under construction until this function returns, so the sound list below
        // is filled in before the emitters are made from it. The tests count them right after the
        // call, with no frame in between.
        engine::World::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("SoundIngame");
        auto* controller = go->AddComponent<SoundIngameController>();
        controller->m_listSound = {
            {std::string(GildrunSoundPath::Money), 2, true},
            {std::string(GildrunSoundPath::Dancing_Doad), 1, false},
            {"", 3, true},
        };
        return controller;
    }
    // The path must have emitters and the index must be in range; neither is checked here.
    static bool Playing(SoundIngameController& c, std::string_view path, std::size_t i) {
        return c.m_dicSoundInstance.find(path)->second[i]->IsPlaying();
    }
};

// Two emitters for the money sound and one for the floor sound make 3 children under 2 keys. The
// third list entry adds neither a child nor a key.
TEST_F(SoundIngameTest, preloads_sfx_emitters_for_each_event) {
    SoundIngameController* c = MakeController();
    const auto& children = c->transform().Children();
    ASSERT_EQ(children.size(), 3u);
    for (const engine::Transform* child : children) {
        EXPECT_EQ(child->gameObject().Name(), "Sfx");
    }
    EXPECT_EQ(c->m_dicSoundInstance.size(), 2u);
    EXPECT_FALSE(c->m_dicAllowInstantiateMore[std::string(GildrunSoundPath::Dancing_Doad)]);
}

// The result is the index of the emitter that was started, or -1 if none could be. The third money
// call finds both busy and makes a new one, raising the children from 3 to 4; the floor sound may
// not grow, and the coin sound was not in the list.
TEST_F(SoundIngameTest, play_hands_out_free_emitters_and_makes_more_only_when_allowed) {
    SoundIngameController* c = MakeController();
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Money), 0);
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Money), 1);
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Money), 2);  // one more made
    EXPECT_EQ(c->transform().ChildCount(), 4);
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Dancing_Doad), 0);
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Dancing_Doad), -1);
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Coin), -1);
    EXPECT_TRUE(engine::Audio::Backend().IsInstancePlaying(GildrunSoundPath::Money));
}

// An id is an emitter index, so 0 means the first one and not "all"; stopping everything needs the
// last argument. An index outside the list or an unknown sound gives false.
TEST_F(SoundIngameTest, stop_with_id_0_stops_the_first_emitter_only) {
    SoundIngameController* c = MakeController();
    c->PlaySound(GildrunSoundPath::Money);
    c->PlaySound(GildrunSoundPath::Money);

    EXPECT_TRUE(c->StopSound(GildrunSoundPath::Money, 0, false));
    EXPECT_FALSE(Playing(*c, GildrunSoundPath::Money, 0));
    EXPECT_TRUE(Playing(*c, GildrunSoundPath::Money, 1));
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Money), 0);  // free again

    EXPECT_FALSE(c->StopSound(GildrunSoundPath::Money, 2, false));
    EXPECT_FALSE(c->StopSound(GildrunSoundPath::Money, -1, false));
    EXPECT_FALSE(c->StopSound(GildrunSoundPath::Coin, 0, false));
    EXPECT_FALSE(c->StopSound(GildrunSoundPath::Coin, 0, true));

    // With the last argument true the id no longer selects one emitter: both stop, although 0 is
    // passed.
    EXPECT_TRUE(c->StopSound(GildrunSoundPath::Money, 0, true));
    EXPECT_FALSE(Playing(*c, GildrunSoundPath::Money, 0));
    EXPECT_FALSE(Playing(*c, GildrunSoundPath::Money, 1));
    EXPECT_FALSE(engine::Audio::Backend().IsInstancePlaying(GildrunSoundPath::Money));
}

// A muted call still returns an emitter index, so callers cannot tell from the result that nothing
// was played. Silence shows only in the empty event log and in the emitter not playing.
TEST_F(SoundIngameTest, emitters_stay_silent_while_sound_is_switched_off) {
    SoundIngameController* c = MakeController();
    SoundManager::Instance().m_isSoundOn = false;
    engine::Audio::Backend().ClearEventLog();
    EXPECT_EQ(c->PlaySound(GildrunSoundPath::Money), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(Playing(*c, GildrunSoundPath::Money, 0));
}

}  // namespace
}  // namespace Harbix::Gildrun
