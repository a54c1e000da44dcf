#pragma once
// The song of a run or a preview (the run's clock) and the effects by event path. Song audio and
// note files come from the packed resources (songs marked IsLocal), then the cache under the
// data folder's "Music", then the file store; progress is announced on the bus:
//   LoadSongDownloadStart  an audio download starts
//   LoadSongMP3Success     the audio is ready
//   LoadSongSuccess        audio and notes of a run load are ready (SongDataString holds notes)
//   LoadSongFailed         a download failed, or a fetched file could not be used
//
//   SoundManager& sound = SoundManager::Instance();
//   sound.LoadSongCustom(song);              // any record with ID, SongNameDownload, IsLocal
//   sound.PlaySong(0.f);  sound.SetPauseSong(true);  sound.SetPauseSong(false);
//   float t = sound.GetCurrentSongTime();    // seconds
//   sound.PlaySound(GildrunSoundPath::Money, false);
//   sound.PlaySoundInstance(GildrunSoundPath::Coin, false);
//   sound.StopSound(GildrunSoundPath::Coin);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/audio/fmod_helper.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/song_downloader.h"
#include "game/audio/song_file_ref.h"
#include "game/base/singleton_mono.h"
#include "game/rules/hx_event_id.h"

namespace Harbix {

// The remote configuration values the sound layer reads; GameManager hands them over when a
// configuration is applied. Until then the newer gameplay (1) and no latency.
struct SoundRemoteSettings {
    int IDGamePlayVerion = 1;
    float MusicTimeLatency = 0.f;
};

// One stored effect instance: the backend keeps one instance per path.
class EventInstance {
  public:
    explicit EventInstance(std::string path) : m_path(std::move(path)) {}
    void Start() const;
    void Stop() const;
    bool IsPlaying() const;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

class SoundManager : public SingletonMono<SoundManager> {
  public:
    static constexpr std::string_view kTypeName = "SoundManager";

    using ProgressCallback = std::function<void(float)>;

    static constexpr std::string_view BUTTON_SOUND = "event:/Master/button_sound";
    static constexpr std::string_view SONG_EXTENSION = ".ogg";
    static constexpr std::string_view SONG_DATA_EXTENSION = ".json";
    static constexpr std::string_view MUSIC_PATH = "Music";
    static constexpr std::string_view OLD_MUSIC_PATH = "Music_old";
    static constexpr std::string_view SOUND_STATUS = "sound_status";
    // The cached song folder: the data folder joined with "Music"; set by Initialize.
    static inline std::string SONG_MP3_PATH;

    void Initialize();

    void LoadSongCustom(const SongFileRef& songData, ProgressCallback onDownloadProgress = {});
    void LoadSong(const SongFileRef& songData, ProgressCallback onDownloadProgress = {});
    void LoadSongMp3Custom(const SongFileRef& songData, ProgressCallback onDownloadProgress,
                           bool reset);
    void LoadSongMp3(const SongFileRef& songData, ProgressCallback onDownloadProgress, bool reset);
    void LoadSongDataCustom(const SongFileRef& songData);
    void LoadSongData(const SongFileRef& songData);
    void LoadSongListening(const SongFileRef& songData, ProgressCallback onDownloadProgress,
                           bool forcePlay);
    void PlaySongListen();
    // Stops the preview for good: PlaySongListen does nothing until another song or preview is
    // asked for, so a row that refreshes does not start it again.
    void StopSongListen();

    void PlaySong(float time);
    void ResumeSong(float time) { PlaySong(time); }
    void SetPauseSong(bool isPause);
    void StopSong();
    void ChangeSpeed(float pitch);
    float GetCurrentSongTime() const;
    bool IsPlayingSong(int songID) const;
    bool IsDownloadSong(int songID) const;
    // How far the running audio download of the song is (received / total, 0 to 1), whoever
    // asked for it: a run's load that finds a preview's download under way follows that one.
    // 0 when none runs.
    float DownloadProgress(int songID) const;
    // Both files of the song are packed (for a run) or cached: it plays without a download.
    // Looks at the disk; not for every frame.
    bool IsSongOnDevice(const SongFileRef& songData);
    // The same for the audio alone, which is all a preview needs.
    bool IsSongAudioOnDevice(const SongFileRef& songData);
    int CurrentSongLoaded() const { return m_currentSongLoaded; }

    bool IsSoundOn() const { return m_isSoundOn; }
    bool ChangeSoundSetting();
    void PlaySound(std::string_view path, bool forceSound);
    void PlaySoundInstance(std::string_view soundPath, bool forceSound);
    void StopSound(std::string_view path);
    void PlayButtonSound() { PlaySound(BUTTON_SOUND, false); }

    void UpdateMusicLatency();
    std::string_view GetChannelGroup() const { return m_fmodHelper.GetChannelGroup(); }

    // The file store; null puts back the one that always fails.
    void SetSongDownloader(std::shared_ptr<SongDownloader> downloader);
    void SetRemoteSettings(const SoundRemoteSettings& settings) {
        m_remote = settings;
        m_songFilesKnown.clear();  // the packed folder may have changed
    }

    bool m_isSoundOn = true;
    std::map<std::string, EventInstance, std::less<>> m_dicEventInstance;
    bool m_isInit = false;
    std::string SongDataString;
    bool m_isLoadSongDataSuccess = false;
    bool m_isLoadSongMp3Success = false;
    float CurrentDownloadProcess = 0.f;
    float SoundLength = 0.f;  // seconds
    int m_currentSongLoaded = -1;
    std::vector<int> m_listSongDownloading;
    // Progress of each running audio download, by song.
    std::map<int, float> m_songDownloadProgress;
    FMODHelper m_fmodHelper;
    float m_musicLatency = 0.f;

  protected:
    void Start() override { Initialize(); }

  private:
    void LoadAudio(const SongFileRef& songData, ProgressCallback onDownloadProgress, bool reset,
                   bool custom);
    void LoadNotes(const SongFileRef& songData, bool custom);
    void CheckLoadSong();
    // The packed folder for a load: "Music_old" for a custom (run) load under the old gameplay.
    std::string_view PackedFolder(bool custom) const;
    // Cached file for `name` + `extension` under SONG_MP3_PATH; none (logged) when the name
    // could leave the folder.
    std::optional<std::string> CachedFile(const SongFileRef& songData,
                                          std::string_view extension) const;
    bool IsDownloading(int songID) const;
    bool HasSongFiles(const SongFileRef& songData, bool audioOnly);
    bool LookForSongFiles(const SongFileRef& songData, bool audioOnly) const;
    void ForgetDownload(int songID);
    void Post(HxEventID eventID);
    // Tells the audio observer (a scenario report) what the song channel did.
    void ReportMusic(std::string_view action) const;

    std::shared_ptr<SongDownloader> m_downloader;
    // The file name of the song last loaded, for the audio observer.
    std::string m_currentSongName;
    SoundRemoteSettings m_remote;
    bool m_isListenStopped = false;
    // Whether a song's files are on the device, by (file stem, packed, audio only), as last
    // looked up.
    std::map<std::tuple<std::string, bool, bool>, bool> m_songFilesKnown;
};

}  // namespace Harbix
