/*
 * Holds the generated song files against the definitions they were made from, reading them back
 * through the game's own JSON parser and models and through the Vorbis decoder. The song tests
 * take their list from Catalogue(), let IsLocal pick the folder, and load a song's chart or audio
 * from there. Expected beat lengths and durations come from songgen, matched by song id. The sound
 * effect test goes its own way: it maps sound paths to file names and decodes the results. The
 * tests share just the folder constants, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/io/json_text.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/content/list_song_servers_config.h"
#include "tools/songgen/song_list.h"

namespace {

namespace fs = std::filesystem;
using Harbix::NoteDataModel;
using Harbix::SongDataModel;
using Harbix::SoundType;

const fs::path kGenerated = GILDRUN_GENERATED_RESOURCE_DIR;
const fs::path kFileStore = GILDRUN_FILESTORE_DIR;
const fs::path kPacked = GILDRUN_PACKED_RESOURCE_DIR;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string here, so a missing file shows up later as
    // a failed parse.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file as JSON; null when it is not JSON.
nlohmann::json JsonFile(const fs::path& file) {
    nlohmann::json json;
    engine::ParseJsonText(ReadText(file), json);
    return json;
}

Harbix::ListSongServersConfig Catalogue() {
    Harbix::ListSongServersConfig catalogue;
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one. After a failure the caller still gets the catalogue object,
    // so callers that index into it check its size first.
    EXPECT_TRUE(engine::FromJsonText(ReadText(kGenerated / "ListSongServers.json"), catalogue));
    return catalogue;
}

fs::path SongFolder(const SongDataModel& song) {
    // Packed songs lie under the generated resources, download-only songs under the file store;
    // both keep them in a Music folder.
    return (song.IsLocal ? kGenerated : kFileStore) / "Music";
}

SongDataModel NoteFile(const SongDataModel& song) {
    SongDataModel data;
    const fs::path file = SongFolder(song) / (song.SongNameDownload + ".json");
    EXPECT_TRUE(engine::FromJsonText(ReadText(file), data)) << file;
    return data;
}

// What the tests need to know of a sound file. The rms is taken over the first channel alone, on
// float samples whose full scale is 1.0.
struct Decoded {
    double seconds = 0.0;
    long rate = 0;
    int channels = 0;
    double rms = 0.0;
};

// Reads the whole file instead of just its header, so damage in the middle also gives nullopt.
// Once the file is open, each way out has to call ov_clear, which closes it.
std::optional<Decoded> Decode(const fs::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    Decoded out;
    // The info belongs to vf and is gone after ov_clear, so its values are copied out first.
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = info->rate;
    out.channels = info->channels;
    out.seconds = ov_time_total(&vf, -1);
    double sum = 0.0;
    long long frames = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the samples per channel, at most 4096 and often fewer: zero is the end of the
        // file, a negative number an error or a gap in the data.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (got == 0) break;
        for (long i = 0; i < got; ++i) sum += static_cast<double>(pcm[0][i]) * pcm[0][i];
        frames += got;
    }
    ov_clear(&vf);
    // A file without samples counts as silent instead of dividing by zero.
    out.rms = frames ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
    return out;
}

// Null when no song has this id. The result points into the list Songs() hands out, so it is good
// only as long as that list.
const songgen::SongDefinition* Definition(int id) {
    for (const songgen::SongDefinition& song : songgen::Songs()) {
        if (song.id == id) return &song;
    }
    return nullptr;
}

TEST(GeneratedSongs, catalogue_lists_five_songs_in_level_order_three_of_them_packed) {
    const Harbix::ListSongServersConfig catalogue = Catalogue();
    // ASSERT, because front() below needs an entry to read.
    ASSERT_EQ(catalogue.ListSong.size(), 5u);
    for (std::size_t i = 0; i < catalogue.ListSong.size(); ++i) {
        const SongDataModel& song = catalogue.ListSong[i];
        SCOPED_TRACE(song.Name);
        EXPECT_EQ(song.ID, static_cast<int>(i)) << "entry i is level i";
        // Levels 0 to 2 are packed with the game; levels 3 and 4 have to be downloaded.
        EXPECT_EQ(song.IsLocal, i < 3);
        EXPECT_TRUE(song.eventList.empty()) << "catalogue entries carry no notes";
        EXPECT_EQ(song.SongNameDownload, songgen::DownloadName(song.Name));
        // Packed songs sit in the packed folder only, store songs in the store folder only.
        const fs::path other = (song.IsLocal ? kFileStore : kGenerated) / "Music";
        EXPECT_TRUE(fs::exists(SongFolder(song) / (song.SongNameDownload + ".ogg")));
        EXPECT_TRUE(fs::exists(SongFolder(song) / (song.SongNameDownload + ".json")));
        EXPECT_FALSE(fs::exists(other / (song.SongNameDownload + ".ogg")));
    }
    EXPECT_EQ(catalogue.ListSong.front().Price.Type, Harbix::PriceType::Free)
        << "the first level is owned by everyone";
}

TEST(GeneratedSongs, file_store_serves_a_newer_data_set_with_the_same_songs) {
    const Harbix::ListSongServersConfig packed = Catalogue();
    EXPECT_EQ(packed.Version, 1);
    EXPECT_EQ(packed.MinVersionSupport, 0);
    Harbix::ListSongServersConfig store;
    ASSERT_TRUE(engine::FromJsonText(ReadText(kFileStore / "ListSongServers.json"), store));
    EXPECT_EQ(store.Version, 2);
    EXPECT_EQ(store.MinVersionSupport, 1);
    // Compares the raw JSON rather than the parsed models, so a difference in a field the models
    // do not read would count too.
    const auto songs = [](const fs::path& file) {
        return JsonFile(file).value("ListSong", nlohmann::json());
    };
    EXPECT_EQ(songs(kFileStore / "ListSongServers.json"),
              songs(kGenerated / "ListSongServers.json"));

    const nlohmann::json version = JsonFile(kFileStore / "GameConfigVersion.json");
    // The whole object is compared, so an extra key fails as well; the order of the keys does not
    // matter to nlohmann::json.
    EXPECT_EQ(version, nlohmann::json({{"Version", 2}, {"VersionSongServes", store.Version}}));

    const nlohmann::json remote = JsonFile(kFileStore / "RemoteConfig.json");
    // value() throws on anything but an object, so a missing or broken file has to stop the test
    // here.
    ASSERT_TRUE(remote.is_object());
    // The fallbacks in these lines differ from the expected values, so a missing key fails instead
    // of passing by default.
    EXPECT_EQ(remote.value("ABSegment", ""), "filestore");
    EXPECT_EQ(remote.value("PlayerMoveSpeed", 0.0), 12.0);
    EXPECT_EQ(remote.value("IDGamePlayVerion", 0), 1);
    EXPECT_EQ(remote.value("UseEngGameNew", false), true);
}

TEST(GeneratedSongs, charts_are_sorted_on_the_beat_grid_and_end_before_the_song) {
    for (const SongDataModel& entry : Catalogue().ListSong) {
        SCOPED_TRACE(entry.Name);
        const songgen::SongDefinition* definition = Definition(entry.ID);
        ASSERT_NE(definition, nullptr);
        const double beat = songgen::SecondsPerBeat(*definition);
        EXPECT_NEAR(entry.DurationNote, songgen::SongLength(*definition), 1e-3);
        const SongDataModel data = NoteFile(entry);
        ASSERT_GT(data.eventList.size(), 50u);
        // Distance to the nearest whole beat, turned back into seconds so that the tolerance is
        // one millisecond at any tempo. With a beat of 0.5 s, a note at 1.5004 s lies at 3.0008
        // beats, 0.0004 s off, and passes.
        const auto onGrid = [beat](float t) {
            const double beats = t / beat;
            return std::fabs(beats - std::round(beats)) * beat < 1e-3;
        };
        float previous = 0.0f;
        for (std::size_t i = 0; i < data.eventList.size(); ++i) {
            const NoteDataModel& note = data.eventList[i];
            SCOPED_TRACE("note " + std::to_string(i));
            // Equal times are allowed because the two gates of a pair start together. Starting
            // from zero also rules out a negative first time.
            EXPECT_GE(note.StartTime, previous);
            previous = note.StartTime;
            EXPECT_TRUE(onGrid(note.StartTime)) << note.StartTime;
            EXPECT_LT(note.StartTime, entry.DurationNote);
            EXPECT_LE(note.EndTime, entry.DurationNote);
            EXPECT_GE(note.DraggedPosition, -3.0f);
            EXPECT_LE(note.DraggedPosition, 3.0f);
            // These two kinds last for a stretch of the road, so their end must come after their
            // start and lie on a beat too.
            if (note.NoteID == SoundType::Swing || note.NoteID == SoundType::RichMan) {
                EXPECT_GT(note.EndTime, note.StartTime);
                EXPECT_TRUE(onGrid(note.EndTime)) << note.EndTime;
            }
        }
    }
}

TEST(GeneratedSongs, every_note_kind_appears_and_gates_stand_in_pairs) {
    std::set<int> kinds;
    for (const SongDataModel& entry : Catalogue().ListSong) {
        SCOPED_TRACE(entry.Name);
        const std::vector<NoteDataModel> notes = NoteFile(entry).eventList;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            kinds.insert(Harbix::ToInt(notes[i].NoteID));
            const bool gate = notes[i].NoteID == SoundType::RectanglePortTrue ||
                              notes[i].NoteID == SoundType::RectanglePortFalse;
            if (!gate) continue;
            // Two gates side by side at one time, on different lanes.
            ASSERT_LT(i + 1, notes.size());
            const NoteDataModel& partner = notes[i + 1];
            EXPECT_TRUE(partner.NoteID == SoundType::RectanglePortTrue ||
                        partner.NoteID == SoundType::RectanglePortFalse);
            EXPECT_EQ(partner.StartTime, notes[i].StartTime);
            EXPECT_NE(partner.DraggedPosition, notes[i].DraggedPosition);
            kinds.insert(Harbix::ToInt(partner.NoteID));
            // Steps over the partner, which would otherwise be taken for the first gate of another
            // pair. With gates at 7 and 8 the loop goes on at 9, which is why the partner's kind
            // is recorded above.
            ++i;
        }
    }
    // The kinds are gathered over all the songs, so a single song may lack some.
    for (int kind = 0; kind < static_cast<int>(Harbix::SoundTypeCount); ++kind) {
        EXPECT_TRUE(kinds.count(kind)) << "note kind " << kind << " never appears";
    }
}

TEST(GeneratedSongs, every_song_decodes_with_its_length_and_is_not_silent) {
    for (const SongDataModel& entry : Catalogue().ListSong) {
        SCOPED_TRACE(entry.Name);
        const std::optional<Decoded> audio =
            Decode(SongFolder(entry) / (entry.SongNameDownload + ".ogg"));
        ASSERT_TRUE(audio.has_value());
        EXPECT_EQ(audio->rate, 44100);
        EXPECT_EQ(audio->channels, 2);
        EXPECT_GE(audio->seconds, 45.0);
        EXPECT_LE(audio->seconds, 120.0);
        // Half a second of slack between the decoded length and the catalogue's.
        EXPECT_NEAR(audio->seconds, entry.DurationNote, 0.5);
        EXPECT_GT(audio->rms, 0.02);
    }
}

// The manifest's file for a path when it names one, else the path's last segment.
std::string EffectFile(const nlohmann::json& manifest, std::string_view path) {
    const std::string key(path);
    if (manifest.is_object() && manifest.contains(key)) {
        const nlohmann::json& entry = manifest[key];
        if (entry.is_string()) return entry.get<std::string>();
        if (entry.is_object() && entry.contains("file")) return entry["file"].get<std::string>();
    }
    // For "event:/Master/button_sound" this gives "button_sound.ogg". Without a slash find_last_of
    // returns npos, and adding 1 wraps it to 0, so the whole path is used.
    return std::string(path.substr(path.find_last_of('/') + 1)) + ".ogg";
}

TEST(GeneratedSongs, every_effect_path_has_a_short_decodable_sound) {
    // Without a readable manifest this is null, and EffectFile falls back to names made from the
    // paths.
    const nlohmann::json manifest = JsonFile(kPacked / "SoundBank.json");
    std::vector<std::string_view> paths(Harbix::Gildrun::GildrunSoundPath::All.begin(),
                                        Harbix::Gildrun::GildrunSoundPath::All.end());
    // The button sound is added by hand to the paths listed in All.
    paths.push_back("event:/Master/button_sound");
    for (std::string_view path : paths) {
        SCOPED_TRACE(std::string(path));
        const std::optional<Decoded> audio =
            Decode(kGenerated / "Sounds" / EffectFile(manifest, path));
        ASSERT_TRUE(audio.has_value());
        EXPECT_GT(audio->seconds, 0.05);
        EXPECT_LT(audio->seconds, 10.0);
        EXPECT_GT(audio->rms, 0.005);
    }
}

}  // namespace
