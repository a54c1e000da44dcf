/*
 * Checks the item that changes the score on contact and answers with an effect and a sound chosen
 * by its kind. Each test places an item on the track, touches it and compares the scores, sounds
 * and effects gathered by the fixture. An item normally disappears after its first contact, while
 * one marked to stay fires on each new entry. The score and sound must not depend on an effect
 * being available.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/gildrun_sound_path.h"
#include "game/road/single_question.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun {
namespace {

using SingleQuestionTest = testing::TrackFixture;

// One row of expected feedback. An empty name means that nothing may appear or play, not that the
// check is skipped.
struct FeedbackCase {
    SoundType type;
    std::string_view effect;  // empty: none
    std::string_view sound;   // empty: none
    // Whether the sound is already in the log when the effect spawns; it matters only for rows
    // that have both.
    bool soundFirst;
};

TEST_F(SingleQuestionTest, effect_and_sound_follow_the_item_kind) {
    const FeedbackCase cases[] = {
        {SoundType::Monney, GildrunConfig::FxCollectMoney, GildrunSoundPath::Money, false},
        {SoundType::Cake, GildrunConfig::FxSubMoney, GildrunSoundPath::Prop_Normal, false},
        {SoundType::Television, GildrunConfig::FxSubMoney, GildrunSoundPath::Prop_Normal, false},
        {SoundType::Cart, GildrunConfig::FxSubMoney, GildrunSoundPath::Prop_Normal, false},
        {SoundType::Bill, GildrunConfig::FxSubMoney, GildrunSoundPath::Prop_Normal, false},
        {SoundType::DanceFloor, GildrunConfig::FxAddMoney, GildrunSoundPath::Dancing_Doad, true},
        {SoundType::DirtyFLoor, GildrunConfig::FxSubMoney, GildrunSoundPath::Money, false},
        {SoundType::Thief, GildrunConfig::FxSubMoney, {}, false},
        {SoundType::Books, GildrunConfig::FxAddMoney, GildrunSoundPath::Money, false},
        {SoundType::Clock, GildrunConfig::FxAddMoney, GildrunSoundPath::Money, false},
        {SoundType::ATM, {}, GildrunSoundPath::Atm_Casino, false},
        {SoundType::Apple, {}, {}, false},
        {SoundType::RectanglePortTrue, {}, {}, false},
    };
    float z = 10.0f;
    for (const FeedbackCase& c : cases) {
        SCOPED_TRACE(ToInt(c.type));
        auto* item = MakeModule<SingleQuestion>("Item", z);
        item->m_typeOfModul = c.type;
        item->m_questionValue = -4;
        // Copied before the touch, as the place the effect is measured against.
        const glm::vec3 itemPosition = item->transform().Position();
        z += 10.0f;
        engine::Audio::Backend().ClearEventLog();
        // Scores and sounds are cleared for each row, whereas effects pile up and are therefore
        // counted against the number before the touch.
        scores.clear();
        const std::size_t effectsBefore = Effects().size();

        Touch(*item);

        EXPECT_FALSE(item->gameObject().ActiveSelf());
        EXPECT_EQ(scores, std::vector<int>{-4});
        const std::vector<std::string> expectedSounds =
            c.sound.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{std::string(c.sound)};
        EXPECT_EQ(Sounds(), expectedSounds);
        const std::vector<testing::EffectMarker*> effects = Effects();
        if (c.effect.empty()) {
            EXPECT_EQ(effects.size(), effectsBefore);
            continue;
        }
        ASSERT_EQ(effects.size(), effectsBefore + 1);
        const testing::EffectMarker* fx = effects.back();
        EXPECT_EQ(fx->name, c.effect);
        if (!c.sound.empty()) {
            // The effect notes how many sounds had been logged when it appeared: 1 if the sound
            // came first, 0 if it followed. The thief has an effect but no sound, so there is no
            // order to check.
            EXPECT_EQ(fx->soundsAtSpawn, c.soundFirst ? 1u : 0u);
        }
        // The effect belongs to the road and so moves along with it, 1.5 above the item's
        // position.
        EXPECT_EQ(fx->transform().Parent(), &road->transform());
        const glm::vec3 p = fx->transform().Position();
        EXPECT_FLOAT_EQ(p.y, itemPosition.y + 1.5f);
        EXPECT_FLOAT_EQ(p.z, itemPosition.z);
    }
}

TEST_F(SingleQuestionTest, staying_item_fires_again_on_each_new_entry_only) {
    auto* stays = MakeModule<SingleQuestion>("Modul_Dirty_Road", 10.0f);
    stays->m_questionValue = -3;
    stays->m_dontDestroyWhenTriger = true;
    stays->m_typeOfModul = SoundType::DirtyFLoor;

    Touch(*stays);
    // Staying inside the volume for several ticks must not score again; it takes leaving and
    // entering.
    for (int i = 0; i < 5; ++i) world.Tick(kStep);
    EXPECT_TRUE(stays->gameObject().ActiveSelf());
    EXPECT_EQ(scores, std::vector<int>{-3});
    Leave();
    Touch(*stays);
    EXPECT_EQ(scores, (std::vector<int>{-3, -3}));
    EXPECT_EQ(Effects().size(), 2u);

    auto* goes = MakeModule<SingleQuestion>("Modul_Money", 20.0f);
    goes->m_questionValue = 1;
    Touch(*goes);
    Leave();
    // The item is inactive by now, so the score of 1 must appear once only.
    Touch(*goes);  // gone after the first contact
    EXPECT_EQ(scores, (std::vector<int>{-3, -3, 1}));
}

TEST_F(SingleQuestionTest, without_a_pooled_effect_the_score_and_sound_still_happen) {
    auto& pool = world.System<engine::ObjectPool>();
    // Fills the pool with a single effect and takes it out, so the item's own request for one
    // comes back empty.
    pool.Preload(GildrunConfig::FxCollectMoney, 1, 1);
    ASSERT_NE(pool.Spawn(GildrunConfig::FxCollectMoney, glm::vec3(0.0f)), nullptr);
    engine::Audio::Backend().ClearEventLog();
    auto* item = MakeModule<SingleQuestion>("Modul_Money");
    item->m_questionValue = 2;
    item->m_typeOfModul = SoundType::Monney;

    Touch(*item);

    // The full score and the sound arrive although no effect could be shown.
    EXPECT_EQ(scores, std::vector<int>{2});
    EXPECT_EQ(Sounds(), std::vector<std::string>{std::string(GildrunSoundPath::Money)});
    EXPECT_EQ(Effects().size(), 1u);  // only the one taken beforehand
}

}  // namespace
}  // namespace Harbix::Gildrun
