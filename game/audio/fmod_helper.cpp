/*
 * Drives the one song slot of the audio backend and mirrors its state in SoundLength and
 * IsPlaying. Both loading routes end in CreateSoundFromBytes, which empties the slot, hands over
 * the bytes and only then sets the two fields. Playback calls go straight to the backend, and
 * those that start, pause or stop the song also update IsPlaying.
 */
#include "game/audio/fmod_helper.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace Harbix {
namespace {

engine::AudioBackend& Channel() {
    return engine::Audio::Backend();
}

}  // namespace

void FMODHelper::Initialize() {
    m_channelGroup = std::string(kChannelGroupName);
}

bool FMODHelper::LoadSound(const std::filesystem::path& clipPath, bool paused, bool isLoop) {
    return CreateSoundFromAudioClip(clipPath, paused, isLoop);
}

bool FMODHelper::LoadSound(std::vector<std::uint8_t> bytes, bool paused, bool isLoop) {
    return CreateSoundFromBytes(std::move(bytes), paused, isLoop);
}

bool FMODHelper::CreateSoundFromAudioClip(const std::filesystem::path& clipPath, bool paused,
                                          bool isLoop) {
    std::ifstream in(clipPath, std::ios::binary);
    if (!in) {
        engine::Log::Warning("FMODHelper: cannot read song file " + clipPath.string());
        // Releasing here keeps the file route in step with the byte route: on failure the old song
        // is gone and SoundLength is 0.
        Release();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return CreateSoundFromBytes(std::move(bytes), paused, isLoop);
}

bool FMODHelper::CreateSoundFromBytes(std::vector<std::uint8_t> bytes, bool paused, bool isLoop) {
    Release();
    if (!Channel().LoadSong(std::move(bytes), isLoop)) {
        engine::Log::Warning("FMODHelper: the song could not be decoded");
        return false;
    }
    if (!paused) Channel().Play();
    SoundLength = Channel().LengthMs();
    IsPlaying = !paused;
    return true;
}

void FMODHelper::PlaySound(double sampleMs) {
    Channel().Seek(sampleMs);
    Channel().Play();
    IsPlaying = true;
}

void FMODHelper::Resume(double sampleMs) {
    PlaySound(sampleMs);
}

bool FMODHelper::IsEndSong() {
    // With a length of 180000 ms, position 179850 leaves 150 ms and counts as the end, while
    // 179800 leaves exactly 200 and does not. The subtraction is done in double, so a position
    // past the length gives a negative remainder instead of wrapping.
    if (static_cast<double>(SoundLength) - CurrentSongPosition() >= 200.0) return false;
    SetPaused(true);
    return true;
}

double FMODHelper::CurrentSongPosition() const {
    return Channel().PositionMs();
}

void FMODHelper::SetPaused(bool paused) {
    if (paused) {
        Channel().Pause();
    } else {
        Channel().Resume();
    }
    IsPlaying = !paused;
}

void FMODHelper::Stop() {
    Channel().Stop();
    IsPlaying = false;
}

void FMODHelper::Release() {
    Channel().ReleaseSong();
    SoundLength = 0;
    IsPlaying = false;
}

void FMODHelper::ChangeSpeed(float factor) {
    Channel().SetPitch(factor);
}

}  // namespace Harbix
