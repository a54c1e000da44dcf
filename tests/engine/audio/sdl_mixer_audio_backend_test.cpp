/*
 * Exercises the SDL_mixer backend on SDL's dummy driver, so no sound hardware is needed but a real
 * device thread still pulls audio. That thread moves the song position in real time, which is why
 * the tests poll with WaitFor or compare against bounds instead of counting frames. Songs are
 * tones encoded in memory, while effects go through a sound bank that points into a temporary
 * folder. Exact positions are expected only while playback is paused, stopped or finished.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "tests/engine/audio/test_tone_ogg.h"
#include "tests/engine/io/io_test_support.h"

namespace {

using namespace std::chrono_literals;

// Waits (up to a generous limit) for the device thread to make `done` true.
bool WaitFor(const std::function<bool()>& done) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // limit.
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The folder is declared before the backend, so the backend is destroyed first and the sound files
// outlive it.
class SdlMixerAudioBackendTest : public ::testing::Test {
  protected:
    // The driver has to be chosen before Init, since SDL reads the variable when it opens audio.
    // Where no device opens, the skip here also keeps the test body from running.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto tone = engine::testing::MakeToneOgg(2.0);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the bank and the backend can use it.
        std::ofstream(dir / "tone.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(tone.data()),
                   static_cast<std::streamsize>(tone.size()));
        // The second entry names a file that is never written, which sets up the case of a mapped
        // sound with no data.
        audio = std::make_unique<engine::SdlMixerAudioBackend>(engine::SoundBank::Parse(
            R"({"event:/SFX/coin": "tone.ogg", "event:/SFX/gone": "missing.ogg"})", dir.path()));
        if (!audio->Init()) GTEST_SKIP() << "no SDL_mixer device with the dummy driver";
    }
    engine::testing::TempDir dir;
    std::unique_ptr<engine::SdlMixerAudioBackend> audio;
};

TEST_F(SdlMixerAudioBackendTest, song_position_counts_frames_handed_to_the_device) {
    ASSERT_TRUE(audio->LoadSong(engine::testing::MakeToneOgg(3.0), false));
    EXPECT_NEAR(static_cast<double>(audio->LengthMs()), 3000.0, 30.0);
    EXPECT_DOUBLE_EQ(audio->PositionMs(), 0.0);

    audio->Play();
    EXPECT_TRUE(audio->IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return audio->PositionMs() > 150.0; }));

    audio->Pause();
    const double held = audio->PositionMs();
    // The device thread keeps running during this sleep, so a pause that did not hold the position
    // would show.
    std::this_thread::sleep_for(100ms);
    EXPECT_DOUBLE_EQ(audio->PositionMs(), held);
    EXPECT_FALSE(audio->IsPlaying());

    audio->Seek(2000);
    // An exact value can be expected because the song is paused; while playing, the device could
    // move it before the read.
    EXPECT_DOUBLE_EQ(audio->PositionMs(), 2000.0);
    audio->Resume();
    ASSERT_TRUE(WaitFor([&] { return audio->PositionMs() > 2050.0; }));

    audio->Stop();
    EXPECT_DOUBLE_EQ(audio->PositionMs(), 0.0);
    EXPECT_FALSE(audio->IsPlaying());
}

// Sampled as fast as the main thread can: never back between seeks, never past what the device
// has been handed nor more than a chunk behind it, and moving between the hook's calls.
TEST_F(SdlMixerAudioBackendTest,
       song_position_is_smooth_monotonic_and_within_a_chunk_of_the_device) {
    ASSERT_TRUE(audio->LoadSong(engine::testing::MakeToneOgg(3.0), false));
    audio->Play();
    // The lambda returns nothing because ASSERT macros need a void function. A failed one leaves
    // only the lambda, not the whole test.
    const auto sample = [&](double from, std::chrono::milliseconds span) {
        double last = from;
        std::set<double> positions;
        std::set<double> handedValues;
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            // The device thread may take a chunk between any two of these reads. Reading the
            // handed amount on both sides of the position gives bounds that hold either way: the
            // later value limits it from above, the earlier one less a chunk from below.
            const double handedBefore = audio->HandedMs();
            const double chunk = audio->LastChunkMs();
            const double position = audio->PositionMs();
            const double handedAfter = audio->HandedMs();
            ASSERT_GE(position, last) << "the position went back";
            ASSERT_LE(position, handedAfter + 1e-9) << "ahead of the device";
            ASSERT_GE(position, handedBefore - chunk - 1e-9) << "more than a chunk behind";
            last = position;
            positions.insert(position);
            handedValues.insert(handedAfter);
            std::this_thread::sleep_for(200us);
        }
        // Half the real span is asked for, so 400 ms must move the song by more than 200 ms. This
        // leaves room for a busy machine.
        EXPECT_GT(last, from + 0.5 * static_cast<double>(span.count()));
        // A position that only followed the hook would have about as many distinct values as the
        // handed amount. Three times as many shows that it moves in between.
        EXPECT_GT(positions.size(), 3 * handedValues.size()) << "moves only with the hook";
    };
    sample(0.0, 400ms);

    audio->Seek(1000.0);
    EXPECT_GE(audio->PositionMs(), 1000.0);
    // Playback goes on during the seek, so up to one chunk may have been handed over before this
    // read.
    EXPECT_LE(audio->PositionMs(), 1000.0 + audio->LastChunkMs());
    sample(1000.0, 300ms);
}

TEST_F(SdlMixerAudioBackendTest, song_that_does_not_loop_ends_at_its_length) {
    ASSERT_TRUE(audio->LoadSong(engine::testing::MakeToneOgg(0.3), false));
    audio->Play();
    ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(); }));
    // The end position is exactly the length, not the last whole chunk before or after it.
    EXPECT_DOUBLE_EQ(audio->PositionMs(), static_cast<double>(audio->LengthMs()));
}

TEST_F(SdlMixerAudioBackendTest, bytes_that_are_not_audio_are_refused) {
    EXPECT_FALSE(audio->LoadSong({'n', 'o', 'p', 'e'}, true));
    EXPECT_FALSE(audio->HasSong());
    audio->Play();  // nothing loaded: no effect, no crash
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(SdlMixerAudioBackendTest, effect_instance_plays_restarts_and_stops) {
    audio->StartInstance("event:/SFX/coin");
    EXPECT_TRUE(audio->IsInstancePlaying("event:/SFX/coin"));
    audio->StartInstance("event:/SFX/coin");
    EXPECT_TRUE(audio->IsInstancePlaying("event:/SFX/coin"));
    audio->StopInstance("event:/SFX/coin");
    EXPECT_FALSE(audio->IsInstancePlaying("event:/SFX/coin"));
    audio->PlayOneShot("event:/SFX/coin");
    // Two starts, one stop and one one-shot: restarting a playing instance logs a start but no
    // extra stop.
    EXPECT_EQ(audio->EventLog().size(), 4u);
}

TEST_F(SdlMixerAudioBackendTest, effect_without_a_sound_file_warns_once_and_stays_silent) {
    // The capture has to exist before the first sound is asked for, as that is when the warning
    // appears.
    engine::testing::LogCapture log;
    // One path is mapped to a missing file, the other is not in the bank at all. Both must behave
    // alike.
    for (const char* path : {"event:/SFX/gone", "event:/SFX/unmapped"}) {
        audio->PlayOneShot(path);
        audio->StartInstance(path);
        EXPECT_FALSE(audio->IsInstancePlaying(path));
        audio->StopInstance(path);
    }
    // Each path is tried twice, as one-shot and as instance, yet warns only the first time.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // Six calls leave four records, two for each path: sounds that cannot be heard are still
    // logged.
    EXPECT_EQ(audio->EventLog().size(), 4u);
}

}  // namespace
