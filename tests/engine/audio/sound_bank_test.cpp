/*
 * Checks how a sound bank is read from JSON text: good entries become paths under the given
 * folder, and bad ones are dropped without spoiling the rest.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundBankTest, maps_paths_to_files_inside_the_sounds_folder) {
    const auto bank = engine::SoundBank::Parse(R"({
        "event:/SFX/coin": "coin.ogg",
        "event:/SFX/music_bg_endgame": {"file": "bg.ogg", "loop": true},
        "event:/SFX/escape": "../../etc/passwd",
        "event:/SFX/absolute": "/tmp/x.ogg",
        "event:/SFX/number": 3,
        "event:/SFX/bad_loop": {"file": "b.ogg", "loop": "yes"}
    })",
                                               "/snd");
    // ASSERT stops the test here, since the next lines dereference the result.
    ASSERT_NE(bank.Find("event:/SFX/coin"), nullptr);
    EXPECT_EQ(bank.Find("event:/SFX/coin")->file, std::filesystem::path("/snd/coin.ogg"));
    EXPECT_FALSE(bank.Find("event:/SFX/coin")->loop);
    EXPECT_TRUE(bank.Find("event:/SFX/music_bg_endgame")->loop);
    // A path that climbs out of the folder and an absolute one are both left out.
    EXPECT_EQ(bank.Find("event:/SFX/escape"), nullptr);
    EXPECT_EQ(bank.Find("event:/SFX/absolute"), nullptr);
    EXPECT_EQ(bank.Find("event:/SFX/number"), nullptr);
    // A loop value of the wrong type costs only the flag: the entry stays and does not loop.
    ASSERT_NE(bank.Find("event:/SFX/bad_loop"), nullptr);
    EXPECT_FALSE(bank.Find("event:/SFX/bad_loop")->loop);
}

TEST(SoundBankTest, text_that_is_not_an_object_gives_an_empty_bank) {
    EXPECT_EQ(engine::SoundBank::Parse("not json", "/snd").Size(), 0u);
    EXPECT_EQ(engine::SoundBank::Parse("[1,2]", "/snd").Size(), 0u);
}

}  // namespace
