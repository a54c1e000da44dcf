/*
 * Exercises the loading of songs and the playing of effects against temporary folders and a
 * downloader driven by hand. A load takes a song's audio and notes from the packed resources or
 * the cache and asks the downloader for what is missing; its callbacks then finish or fail the
 * load. The fixture records the load events in one list, so tests can check their order as well as
 * their number. Paths and downloader are set before the sound manager is initialized. Time moves
 * only when a test ticks the world.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "game/base/event_dispatcher.h"
#include "game/rules/song_data_model.h"
#include "game/storage/song_file_check.h"
#include "tests/engine/audio/test_tone_ogg.h"
#include "tests/engine/io/io_test_support.h"

namespace {

using engine::AudioEventRecord;
using Harbix::SongFileRef;
using Harbix::SoundManager;
using Harbix::Gildrun::GildrunSoundPath;
namespace fs = std::filesystem;

// Answers nothing by itself: it stores each request with its callbacks, and the test calls them
// when it wants the download to move, succeed or fail. A callback stays stored and can be called
// again.
struct FakeDownloader : Harbix::SongDownloader {
    struct Request {
        std::string fileName;
        Callback ok;
        Callback fail;
        Progress progress;
        bool backup = false;
    };
    void DownloadFile(const std::string& fileName, bool /*isEncryption*/, Callback ok,
                      Callback fail, Progress progress, bool backup) override {
        requests.push_back({fileName, std::move(ok), std::move(fail), std::move(progress), backup});
    }
    std::vector<Request> requests;
};

// Checks cached files as the file store does.
struct StoreCheckedDownloader : FakeDownloader {
    // Runs the real check on the bytes. The plain fake leaves this method as inherited, which lets
    // other tests use short texts as notes.
    bool IsUsableFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                      std::string& reason) const override {
        return Harbix::IsUsableSongFile(fileName, bytes, reason);
    }
};

void Write(const fs::path& path, const std::string& text) {
    // Opening a file does not create missing folders, so they are made first.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call reads it.
    std::ofstream(path, std::ios::binary) << text;
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // Building the string from a range keeps zero bytes, which binary audio contains.
    Write(path, std::string(bytes.begin(), bytes.end()));
}

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Data folder, resource root and preferences are set before Initialize, which reads the
        // stored sound switch.
        engine::AppPaths::SetDataDir(dir / "data");
        engine::Resources::SetRoot(dir / "res");
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        engine::Audio::SetBackend(nullptr);
        sound = &SoundManager::Instance();
        sound->SetSongDownloader(downloader);
        sound->Initialize();
        for (HxEventID id : {HxEventID::LoadSongDownloadStart, HxEventID::LoadSongSuccess,
                             HxEventID::LoadSongFailed, HxEventID::LoadSongMP3Success}) {
            // The lambda copies the id, so each of the four registrations records its own event in
            // the shared list.
            EventDispatcher::Instance().RegisterListener(
                id, EventCallback::Make(this, static_cast<int>(id),
                                        [this, id](const EventPayload&) { events.push_back(id); }));
        }
        world.Tick(1.f / 60);
    }
    void TearDown() override {
        // These paths are static and must not keep pointing into this test's temporary folder.
        engine::AppPaths::SetDataDir({});
        engine::Resources::SetRoot({});
    }
    // Packed names carry their own folder, "Music/" or "Music_old/", while cached names are always
    // placed under "Music".
    fs::path Packed(const std::string& name) const { return dir / "res" / name; }
    fs::path Cached(const std::string& name) const { return dir / "data" / "Music" / name; }
    int Count(HxEventID id) const {
        return static_cast<int>(std::count(events.begin(), events.end(), id));
    }
    void Frames(int n) {
        // Thirty frames make half a second of world time.
        for (int i = 0; i < n; ++i) world.Tick(1.f / 60);
    }
    const engine::AudioEventLog& Log() const { return engine::Audio::Backend().EventLog(); }

    // Members are destroyed in reverse order, so the folder is declared first to outlast the world
    // that uses it.
    engine::testing::TempDir dir;
    engine::World world;
    // Shared with the sound manager, which lets a test read the requests that its own calls
    // caused.
    std::shared_ptr<FakeDownloader> downloader = std::make_shared<FakeDownloader>();
    SoundManager* sound = nullptr;
    std::vector<HxEventID> events;
};

TEST_F(SoundManagerTest, song_files_come_from_packed_then_cache_then_download) {
    struct Case {
        const char* name;
        bool isLocal, packed, cached;
        const char* notes;    // expected SongDataString; empty when a download is needed
        float lengthSeconds;  // packed audio is 1 s long, cached audio 2 s
    };
    // Length and note text differ between the packed and the cached copy, so each result shows
    // which one was read. A remote song passes over its packed copy, and a local one without a
    // packed copy falls back to the cache.
    const Case cases[] = {
        {"local_packed", true, true, true, "packed", 1.f},
        {"remote_ignores_packed", false, true, true, "cached", 2.f},
        {"local_without_packed", true, false, true, "cached", 2.f},
        {"nothing_anywhere", false, false, false, "", 0.f},
    };
    const auto oneSecond = engine::testing::MakeToneOgg(1.0);
    const auto twoSeconds = engine::testing::MakeToneOgg(2.0);
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = c.name;
        if (c.packed) {
            Write(Packed("Music/" + n + ".ogg"), oneSecond);
            Write(Packed("Music/" + n + ".json"), std::string("packed"));
        }
        if (c.cached) {
            Write(Cached(n + ".ogg"), twoSeconds);
            // Plain text that is not JSON is enough here, because this downloader adds no check of
            // its own.
            Write(Cached(n + ".json"), std::string("cached"));
        }
        events.clear();
        downloader->requests.clear();
        // Every case has a new id, so no load can be answered by the song already loaded.
        sound->LoadSongCustom(SongFileRef(++id, n, c.isLocal));

        // An empty text marks the case that needs a download. In the others the success must come
        // within the call, as no frame passes.
        if (*c.notes) {
            EXPECT_TRUE(downloader->requests.empty());
            EXPECT_EQ(Count(HxEventID::LoadSongSuccess), 1);
            EXPECT_EQ(sound->SongDataString, c.notes);
            EXPECT_NEAR(sound->SoundLength, c.lengthSeconds, 0.01f);
            EXPECT_EQ(sound->CurrentSongLoaded(), id);
            continue;
        }
        // Audio is requested before notes, and the backup flag is set for the audio alone.
        ASSERT_EQ(downloader->requests.size(), 2u);
        EXPECT_EQ(downloader->requests[0].fileName, "Music/" + n + ".ogg");
        EXPECT_TRUE(downloader->requests[0].backup);
        EXPECT_EQ(downloader->requests[1].fileName, "Music/" + n + ".json");
        EXPECT_FALSE(downloader->requests[1].backup);
        EXPECT_EQ(Count(HxEventID::LoadSongDownloadStart), 1);
        EXPECT_TRUE(sound->IsDownloadSong(id));
        // The case before left its song loaded; the value -1 shows that it no longer counts once
        // another load has begun.
        EXPECT_EQ(sound->CurrentSongLoaded(), -1);

        downloader->requests[0].progress(0.5f);
        EXPECT_FLOAT_EQ(sound->CurrentDownloadProcess, 0.5f);
        // The files are written before the callbacks run, since the load reads them from the cache
        // when it is told they have arrived.
        Write(Cached(n + ".ogg"), twoSeconds);
        Write(Cached(n + ".json"), std::string("downloaded"));
        downloader->requests[0].ok();
        downloader->requests[1].ok();
        EXPECT_FALSE(sound->IsDownloadSong(id));
        // One success follows the two finished downloads, not one for each file.
        EXPECT_EQ(Count(HxEventID::LoadSongSuccess), 1);
        EXPECT_EQ(sound->SongDataString, "downloaded");
        EXPECT_NEAR(sound->SoundLength, 2.f, 0.01f);
    }
}

TEST_F(SoundManagerTest, failed_download_posts_load_song_failed) {
    sound->SetSongDownloader(nullptr);  // no file store: every download fails
    Harbix::SongDataModel song;         // catalogue records pass straight in
    song.ID = 3;
    song.SongNameDownload = "remote";
    sound->LoadSongCustom(song);
    // There is one start event but two failures, one each for the audio and the notes.
    EXPECT_EQ(events,
              (std::vector<HxEventID>{HxEventID::LoadSongDownloadStart, HxEventID::LoadSongFailed,
                                      HxEventID::LoadSongFailed}));
    EXPECT_FALSE(sound->IsDownloadSong(3));
    EXPECT_EQ(sound->CurrentSongLoaded(), -1);
}

TEST_F(SoundManagerTest, second_audio_load_of_a_downloading_song_starts_no_download) {
    sound->LoadSongMp3(SongFileRef(4, "remote", false), {}, false);
    sound->LoadSongMp3(SongFileRef(4, "remote", false), {}, false);
    // The second load finds song 4 already downloading, so it adds neither a request nor another
    // start event.
    EXPECT_EQ(downloader->requests.size(), 1u);
    EXPECT_EQ(Count(HxEventID::LoadSongDownloadStart), 1);
    downloader->requests[0].fail();
    downloader->requests[0].fail();  // the storage layer may report a failure twice
    // Both reports post a failure; the second one finds the download already gone.
    EXPECT_EQ(Count(HxEventID::LoadSongFailed), 2);
    EXPECT_FALSE(sound->IsDownloadSong(4));
}

TEST_F(SoundManagerTest, download_progress_is_kept_by_song_whoever_asked_for_it) {
    // A preview starts the download with its own progress callback...
    float previewSaw = -1.f;
    // The preview asks for audio alone, hence the single request below.
    sound->LoadSongListening(
        SongFileRef(4, "remote", false), [&previewSaw](float p) { previewSaw = p; }, false);
    ASSERT_EQ(downloader->requests.size(), 1u);
    downloader->requests[0].progress(0.25f);
    EXPECT_FLOAT_EQ(previewSaw, 0.25f);
    EXPECT_FLOAT_EQ(sound->DownloadProgress(4), 0.25f);
    // ...then a run of the same song waits for that download and sees it move on.
    sound->LoadSongCustom(SongFileRef(4, "remote", false));
    // This is still the preview's request. The later load must not replace its callback, so the
    // preview sees 0.75 as well.
    downloader->requests[0].progress(0.75f);
    EXPECT_FLOAT_EQ(sound->DownloadProgress(4), 0.75f);
    EXPECT_FLOAT_EQ(previewSaw, 0.75f);
    // A song that is not downloading has progress 0, and song 4 falls back to that when its
    // download fails.
    EXPECT_FLOAT_EQ(sound->DownloadProgress(5), 0.f);
    downloader->requests[0].fail();
    EXPECT_FLOAT_EQ(sound->DownloadProgress(4), 0.f);
}

TEST_F(SoundManagerTest, unusable_note_file_fails_the_load) {
    // The audio is valid, so any failure in this test comes from the notes.
    Write(Cached("song.ogg"), engine::testing::MakeToneOgg(0.5));
    {
        SCOPED_TRACE("empty cached note file");
        // The file exists, so it is read and fails the load; it does not count as missing.
        Write(Cached("song.json"), std::string());
        sound->LoadSongCustom(SongFileRef(7, "song", false));
        EXPECT_EQ(Count(HxEventID::LoadSongFailed), 1);
        EXPECT_EQ(Count(HxEventID::LoadSongSuccess), 0);
    }
    {
        SCOPED_TRACE("download reported success but wrote nothing");
        // With the audio still cached, the notes are the one file left to request.
        fs::remove(Cached("song.json"));
        events.clear();
        sound->LoadSongCustom(SongFileRef(7, "song", false));
        ASSERT_EQ(downloader->requests.size(), 1u);
        downloader->requests[0].ok();
        EXPECT_EQ(Count(HxEventID::LoadSongFailed), 1);
        EXPECT_EQ(Count(HxEventID::LoadSongSuccess), 0);
        EXPECT_EQ(downloader->requests.size(), 1u);  // no endless re-download
    }
}

// A cached copy that fails once would fail every load: the sound layer only downloads what is
// missing.
TEST_F(SoundManagerTest, unusable_cached_files_are_removed_so_the_next_load_downloads_them) {
    // The fixture's downloader is replaced, so requests must be read from this one.
    auto checked = std::make_shared<StoreCheckedDownloader>();
    sound->SetSongDownloader(checked);
    const std::vector<std::uint8_t> tone = engine::testing::MakeToneOgg(0.5);
    // Kept as a string so that a case can cut it: the first 40 bytes make the truncated audio.
    const std::string audio(tone.begin(), tone.end());
    const std::string notes = R"({"eventList":[{"NoteID":1,"StartTime":0.5}]})";
    struct Case {
        const char* name;
        std::string audio;
        std::string notes;
        const char* removed;  // extension of the file that goes, or "" when the load succeeds
    };
    // Each failing case spoils one file and keeps the other good, so the checks can show that the
    // good one survives. A note list whose entries are all invalid is treated like no list.
    const Case cases[] = {
        {"usable", audio, notes, ""},
        {"audio_cut_off_before_its_headers", audio.substr(0, 40), notes, ".ogg"},
        {"audio_not_ogg", "ID3 not an ogg", notes, ".ogg"},
        {"notes_not_json", audio, "<html>maintenance</html>", ".json"},
        {"notes_all_invalid", audio, R"({"eventList":[{"NoteID":99},{"StartTime":-1}]})", ".json"},
        {"notes_without_a_list", audio, R"({"SongName":"x"})", ".json"},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = c.name;
        Write(Cached(n + ".ogg"), c.audio);
        Write(Cached(n + ".json"), c.notes);
        events.clear();
        checked->requests.clear();
        const SongFileRef song(++id, n, false);

        sound->LoadSongCustom(song);

        // Turned into a string so that the comparisons below are by text and not by pointer.
        const std::string removed = c.removed;
        EXPECT_EQ(Count(HxEventID::LoadSongSuccess), removed.empty() ? 1 : 0);
        EXPECT_EQ(Count(HxEventID::LoadSongFailed), removed.empty() ? 0 : 1);
        // For "audio_not_ogg" the audio must be gone and the notes still there; for
        // "notes_not_json" it is the other way round.
        EXPECT_EQ(fs::exists(Cached(n + ".ogg")), removed != ".ogg");
        EXPECT_EQ(fs::exists(Cached(n + ".json")), removed != ".json");
        // The load that meets the bad file just fails; it does not start a download itself.
        EXPECT_TRUE(checked->requests.empty());

        // The same song again: the removed file is now missing, so it alone is requested, for
        // example "Music/audio_not_ogg.ogg". A usable song needs nothing.
        sound->LoadSongCustom(song);
        if (removed.empty()) {
            EXPECT_TRUE(checked->requests.empty());
        } else {
            ASSERT_EQ(checked->requests.size(), 1u);
            EXPECT_EQ(checked->requests[0].fileName, "Music/" + n + removed);
        }
    }
}

TEST_F(SoundManagerTest, name_that_leaves_the_song_folder_is_refused) {
    // This is where "../evil" would lead from the cache's "Music" folder. The file exists, so
    // following the name would find notes to read.
    Write(dir / "data" / "evil.json", std::string("outside"));
    for (bool isLocal : {false, true}) {
        events.clear();
        sound->LoadSongCustom(SongFileRef(9, "../evil", isLocal));
        EXPECT_TRUE(downloader->requests.empty());
        EXPECT_EQ(Count(HxEventID::LoadSongSuccess), 0);
        // Audio and notes are refused separately, which gives two failures and no download.
        EXPECT_EQ(Count(HxEventID::LoadSongFailed), 2);
        EXPECT_TRUE(sound->SongDataString.empty());
    }
}

TEST_F(SoundManagerTest, old_gameplay_reads_run_songs_from_music_old_but_previews_from_music) {
    Write(Packed("Music/song.ogg"), engine::testing::MakeToneOgg(1.0));
    Write(Packed("Music/song.json"), std::string("new"));
    Write(Packed("Music_old/song.ogg"), engine::testing::MakeToneOgg(2.0));
    Write(Packed("Music_old/song.json"), std::string("old"));
    // Version 0 selects the old gameplay. Both folders hold the same song name with different
    // length and notes, so the results show which was read.
    sound->SetRemoteSettings({.IDGamePlayVerion = 0});

    sound->LoadSongCustom(SongFileRef(1, "song", true));
    EXPECT_EQ(sound->SongDataString, "old");
    EXPECT_NEAR(sound->SoundLength, 2.f, 0.01f);

    // A different id is used, so the song just loaded cannot answer this preview.
    sound->LoadSong(SongFileRef(2, "song", true));
    EXPECT_EQ(sound->SongDataString, "new");
    EXPECT_NEAR(sound->SoundLength, 1.f, 0.01f);
}

TEST_F(SoundManagerTest, song_clock_plays_pauses_and_stops) {
    Write(Packed("Music/song.ogg"), engine::testing::MakeToneOgg(4.0));
    Write(Packed("Music/song.json"), std::string("{}"));
    sound->LoadSongCustom(SongFileRef(1, "song", true));

    sound->PlaySong(1.5f);
    // The start time is checked before any frame; 30 frames then add half a second and give 2.0.
    EXPECT_NEAR(sound->GetCurrentSongTime(), 1.5f, 0.001f);
    Frames(30);
    EXPECT_NEAR(sound->GetCurrentSongTime(), 2.0f, 0.01f);
    EXPECT_TRUE(sound->m_fmodHelper.IsPlaying);

    sound->SetPauseSong(true);
    // Half a second of world time passes while paused and must not count, so after resuming the
    // clock reaches 2.5 and not 3.0.
    Frames(30);
    EXPECT_NEAR(sound->GetCurrentSongTime(), 2.0f, 0.01f);
    sound->SetPauseSong(false);
    Frames(30);
    EXPECT_NEAR(sound->GetCurrentSongTime(), 2.5f, 0.01f);

    // Loading the loaded song again answers at once and, with reset, rewinds it.
    events.clear();
    sound->LoadSongMp3(SongFileRef(1, "song", true), {}, true);
    // The list must hold this one event: the full load's success is not posted again.
    EXPECT_EQ(events, std::vector<HxEventID>{HxEventID::LoadSongMP3Success});
    EXPECT_FLOAT_EQ(sound->GetCurrentSongTime(), 0.f);
    EXPECT_FALSE(sound->m_fmodHelper.IsPlaying);

    sound->PlaySong(1.f);
    // No frame runs after playing from 1.0, so the zero comes from the stop itself.
    sound->StopSong();
    EXPECT_FLOAT_EQ(sound->GetCurrentSongTime(), 0.f);
}

TEST_F(SoundManagerTest, sound_switch_is_stored_and_gates_only_effects_not_forced) {
    EXPECT_TRUE(sound->IsSoundOn());
    // Returns the new state, not the old one.
    EXPECT_FALSE(sound->ChangeSoundSetting());
    // The default passed is 1, so reading 0 shows that the switch was really stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_status", 1), 0);
    // Clearing the flag lets Initialize run again and read the stored value, as a new launch
    // would.
    sound->m_isInit = false;
    sound->Initialize();
    EXPECT_FALSE(sound->IsSoundOn());

    sound->PlayButtonSound();
    // The second argument is the force flag. Unforced effects leave no record while the sound is
    // off, and the forced one below does.
    sound->PlaySoundInstance(GildrunSoundPath::Coin, false);
    EXPECT_TRUE(Log().empty());
    sound->PlaySound(GildrunSoundPath::Money, true);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].path, GildrunSoundPath::Money);

    EXPECT_TRUE(sound->ChangeSoundSetting());
    sound->PlayButtonSound();
    // The second record is the press made after switching back on; the earlier one was not held
    // back and played late.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].path, SoundManager::BUTTON_SOUND);
}

TEST_F(SoundManagerTest, effect_instance_restarts_and_stops) {
    sound->PlaySoundInstance(GildrunSoundPath::Coin, false);
    sound->PlaySoundInstance(GildrunSoundPath::Coin, false);
    // Instances are kept by path, so starting the same effect twice leaves one entry.
    EXPECT_EQ(sound->m_dicEventInstance.size(), 1u);
    EXPECT_TRUE(engine::Audio::Backend().IsInstancePlaying(GildrunSoundPath::Coin));

    sound->StopSound(GildrunSoundPath::Coin);
    // Stopping again finds no instance and must add no record, which is why the list below has a
    // single stop.
    sound->StopSound(GildrunSoundPath::Coin);
    EXPECT_TRUE(sound->m_dicEventInstance.empty());
    EXPECT_FALSE(engine::Audio::Backend().IsInstancePlaying(GildrunSoundPath::Coin));
    std::vector<AudioEventRecord::Kind> kinds;
    for (const auto& r : Log()) kinds.push_back(r.kind);
    // The restart is logged as a second start with no stop before it.
    EXPECT_EQ(kinds, (std::vector<AudioEventRecord::Kind>{AudioEventRecord::Kind::InstanceStart,
                                                          AudioEventRecord::Kind::InstanceStart,
                                                          AudioEventRecord::Kind::InstanceStop}));
}

TEST(SoundBankManifestTest, packed_manifest_maps_every_sound_path) {
    // An empty path puts the root back to its default, so the packed manifest is read and not a
    // test folder.
    engine::Resources::SetRoot({});
    const auto bank = engine::SoundBank::LoadDefault();
    for (std::string_view path : GildrunSoundPath::All) {
        // The loop goes on after a miss, so one run names every path without an entry.
        EXPECT_NE(bank.Find(path), nullptr) << path;
    }
    // The button sound is a constant of the sound manager, so it is looked up on its own.
    EXPECT_NE(bank.Find(SoundManager::BUTTON_SOUND), nullptr);
}

}  // namespace
