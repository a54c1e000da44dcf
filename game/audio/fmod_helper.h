#pragma once
// The song channel as the sound manager drives it, over the process's audio backend
// (engine::Audio). Positions are milliseconds.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Harbix {

class FMODHelper {
  public:
    static constexpr std::string_view kChannelGroupName = "UploaderPlayback";

    void Initialize();

    // Replace the song with a file's bytes or with bytes in memory. False (logged) when the file
    // cannot be read or the backend cannot decode the bytes; the previous song is gone either way.
    bool LoadSound(const std::filesystem::path& clipPath, bool paused, bool isLoop);
    bool LoadSound(std::vector<std::uint8_t> bytes, bool paused, bool isLoop);
    bool CreateSoundFromAudioClip(const std::filesystem::path& clipPath, bool paused, bool isLoop);
    bool CreateSoundFromBytes(std::vector<std::uint8_t> bytes, bool paused, bool isLoop);

    // Both set the position (ms, may be negative: plays from 0) and unpause.
    void PlaySound(double sampleMs);
    void Resume(double sampleMs);
    // Pauses and reports true when fewer than 200 ms remain.
    bool IsEndSong();
    double CurrentSongPosition() const;
    void SetPaused(bool paused);
    void Stop();
    void Release();
    void ChangeSpeed(float factor);
    std::string_view GetChannelGroup() const { return m_channelGroup; }

    std::uint32_t SoundLength = 0;
    bool IsPlaying = false;

  private:
    std::string m_channelGroup;
};

}  // namespace Harbix
