/*
 * Gives the run one place to reach its song. Calls go through Current, which answers with the
 * installed RunSong or, when none is installed, with an adapter that forwards to the sound
 * manager. Install swaps the shared slot that Current reads, and LengthForRun asks Current first
 * and falls back to the notes.
 */
#include "game/run/run_song.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "game/audio/sound_manager.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

// Keeps no pointer to the manager and asks for the instance on each call, so a single static
// adapter can serve for the whole process.
class SoundManagerSong final : public RunSong {
  public:
    void PlaySong(float time) override { SoundManager::Instance().PlaySong(time); }
    void SetPauseSong(bool isPause) override { SoundManager::Instance().SetPauseSong(isPause); }
    void StopSong() override { SoundManager::Instance().StopSong(); }
    float GetCurrentSongTime() const override {
        return SoundManager::Instance().GetCurrentSongTime();
    }
    float SoundLength() const override { return SoundManager::Instance().SoundLength; }
    bool IsPlayingSong(int songID) const override {
        return SoundManager::Instance().IsPlayingSong(songID);
    }
    void PlaySoundInstance(std::string_view path) override {
        SoundManager::Instance().PlaySoundInstance(path, false);
    }
    void StopSound(std::string_view path) override { SoundManager::Instance().StopSound(path); }
    void PlayButtonSound() override { SoundManager::Instance().PlayButtonSound(); }
};

// The first call also registers a reset that empties this slot, after which Current answers with
// the sound manager again.
std::shared_ptr<RunSong>& Installed() {
    static std::shared_ptr<RunSong> installed;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { Installed().reset(); });
        return true;
    }();
    (void)registered;
    return installed;
}

}  // namespace

RunSong& RunSong::Current() {
    static SoundManagerSong soundManager;
    // The returned reference does not own the song: a later Install can destroy it, so do not hold
    // it across one.
    if (const auto& installed = Installed()) return *installed;
    return soundManager;
}

void RunSong::Install(std::shared_ptr<RunSong> song) {
    Installed() = std::move(song);
}

float RunSong::LengthForRun(const std::vector<NoteDataModel>& notes) {
    const float length = Current().SoundLength();
    if (std::isfinite(length) && length > 0.0f) {
        return std::min(length, GildrunConfig::MaxSongLength);
    }
    float last = 0.0f;
    // Takes the larger of both times, so a note with start 43 and end 0 still counts as 43. An
    // empty list gives 0.
    for (const NoteDataModel& note : notes) last = std::max({last, note.StartTime, note.EndTime});
    last = std::min(last, GildrunConfig::MaxSongLength);
    engine::Log::Warning("RunSong: no song length known; the run lasts to the last note (" +
                         std::to_string(last) + " s)");
    return last;
}

}  // namespace Harbix::Gildrun
