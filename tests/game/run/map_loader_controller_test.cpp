/*
 * Checks how a note list becomes items on a moving road, and how the run ends. Each test passes
 * its notes to Build, and the first Tick spawns what falls in the opening six seconds. Tests that
 * need time to pass then call Touch, which starts the road clock TimeCurrentRoad, and step it with
 * RunUntil or Tick. Expected distances come from 13 units of road per second of that clock.
 * Results are read from the spawner's list, the pool's counts by template name and the static
 * BoxSpawner::BoxCouting.
 */
#include "game/run/map_loader_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/content/remote_config.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using MapLoaderTest = RunFixture;

TEST_F(MapLoaderTest, notes_spawn_six_seconds_ahead_on_the_fifth_of_a_second_checks) {
    // A note is due six seconds before its time: 6.3 at road clock 0.3, 6.7 at 0.7, 8.0 at 2.0 and
    // 12.0 at 6.0. The four Monney notes all lie inside the opening stretch.
    Build({MakeNote(SoundType::Monney, 0.5f), MakeNote(SoundType::Monney, 1.0f),
           MakeNote(SoundType::Monney, 2.0f), MakeNote(SoundType::Monney, 5.0f),
           MakeNote(SoundType::Apple, 6.3f), MakeNote(SoundType::Cake, 6.7f),
           MakeNote(SoundType::Carrot, 8.0f), MakeNote(SoundType::Books, 12.0f),
           MakeNote(SoundType::Television, 20.0f)});
    Tick();  // scene start: the first 6 s
    EXPECT_EQ(Spawned("Modul_Money").size(), 4u);
    EXPECT_EQ(BoxSpawner::BoxCouting, 4);

    Tick(30);  // the road waits for the first touch
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, 0.0f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Apple"), 0);

    Touch();
    // 6.3 is due from road clock 0.3, but the schedule only looks every 0.2 s.
    RunUntil(0.38f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Apple"), 0);
    RunUntil(0.45f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Apple"), 1);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Cake"), 0);
    // The cake is due at 0.7, between the checks at 0.6 and 0.8, so it is still absent at 0.78 and
    // out by 0.9.
    RunUntil(0.78f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Cake"), 0);
    RunUntil(0.9f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Cake"), 1);

    // The last note goes out together with the one before it, 8 s early.
    RunUntil(5.9f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Books"), 0);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Television"), 0);
    // Books comes due at 6.0, and 6.3 leaves room for the next check. By its own time Television
    // would wait until 14.0.
    RunUntil(6.3f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Books"), 1);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Television"), 1);
    // Nine notes give a count of eight, because the last note is spawned without being counted.
    EXPECT_EQ(BoxSpawner::BoxCouting, 8);
    RunUntil(8.0f);
    EXPECT_EQ(BoxSpawner::BoxCouting, 8);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Television"), 1);
}

// The last note goes out only together with the one before it, so a song whose single note is also
// its last never brings anything out.
TEST_F(MapLoaderTest, a_one_note_song_spawns_nothing) {
    Build({MakeNote(SoundType::Monney, 1.0f)});
    Tick();
    Touch();
    RunUntil(4.0f);
    EXPECT_EQ(Pool().SpawnedCount("Modul_Money"), 0);
    EXPECT_EQ(BoxSpawner::BoxCouting, 0);
}

TEST_F(MapLoaderTest, a_note_is_placed_to_meet_the_runner_a_tenth_before_its_time) {
    Build({MakeNote(SoundType::Apple, 5.0f, 0.0f, 1.5f), MakeNote(SoundType::Cake, 30.0f)});
    // A runner away from the origin shows that his z is added to the item's distance.
    player->transform().SetPosition({0.0f, 0.0f, 2.0f});
    Tick();
    const std::vector<engine::GameObject*> items = Spawned("Modul_Apple");
    ASSERT_EQ(items.size(), 1u);
    engine::GameObject* apple = items[0];
    const glm::vec3 local = apple->transform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 1.5f);
    EXPECT_FLOAT_EQ(local.y, 0.0f);
    // The distance uses the note's time plus 0.9 less half a frame: 5.0 gives 5.9 - 0.0083 =
    // 5.8917 s, times 13 is 76.59, plus the runner's 2 is 78.59.
    EXPECT_NEAR(local.z, 13.0f * (5.9f - 0.5f * kFrame) + 2.0f, 1e-4f);

    // The clock bound of 10 ends the loop if the apple never reaches the runner. The clock moves
    // in whole frames, so the meeting can only be pinned down to one frame.
    Touch();
    while (apple->transform().Position().z > 2.0f && mapLoader->TimeCurrentRoad < 10.0f) Tick();
    EXPECT_NEAR(mapLoader->TimeCurrentRoad, 5.9f - 0.5f * kFrame, kFrame);
    // The container follows the clock.
    EXPECT_NEAR(road->transform().LocalPosition().z, -13.0f * mapLoader->TimeCurrentRoad, 1e-3f);
}

TEST_F(MapLoaderTest, notes_inside_a_swing_hang_at_zip_line_height) {
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Swing, 2.0f, 4.0f),
           MakeNote(SoundType::Monney, 3.0f), MakeNote(SoundType::Apple, 3.5f),
           MakeNote(SoundType::Carrot, 4.0f), MakeNote(SoundType::Monney, 4.5f),
           MakeNote(SoundType::Cake, 30.0f)});
    Tick();
    // All spawned at scene start, the last note with the one before it.
    const std::vector<engine::GameObject*> items = Spawned();
    ASSERT_EQ(items.size(), 7u);
    // The raised span includes the swing's end: carrot at 4.0 still hangs at 1.8, while money at
    // 4.5 is back on the ground. The swing item itself stays at 0.
    const float expected[] = {0.0f, 0.0f, 1.8f, 1.8f, 1.8f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->transform().LocalPosition().y, expected[i])
            << items[i]->Name() << " #" << i;
    }
}

TEST_F(MapLoaderTest, money_a_rich_man_drops_is_skipped_but_counted) {
    Build({RichManNote(1.0f, 3.0f), MakeNote(SoundType::Monney, 2.0f),
           MakeNote(SoundType::Monney, 2.5f), MakeNote(SoundType::RectanglePortTrue, 2.7f),
           MakeNote(SoundType::Monney, 3.0f), MakeNote(SoundType::Monney, 4.0f),
           MakeNote(SoundType::Cake, 30.0f)});
    Tick();
    // The list holds note indices. Index 3 is a port, not money, so it is left out; index 4 starts
    // exactly at the rich man's end of 3.0 and still belongs to him; index 5 at 4.0 does not.
    EXPECT_EQ(spawner->m_listMoneySpawByRichMan, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Pool().SpawnedCount("Modul_RichMan"), 1);
    EXPECT_EQ(Pool().SpawnedCount("Modul_True"), 1);
    const std::vector<engine::GameObject*> money = Spawned("Modul_Money");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_NEAR(money[0]->transform().LocalPosition().z, 13.0f * (4.9f - 0.5f * kFrame), 1e-4f);
    // Skipped money still advances the count, so it reaches 6, the index of the last note. Without
    // that, later notes would be matched to the wrong index.
    EXPECT_EQ(BoxSpawner::BoxCouting, 6);
}

TEST_F(MapLoaderTest, overlapping_rich_men_skip_each_money_note_once) {
    // The second rich man's run starts inside the first one's and goes on past it.
    Build({RichManNote(1.0f, 3.0f), MakeNote(SoundType::Monney, 2.0f), RichManNote(2.5f, 4.5f),
           MakeNote(SoundType::Monney, 3.0f), MakeNote(SoundType::Monney, 4.0f),
           MakeNote(SoundType::Monney, 5.0f), MakeNote(SoundType::Cake, 30.0f)});
    Tick();
    // Note 1 is behind the second rich man, so only what is still ahead stays listed.
    EXPECT_EQ(spawner->m_listMoneySpawByRichMan, (std::vector<int>{3, 4}));
    EXPECT_EQ(Pool().SpawnedCount("Modul_RichMan"), 2);
    const std::vector<engine::GameObject*> money = Spawned("Modul_Money");
    ASSERT_EQ(money.size(), 1u);
    // The one money item left is the note at 5.0, past both runs, hence 5.0 + 0.9 = 5.9.
    EXPECT_NEAR(money[0]->transform().LocalPosition().z, 13.0f * (5.9f - 0.5f * kFrame), 1e-4f);
}

class TutorialArrowTest : public RunFixture {
  protected:
    void BuildTwelveMoneyNotes(bool firstRun) {
        // The preference holds 0 until a run has been played, so 0 stands for a first run.
        engine::PlayerPrefs::SetInt(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME, firstRun ? 0 : 1);
        std::vector<NoteDataModel> notes;
        for (int i = 0; i < 12; ++i) {
            // Times run from 0.5 to 6.0, so all twelve spawn at scene start. The alternating x
            // makes an arrow placed on a neighbouring note show up as a mismatch.
            notes.push_back(MakeNote(SoundType::Monney, 0.5f * static_cast<float>(i + 1), 0.0f,
                                     i % 2 == 0 ? -3.0f : 3.0f));
        }
        notes.push_back(MakeNote(SoundType::Cake, 30.0f));
        Build(notes);
        Tick();
        ASSERT_EQ(Spawned("Modul_Money").size(), 12u);
    }
};

TEST_F(TutorialArrowTest, the_first_run_marks_the_first_ten_money_notes) {
    BuildTwelveMoneyNotes(true);
    EXPECT_EQ(Pool().SpawnedCount(GildrunConfig::TutInGame), 10);
    std::vector<glm::vec3> arrows;
    // Arrows are children of the road, like the items, so the local positions can be compared
    // directly and both scroll together.
    for (engine::Transform* child : road->transform().Children()) {
        if (child->gameObject().Name() == GildrunConfig::TutInGame) {
            arrows.push_back(child->LocalPosition());
        }
    }
    const std::vector<engine::GameObject*> money = Spawned("Modul_Money");
    ASSERT_EQ(arrows.size(), 10u);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ(arrows[i], money[i]->transform().LocalPosition()) << i;
    }
}

TEST_F(TutorialArrowTest, later_runs_get_none) {
    BuildTwelveMoneyNotes(false);
    EXPECT_EQ(Pool().SpawnedCount(GildrunConfig::TutInGame), 0);
}

class RunEndTest : public RunFixture {
  protected:
    // Plays a 3 s song to its end; returns the road clock at which the run ended.
    float PlayToEnd(int musicStatus) {
        // Here 0 means music on and 1 means music off. It is stored before Build so that the run
        // starts with it.
        engine::PlayerPrefs::SetInt(GildrunConfig::MUSIC_STATUS, musicStatus);
        song->length = 3.0f;
        Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 2.0f)});
        Listen(EventInGameConfig::OnPlayMiniGame);
        Tick();
        Touch();
        RunUntil(0.5f);
        EXPECT_FLOAT_EQ(mapLoader->m_currentSongLength, 1000.0f);  // cannot end before the song
        // At most 600 frames, ten seconds, so a run that never ends fails the check below instead
        // of hanging.
        for (int i = 0; i < 600 && MainGameState::MainGamePlayState != GameState::GameOver; ++i) {
            Tick();
        }
        EXPECT_EQ(MainGameState::MainGamePlayState, GameState::GameOver);
        EXPECT_FLOAT_EQ(mapLoader->m_currentSongLength, 3.0f);
        const float end = mapLoader->TimeCurrentRoad;
        // Two more seconds after the end show that the event is not posted again and that the road
        // clock has stopped.
        Tick(120);
        EXPECT_EQ(counter->received.size(), 1u);
        EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, end);
        return end;
    }
};

TEST_F(RunEndTest, game_over_comes_once_two_seconds_after_the_song) {
    const float end = PlayToEnd(0);
    // Song length 3 plus 2 gives 5.0, and the end may be noticed up to two frames late. FakeSong
    // does not advance its own time, so this end cannot come from a song position.
    EXPECT_GT(end, 5.0f);
    EXPECT_LT(end, 5.0f + 2 * kFrame);
    EXPECT_EQ(song->plays, std::vector<float>{0.0f});
}

TEST_F(RunEndTest, with_music_off_the_run_still_lasts_the_song) {
    const float end = PlayToEnd(1);
    EXPECT_GT(end, 5.0f);
    EXPECT_LT(end, 5.0f + 2 * kFrame);
    EXPECT_TRUE(song->plays.empty());
}

TEST_F(MapLoaderTest, the_end_piece_waits_hidden_until_it_is_near) {
    RemoteConfig::Current().UseEngGameNew = false;  // the classic piece, before the song's end
    song->length = 10.0f;
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 9.0f)});
    Tick();
    Touch();
    RunUntil(1.2f);
    engine::GameObject* piece = mapLoader->trans.Get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().Parent(), &road->transform());
    // The position is local to the road: (10 - 2) * 13 = 104 units ahead, unchanged while the road
    // moves.
    EXPECT_FLOAT_EQ(piece->transform().LocalPosition().z, (10.0f - 2.0f) * 13.0f);
    EXPECT_FALSE(piece->ActiveSelf());
    // Shown by the first schedule check once its world z is within 44.
    RunUntil(4.5f);
    EXPECT_FALSE(piece->ActiveSelf());
    // World z is 104 - 13 * clock, which falls to 44 at 60 / 13 = 4.62. At 4.5 it is still 45.5,
    // and by 5.0 a check has passed.
    RunUntil(5.0f);
    EXPECT_TRUE(piece->ActiveSelf());
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
