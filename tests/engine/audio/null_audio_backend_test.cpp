/*
 * Checks the audio backend that plays nothing: its song position is a clock moved by world ticks,
 * and event sounds only leave records in a log. The fixture ticks a world at 60 frames per second,
 * so expected positions follow from frame counts and the time scale. Loading comes first and
 * leaves the song paused at 0; Play, Pause, Seek and Stop then act on that clock. The last test
 * covers the global backend slot instead of a backend of its own.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_length.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/audio/test_tone_ogg.h"

namespace {

using engine::AudioEventLog;
using engine::AudioEventRecord;
using engine::NullAudioBackend;

class NullAudioBackendTest : public ::testing::Test {
  protected:
    // The time scale is set through a static call and is not part of the fixture, so a slowed
    // clock could otherwise reach the next test.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.f / 60);
    }
    engine::World world;
    NullAudioBackend audio;
};

TEST_F(NullAudioBackendTest, song_clock_follows_scaled_time_and_holds_while_paused) {
    // Three bytes that are not OGG are enough here, because the given length of 10000 ms is used
    // when none can be read from the data.
    ASSERT_TRUE(audio.LoadSong({1, 2, 3}, false, 10000));
    EXPECT_FALSE(audio.IsPlaying());
    Frames(30);
    EXPECT_DOUBLE_EQ(audio.PositionMs(), 0.0);  // loaded paused at 0

    audio.Play();
    Frames(60);
    EXPECT_NEAR(audio.PositionMs(), 1000.0, 1.0);

    audio.Pause();
    Frames(30);
    EXPECT_NEAR(audio.PositionMs(), 1000.0, 1.0);
    EXPECT_FALSE(audio.IsPlaying());

    audio.Resume();
    engine::Time::SetTimeScale(0.2f);
    // 60 frames at scale 0.2 add 200 ms to the 1000 ms held during the pause.
    Frames(60);
    EXPECT_NEAR(audio.PositionMs(), 1200.0, 1.0);
    EXPECT_TRUE(audio.IsPlaying());
}

TEST_F(NullAudioBackendTest, seek_jumps_and_stop_rewinds) {
    audio.LoadSong({}, false, 10000);
    audio.Play();
    Frames(6);
    audio.Seek(5000);
    EXPECT_NEAR(audio.PositionMs(), 5000.0, 0.01);
    Frames(60);
    EXPECT_NEAR(audio.PositionMs(), 6000.0, 1.0);

    audio.Pause();
    audio.Seek(-2000);  // a resume inside the first seconds asks for a negative position
    EXPECT_DOUBLE_EQ(audio.PositionMs(), 0.0);
    // The song is still paused after the seek, so these frames must not move it off 0.
    Frames(10);
    EXPECT_DOUBLE_EQ(audio.PositionMs(), 0.0);

    audio.Play();
    Frames(10);
    audio.Stop();
    EXPECT_DOUBLE_EQ(audio.PositionMs(), 0.0);
    EXPECT_FALSE(audio.IsPlaying());
}

TEST_F(NullAudioBackendTest, song_ends_at_its_length_unless_looping) {
    audio.LoadSong({}, false, 500);
    audio.Play();
    // One second is twice the song's length: the position stops at 500 and playback ends by
    // itself.
    Frames(60);
    EXPECT_DOUBLE_EQ(audio.PositionMs(), 500.0);
    EXPECT_FALSE(audio.IsPlaying());

    audio.LoadSong({}, true, 500);
    audio.Play();
    Frames(42);  // 700 ms
    // 700 ms in a 500 ms loop wraps round once and leaves 200.
    EXPECT_NEAR(audio.PositionMs(), 200.0, 1.0);
    EXPECT_TRUE(audio.IsPlaying());
}

TEST_F(NullAudioBackendTest, length_is_read_from_ogg_headers_before_the_given_one) {
    const auto ogg = engine::testing::MakeToneOgg(1.0);
    ASSERT_FALSE(ogg.empty());
    EXPECT_NEAR(static_cast<double>(engine::OggVorbisLengthMs(ogg).value_or(0)), 1000.0, 5.0);

    // The given length is far off on purpose, to show that the one found in the stream wins.
    audio.LoadSong(ogg, false, 99999);
    EXPECT_NEAR(static_cast<double>(audio.LengthMs()), 1000.0, 5.0);

    // Not OGG, or a cut-off stream: the caller's length.
    audio.LoadSong({'n', 'o', 't'}, false, 4321);
    EXPECT_EQ(audio.LengthMs(), 4321u);
    // Forty bytes end inside the first OGG page, so the stream starts correctly but no length can
    // be found.
    audio.LoadSong(std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 40), false, 77);
    EXPECT_EQ(audio.LengthMs(), 77u);

    // Without a length to fall back on, bytes that do not decode are refused, as a device would.
    EXPECT_FALSE(audio.LoadSong({'n', 'o', 't'}, false));
    EXPECT_FALSE(audio.LoadSong(std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 40), false));
    // A refused load also drops the song that the earlier, successful loads had left in place.
    EXPECT_FALSE(audio.HasSong());
}

TEST_F(NullAudioBackendTest, event_sounds_are_logged_with_their_frame) {
    Frames(3);
    audio.PlayOneShot("event:/SFX/coin");
    audio.StartInstance("event:/SFX/music_bg_endgame");
    EXPECT_TRUE(audio.IsInstancePlaying("event:/SFX/music_bg_endgame"));
    Frames(2);
    audio.StopInstance("event:/SFX/music_bg_endgame");
    audio.StopInstance("event:/SFX/music_bg_endgame");  // not playing: nothing to log
    EXPECT_FALSE(audio.IsInstancePlaying("event:/SFX/music_bg_endgame"));

    const auto& log = audio.EventLog();
    // Four calls give three records, because the second stop finds nothing playing.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].path, "event:/SFX/coin");
    EXPECT_EQ(log[0].kind, AudioEventRecord::Kind::OneShot);
    EXPECT_EQ(log[1].kind, AudioEventRecord::Kind::InstanceStart);
    EXPECT_EQ(log[2].kind, AudioEventRecord::Kind::InstanceStop);
    // Only the difference is checked, which is the two frames run between start and stop, so the
    // test does not depend on where the frame count began.
    EXPECT_EQ(log[2].frame - log[1].frame, 2);
}

TEST_F(NullAudioBackendTest, a_full_log_drops_its_oldest_sounds_and_keeps_order) {
    const std::size_t extra = 3;
    // Three sounds more than the log holds, so sound_0 to sound_2 are pushed out and sound_3
    // becomes the oldest.
    for (std::size_t i = 0; i < AudioEventLog::kLimit + extra; ++i) {
        audio.PlayOneShot("event:/SFX/sound_" + std::to_string(i));
    }
    const AudioEventLog& log = audio.EventLog();
    ASSERT_EQ(log.size(), AudioEventLog::kLimit);
    EXPECT_EQ(log.front().path, "event:/SFX/sound_3");
    EXPECT_EQ(log.back().path, "event:/SFX/sound_" + std::to_string(AudioEventLog::kLimit + 2));
    // Walking the log must start at its oldest record: the first five paths have to be sound_3 to
    // sound_7.
    std::size_t seen = 0;
    for (const AudioEventRecord& record : log) {
        EXPECT_EQ(record.path, "event:/SFX/sound_" + std::to_string(seen + extra));
        if (++seen == 5) break;
    }
    audio.ClearEventLog();
    EXPECT_TRUE(log.empty());
}

TEST(AudioTest, backend_defaults_to_null_and_a_null_backend_resets_it) {
    EXPECT_EQ(engine::Audio::Backend().Name(), "null");
    engine::Audio::Backend().PlayOneShot("event:/SFX/coin");
    // Passing null does not leave the slot empty, so Backend() can still be dereferenced
    // afterwards.
    engine::Audio::SetBackend(nullptr);
    EXPECT_EQ(engine::Audio::Backend().Name(), "null");
    // The coin played before the reset is gone, so the log does not carry over.
    EXPECT_TRUE(engine::Audio::Backend().EventLog().empty());
}

}  // namespace
