#pragma once
// The song as the run drives it: the road's clock comes from it, the pause and the rewind go to
// it. Normally the sound manager; tests install their own. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "game/rules/note_data_model.h"

namespace Harbix::Gildrun {

class RunSong {
  public:
    virtual ~RunSong() = default;

    virtual void PlaySong(float time) = 0;
    virtual void SetPauseSong(bool isPause) = 0;
    virtual void StopSong() = 0;
    virtual float GetCurrentSongTime() const = 0;
    // Seconds; 0 when no song is loaded.
    virtual float SoundLength() const = 0;
    virtual bool IsPlayingSong(int songID) const = 0;
    virtual void PlaySoundInstance(std::string_view path) = 0;
    virtual void StopSound(std::string_view path) = 0;
    virtual void PlayButtonSound() = 0;

    // The installed song, else the sound manager.
    static RunSong& Current();
    // Null puts the sound manager back.
    static void Install(std::shared_ptr<RunSong> song);

    // SoundLength, or when no audio length is known (nothing loaded, an undecodable file) the
    // time of the last note, so that the run still ends; never more than
    // GildrunConfig::MaxSongLength.
    static float LengthForRun(const std::vector<NoteDataModel>& notes);
};

}  // namespace Harbix::Gildrun
