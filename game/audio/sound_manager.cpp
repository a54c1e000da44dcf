/*
 * Loads a song's audio and note text from the packed resources, the cache folder or the
 * downloader, drives the song channel and plays effects by path. LoadAudio and LoadNotes run
 * separately and raise a flag each; CheckLoadSong announces a finished load once both are up. When
 * a cache file is absent the load returns early, and the download's success callback starts it
 * again. Outcomes go out through Post, which also drops remembered disk lookups. The cache folder
 * path is empty until Initialize has run, so the load and lookup entry points run it first.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/audio_cues.h"
#include "engine/core/log.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/io/save_file.h"
#include "game/base/event_dispatcher.h"

namespace Harbix {
namespace {

// The extension is added verbatim and must bring its own dot: "Music", "abc" and ".ogg" give
// "Music/abc.ogg". An empty one names the packed note text, which has no suffix.
std::string Join(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string path(folder);
    path += '/';
    path += name;
    path += extension;
    return path;
}

// The error_code overload keeps a failed lookup from throwing; it then counts as no file, as does
// a directory of that name.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Binary mode keeps the bytes as stored. None means the file could not be opened, while an empty
// file gives an empty string, so a caller has to test for both.
std::optional<std::string> ReadPlainText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A cached song file that cannot be used would fail every load until the app's data is cleared:
// without it, the next load downloads the file again.
void RemoveUnusableCache(const std::string& path, std::string_view why) {
    // A file that is already gone sets no error and ends in the same log line as a deleted one.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        engine::Log::Error("SoundManager: cannot remove unusable cached file " + path + ": " +
                           ec.message());
        return;
    }
    engine::Log::Warning("SoundManager: removed cached file " + path + " (" + std::string(why) +
                         "); the next load downloads it again");
}

}  // namespace

// The object holds only the path and no playing state; the path is the key by which the backend
// finds the instance.
void EventInstance::Start() const {
    engine::Audio::Backend().StartInstance(m_path);
}

void EventInstance::Stop() const {
    engine::Audio::Backend().StopInstance(m_path);
}

bool EventInstance::IsPlaying() const {
    return engine::Audio::Backend().IsInstancePlaying(m_path);
}

void SoundManager::Initialize() {
    // Several entry points call this on every use, so repeat calls must leave at once and not read
    // the stored settings again.
    if (m_isInit) return;
    m_isInit = true;
    m_fmodHelper.Initialize();
    SONG_MP3_PATH = (engine::AppPaths::DataDir() / MUSIC_PATH).string();
    // With nothing stored the sound is on; a stored value other than 1 turns it off.
    m_isSoundOn = engine::PlayerPrefs::GetInt(SOUND_STATUS, 1) == 1;
    // A downloader installed before the first call is kept. The load paths call through
    // m_downloader without a null check, so it must be set from here on.
    if (!m_downloader) m_downloader = std::make_shared<UnavailableSongDownloader>();
}

void SoundManager::SetSongDownloader(std::shared_ptr<SongDownloader> downloader) {
    m_downloader =
        downloader ? std::move(downloader) : std::make_shared<UnavailableSongDownloader>();
}

void SoundManager::Post(HxEventID eventID) {
    // Every change to the song files (a download kept, an unusable copy removed) ends in one
    // of these; what was known of the files may no longer hold.
    if (eventID == HxEventID::LoadSongMP3Success || eventID == HxEventID::LoadSongSuccess ||
        eventID == HxEventID::LoadSongFailed) {
        m_songFilesKnown.clear();
    }
    // The lookups are cleared before this call, so a listener that asks about a song's files while
    // handling the event gets a fresh answer.
    EventDispatcher::Instance().PostEvent(eventID);
}

std::string_view SoundManager::PackedFolder(bool custom) const {
    // Custom with version 0 gives "Music_old"; custom with version 1, or a non-custom load under
    // either version, gives "Music".
    return custom && m_remote.IDGamePlayVerion == 0 ? OLD_MUSIC_PATH : MUSIC_PATH;
}

std::optional<std::string> SoundManager::CachedFile(const SongFileRef& songData,
                                                    std::string_view extension) const {
    // SONG_MP3_PATH must be set by now, since the name is resolved against it.
    auto path = engine::AppPaths::ChildPath(
        SONG_MP3_PATH, std::string(songData.SongNameDownload) + std::string(extension));
    if (!path) {
        engine::Log::Warning("SoundManager: song " + std::to_string(songData.ID) +
                             " has an unusable file name \"" + songData.SongNameDownload + "\"");
        return std::nullopt;
    }
    return path->string();
}

// Covers audio downloads only; note downloads are not recorded in this list.
bool SoundManager::IsDownloading(int songID) const {
    return std::find(m_listSongDownloading.begin(), m_listSongDownloading.end(), songID) !=
           m_listSongDownloading.end();
}

// List entry and progress go together, so that DownloadProgress returns to 0 as soon as the song
// no longer counts as downloading.
void SoundManager::ForgetDownload(int songID) {
    std::erase(m_listSongDownloading, songID);
    m_songDownloadProgress.erase(songID);
}

float SoundManager::DownloadProgress(int songID) const {
    auto it = m_songDownloadProgress.find(songID);
    return it == m_songDownloadProgress.end() ? 0.f : it->second;
}

// Both flags are lowered first, so a half left over from an earlier song cannot complete this
// load. The two halves may finish in either order: notes can be ready while the audio still
// downloads.
void SoundManager::LoadSongCustom(const SongFileRef& songData,
                                  ProgressCallback onDownloadProgress) {
    Initialize();
    m_isListenStopped = false;
    m_isLoadSongDataSuccess = false;
    m_isLoadSongMp3Success = false;
    LoadAudio(songData, std::move(onDownloadProgress), true, true);
    LoadNotes(songData, true);
}

void SoundManager::LoadSong(const SongFileRef& songData, ProgressCallback onDownloadProgress) {
    Initialize();
    m_isListenStopped = false;
    m_isLoadSongDataSuccess = false;
    m_isLoadSongMp3Success = false;
    LoadAudio(songData, std::move(onDownloadProgress), true, false);
    LoadNotes(songData, false);
}

void SoundManager::LoadSongMp3Custom(const SongFileRef& songData,
                                     ProgressCallback onDownloadProgress, bool reset) {
    LoadAudio(songData, std::move(onDownloadProgress), reset, true);
}

// Leaves the flags alone. LoadAudio's download callback comes back through here, and a note flag
// raised in the meantime must survive for CheckLoadSong to complete the run load.
void SoundManager::LoadSongMp3(const SongFileRef& songData, ProgressCallback onDownloadProgress,
                               bool reset) {
    LoadAudio(songData, std::move(onDownloadProgress), reset, false);
}

void SoundManager::LoadSongDataCustom(const SongFileRef& songData) {
    LoadNotes(songData, true);
}

// The note download's success callback also enters here, once the file is on disk.
void SoundManager::LoadSongData(const SongFileRef& songData) {
    LoadNotes(songData, false);
}

void SoundManager::LoadAudio(const SongFileRef& songData, ProgressCallback onDownloadProgress,
                             bool reset, bool custom) {
    Initialize();
    // The channel already holds this song, so nothing is read or decoded again. Without reset, a
    // song that is playing carries on.
    if (m_currentSongLoaded == songData.ID) {
        m_isLoadSongMp3Success = true;
        if (reset) StopSong();
        Post(HxEventID::LoadSongMP3Success);
        CheckLoadSong();
        return;
    }
    // From here until a decode succeeds no song counts as loaded. After a failure or during a
    // download the id stays -1, so asking for the former song loads it in full.
    m_currentSongLoaded = -1;

    // A name that could leave the song folder is refused before any source is tried.
    const auto cached = CachedFile(songData, SONG_EXTENSION);
    if (!cached) {
        Post(HxEventID::LoadSongFailed);
        return;
    }

    bool loaded = false;
    bool fromCache = false;
    std::optional<std::vector<std::uint8_t>> packed;
    // Only records marked local try the packed resources. One whose packed audio is absent falls
    // through to the cache and then the downloader.
    if (songData.IsLocal) {
        packed = engine::Resources::LoadBytes(
            Join(PackedFolder(custom), songData.SongNameDownload, SONG_EXTENSION));
    }
    if (packed) {
        // Loaded paused and looping; it is heard only once PlaySong sets a position and unpauses.
        loaded = m_fmodHelper.LoadSound(std::move(*packed), true, true);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(SONG_MP3_PATH, ec);
        if (ec) engine::Log::Warning("SoundManager: cannot create " + SONG_MP3_PATH);
        if (!FileExists(*cached)) {
            // A second request for a song under way starts nothing and posts nothing. The running
            // download's outcome event answers both, and DownloadProgress gives its progress.
            if (IsDownloading(songData.ID)) return;
            // Recorded before the event and the request: a listener can already see the download,
            // and a downloader that fails at once, as the unavailable one does, finds an entry to
            // forget.
            m_listSongDownloading.push_back(songData.ID);
            m_songDownloadProgress[songData.ID] = 0.f;
            Post(HxEventID::LoadSongDownloadStart);
            // The callbacks can run after this call has ended, so they hold a handle instead of a
            // bare pointer and do nothing with the manager once Get returns null.
            engine::Handle<SoundManager> self(this);
            // The fallback also guarantees that the wrapper below has something callable to report
            // to.
            if (!onDownloadProgress) {
                CurrentDownloadProcess = 0.f;
                onDownloadProgress = [self](float progress) {
                    if (SoundManager* s = self.Get()) s->CurrentDownloadProcess = progress;
                };
            }
            // Kept by song as well, for whoever waits for this song next.
            onDownloadProgress = [self, id = songData.ID,
                                  report = std::move(onDownloadProgress)](float progress) {
                if (SoundManager* s = self.Get()) {
                    // Uses find and not operator[], so a late report cannot bring back an entry
                    // that ForgetDownload erased.
                    auto it = s->m_songDownloadProgress.find(id);
                    if (it != s->m_songDownloadProgress.end()) it->second = progress;
                }
                report(progress);
            };
            // Copied because songData is a reference that may no longer be valid when the
            // callbacks run.
            const SongFileRef song = songData;
            const std::string file = *cached;
            m_downloader->DownloadFile(
                Join(MUSIC_PATH, songData.SongNameDownload, SONG_EXTENSION), false,
                [self, song, file] {
                    SoundManager* s = self.Get();
                    if (!s) return;
                    s->ForgetDownload(song.ID);
                    // Loading again with the file still missing would only download again.
                    if (!FileExists(file)) {
                        engine::Log::Warning("SoundManager: downloaded song is missing: " + file);
                        s->Post(HxEventID::LoadSongFailed);
                        return;
                    }
                    // The file now exists, so this takes the cache branch. No progress callback is
                    // needed and no reset is asked for.
                    s->LoadSongMp3(song, {}, false);
                },
                [self, id = songData.ID] {
                    SoundManager* s = self.Get();
                    if (!s) return;
                    // Forgotten before the event, so a listener that asks for the song again while
                    // handling it starts a new download instead of stopping at the IsDownloading
                    // check.
                    s->ForgetDownload(id);
                    s->Post(HxEventID::LoadSongFailed);
                },
                std::move(onDownloadProgress), true);
            return;
        }
        loaded = m_fmodHelper.LoadSound(std::filesystem::path(*cached), true, true);
        fromCache = true;
    }

    if (!loaded) {
        engine::Log::Warning("SoundManager: the audio of song " + std::to_string(songData.ID) +
                             " could not be loaded");
        // Packed bytes have no cache file to remove. The removal comes before the event, so a
        // retry made by a listener finds no file and downloads again.
        if (fromCache) RemoveUnusableCache(*cached, "audio does not decode");
        Post(HxEventID::LoadSongFailed);
        return;
    }
    m_isLoadSongMp3Success = true;
    m_currentSongLoaded = songData.ID;
    m_currentSongName = songData.SongNameDownload;
    Post(HxEventID::LoadSongMP3Success);
    CheckLoadSong();
}

// Tries the packed text, then the cache, then a download, and leaves the result in SongDataString.
// Progress is not reported for notes.
void SoundManager::LoadNotes(const SongFileRef& songData, bool custom) {
    Initialize();
    const auto cached = CachedFile(songData, SONG_DATA_EXTENSION);
    if (!cached) {
        Post(HxEventID::LoadSongFailed);
        return;
    }

    std::optional<std::string> text;
    bool fromCache = false;
    if (songData.IsLocal) {
        // Packed note text is asked for without an extension, while cached and downloaded copies
        // carry ".json".
        text =
            engine::Resources::LoadText(Join(PackedFolder(custom), songData.SongNameDownload, ""));
    }
    // One name, such as "Music/abc.json", serves the download request, the save entry and the
    // usability check.
    const std::string relative = Join(MUSIC_PATH, songData.SongNameDownload, SONG_DATA_EXTENSION);
    if (!text) {
        if (!FileExists(*cached)) {
            engine::Handle<SoundManager> self(this);
            const SongFileRef song = songData;
            const std::string file = *cached;
            m_downloader->DownloadFile(
                relative, false,
                [self, song, file] {
                    SoundManager* s = self.Get();
                    if (!s) return;
                    if (!FileExists(file)) {
                        engine::Log::Warning("SoundManager: downloaded notes are missing: " + file);
                        s->Post(HxEventID::LoadSongFailed);
                        return;
                    }
                    s->LoadSongData(song);
                },
                [self] {
                    if (SoundManager* s = self.Get()) s->Post(HxEventID::LoadSongFailed);
                },
                {}, false);
            return;
        }
        // Downloaded note files are plain JSON; a cached copy may also be a save file.
        text = ReadPlainText(*cached);
        // Text that does not begin with a brace is tried as a save entry; even a leading space
        // takes this path. If the entry does not load, the text stays as read and is judged below.
        if (!text || text->empty() || text->front() != '{') {
            const engine::LoadResult entry = engine::SaveFile::LoadEntry(
                engine::SaveFile::kDefaultKey, relative, engine::SaveSettings::Default());
            if (entry.status == engine::LoadResult::Ok) text = entry.value;
        }
        fromCache = true;
    }

    // An empty note file would start a run with no road.
    std::string reason = "empty or unreadable";
    // Packed text that is present but empty fails here; the cache and downloader are tried only
    // when no packed text came back.
    bool usable = text && !text->empty();
    if (usable && fromCache) {
        // The span views the string's own storage, so text must not change before the check
        // returns. Packed text skips this check.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
        usable = m_downloader->IsUsableFile(
            relative, std::span<const std::uint8_t>(bytes, text->size()), reason);
    }
    if (!usable) {
        engine::Log::Warning("SoundManager: the note file of song " + std::to_string(songData.ID) +
                             " is unusable: " + reason);
        if (fromCache) RemoveUnusableCache(*cached, reason);
        Post(HxEventID::LoadSongFailed);
        return;
    }
    // Replaced only after every check has passed, so a failed load leaves the previous notes in
    // place.
    SongDataString = std::move(*text);
    m_isLoadSongDataSuccess = true;
    CheckLoadSong();
}

// Called after each half succeeds; whichever comes second gets past the first line and posts.
void SoundManager::CheckLoadSong() {
    if (!m_isLoadSongDataSuccess || !m_isLoadSongMp3Success) return;
    // Lowered so that the next load needs both halves again. IsPlayingSong therefore answers false
    // after a run load, and PlaySongListen does nothing, until an audio load raises its flag
    // again.
    m_isLoadSongDataSuccess = false;
    m_isLoadSongMp3Success = false;
    // Milliseconds to seconds: 183500 becomes 183.5.
    SoundLength = static_cast<float>(m_fmodHelper.SoundLength) / 1000.f;
    Post(HxEventID::LoadSongSuccess);
}

// Acts as a toggle for a preview that is playing: it stops, or starts over from the beginning with
// forcePlay. Any other song is only loaded here, and PlaySongListen starts it.
void SoundManager::LoadSongListening(const SongFileRef& songData,
                                     ProgressCallback onDownloadProgress, bool forcePlay) {
    Initialize();
    if (IsPlayingSong(songData.ID)) {
        if (forcePlay) {
            m_isListenStopped = false;
            PlaySong(0.f);
        } else {
            StopSongListen();
        }
        // Posted even after a stop. A listener that answers with PlaySongListen is held back by
        // m_isListenStopped.
        Post(HxEventID::LoadSongMP3Success);
        return;
    }
    m_isListenStopped = false;
    LoadSongMp3(songData, std::move(onDownloadProgress), false);
}

void SoundManager::PlaySongListen() {
    if (m_isListenStopped) return;
    // A preview that already plays is left alone, so repeated calls do not restart it.
    if (!m_fmodHelper.IsPlaying && m_isLoadSongMp3Success) PlaySong(0.f);
}

void SoundManager::StopSongListen() {
    StopSong();
    m_isListenStopped = true;
}

void SoundManager::PlaySong(float time) {
    // Latency and time are both in seconds: 0.25 and 1.5 give 1750 ms. A latency of -0.25 at time
    // 0 gives -250, which the helper plays from 0.
    m_fmodHelper.PlaySound((static_cast<double>(m_musicLatency) + time) * 1000.0);
    ReportMusic("play");
}

void SoundManager::SetPauseSong(bool isPause) {
    m_fmodHelper.SetPaused(isPause);
    ReportMusic(isPause ? "pause" : "resume");
}

void SoundManager::StopSong() {
    // May be the first call made on the manager. The loaded song id is kept, so a later request
    // for the same song takes the short path in LoadAudio.
    Initialize();
    m_fmodHelper.Stop();
    ReportMusic("stop");
}

void SoundManager::ReportMusic(std::string_view action) const {
    // The name changes only on a successful load, so a stop during another song's download is
    // reported under the earlier name.
    engine::AudioCues::Report({engine::AudioCue::Kind::Music, m_currentSongName, action, 0});
}

void SoundManager::ChangeSpeed(float pitch) {
    m_fmodHelper.ChangeSpeed(pitch);
}

float SoundManager::GetCurrentSongTime() const {
    // The latency that PlaySong added to the position is not taken off here.
    return static_cast<float>(m_fmodHelper.CurrentSongPosition() / 1000.0);
}

bool SoundManager::IsPlayingSong(int songID) const {
    return m_currentSongLoaded == songID && m_isLoadSongMp3Success && m_fmodHelper.IsPlaying;
}

bool SoundManager::IsDownloadSong(int songID) const {
    return IsDownloading(songID);
}

bool SoundManager::IsSongOnDevice(const SongFileRef& songData) {
    return HasSongFiles(songData, false);
}

bool SoundManager::IsSongAudioOnDevice(const SongFileRef& songData) {
    return HasSongFiles(songData, true);
}

bool SoundManager::HasSongFiles(const SongFileRef& songData, bool audioOnly) {
    Initialize();
    // The list asks for every row it binds: the disk is looked at once per song.
    auto key = std::make_tuple(songData.SongNameDownload, songData.IsLocal, audioOnly);
    if (auto known = m_songFilesKnown.find(key); known != m_songFilesKnown.end()) {
        return known->second;
    }
    const bool found = LookForSongFiles(songData, audioOnly);
    // Misses are kept as well as hits, until Post or SetRemoteSettings clears the map. The key
    // includes the packed mark and the audio-only choice because each can change the answer.
    m_songFilesKnown.emplace(std::move(key), found);
    return found;
}

bool SoundManager::LookForSongFiles(const SongFileRef& songData, bool audioOnly) const {
    // Previews read the packed "Music"; runs read the folder of their gameplay.
    const std::string_view folder = PackedFolder(!audioOnly);
    // For a run both files must come from the same place: packed audio without packed notes falls
    // through to the cache, which must then hold both.
    if (songData.IsLocal &&
        engine::Resources::Exists(Join(folder, songData.SongNameDownload, SONG_EXTENSION)) &&
        (audioOnly || engine::Resources::Exists(Join(folder, songData.SongNameDownload, "")))) {
        return true;
    }
    const auto audio = CachedFile(songData, SONG_EXTENSION);
    if (!audio || !FileExists(*audio)) return false;
    if (audioOnly) return true;
    const auto notes = CachedFile(songData, SONG_DATA_EXTENSION);
    return notes && FileExists(*notes);
}

bool SoundManager::ChangeSoundSetting() {
    // Only the effect methods here consult this switch; the song channel and effects already
    // playing are left as they are.
    m_isSoundOn = !m_isSoundOn;
    engine::PlayerPrefs::SetInt(SOUND_STATUS, m_isSoundOn ? 1 : 0);
    return m_isSoundOn;
}

void SoundManager::PlaySound(std::string_view path, bool forceSound) {
    // A one-shot is not stored, so StopSound has no entry by which to stop it.
    if (m_isSoundOn || forceSound) engine::Audio::Backend().PlayOneShot(path);
}

void SoundManager::PlaySoundInstance(std::string_view soundPath, bool forceSound) {
    if (!m_isSoundOn && !forceSound) return;
    // The map's transparent comparison finds a string_view without building a string; only the
    // first play of a path allocates an entry.
    auto it = m_dicEventInstance.find(soundPath);
    if (it == m_dicEventInstance.end()) {
        it = m_dicEventInstance
                 .emplace(std::string(soundPath), EventInstance(std::string(soundPath)))
                 .first;
    }
    it->second.Start();
}

// Ignores the sound switch, so an instance can still be stopped after sound was turned off. The
// entry is erased, and the next play creates it again.
void SoundManager::StopSound(std::string_view path) {
    auto it = m_dicEventInstance.find(path);
    if (it == m_dicEventInstance.end()) return;
    it->second.Stop();
    m_dicEventInstance.erase(it);
}

void SoundManager::UpdateMusicLatency() {
    // New remote settings reach the latency only through this call, and a song already playing
    // keeps its position until the next PlaySong.
    m_musicLatency = m_remote.MusicTimeLatency;
}

}  // namespace Harbix
