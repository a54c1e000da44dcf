/*
 * Checks the way from note-file text to a song that a run can play. Parsing maps members by name,
 * drops notes that are bad or too late, sorts the rest by start time and fails when none remain.
 * The component tests supply text and song length through static sources and switch the object off
 * and on to read again. Dropped notes show up in the log, so several tests count its lines. The
 * last test covers lookups in the song catalogue.
 */
#include "game/content/json_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/list_song_servers_config.h"
#include "game/rules/gildrun_config.h"
#include "tests/support/log_capture.h"

namespace Harbix::Gildrun {
namespace {

// Returns the times in stored order, so one comparison checks both which notes were kept and how
// they were sorted.
std::vector<float> Times(const SongDataModel& song) {
    std::vector<float> times;
    for (const NoteDataModel& note : song.eventList) times.push_back(note.StartTime);
    return times;
}

TEST(JsonReaderParse, maps_a_note_file_by_member_name_with_defaults_for_missing_members) {
    const std::string text = R"({
        "SongName": "Lazy Sunday", "ID": 7, "Name": "Lazy Sunday", "IsLocal": true,
        "Price": {"Type": 2, "Value": 300}, "Tags": [5, 50],
        "eventList": [
            {"NoteID": 23, "StartTime": 1.5, "EndTime": 2.0, "typeOfLine": 1,
             "DraggedPosition": 1.25, "MinAndMaxRange": {"x": -2.5, "y": 2.5}},
            {"StartTime": 3.0}
        ]})";
    SongDataModel song;
    ASSERT_TRUE(JsonReader::ParseSongData(text, song));
    EXPECT_EQ(song.ID, 7);
    EXPECT_TRUE(song.IsLocal);
    // Enumerations are integers in the file: type 2 is Coin, tags 5 and 50 are EDM and NewRelease,
    // and note 23 is SawBlade. Renumbering an enumeration would change the meaning of existing
    // files.
    EXPECT_TRUE(song.Price.IsType(PriceType::Coin));
    EXPECT_EQ(song.Price.Value, 300);
    EXPECT_EQ(song.Tags, (std::vector<SongTag>{SongTag::EDM, SongTag::NewRelease}));
    EXPECT_EQ(song.ThemesID, -1);
    ASSERT_EQ(song.eventList.size(), 2u);

    const NoteDataModel& saw = song.eventList[0];
    EXPECT_EQ(saw.NoteID, SoundType::SawBlade);
    EXPECT_EQ(saw.typeOfLine, TypeOfLine::Line);
    EXPECT_FLOAT_EQ(saw.DraggedPosition, 1.25f);
    EXPECT_EQ(saw.MinAndMaxRange, (Vector2Data{-2.5f, 2.5f}));

    // This note gives only its start time, so the other members must hold their defaults. The
    // literal numbers below make the test fail if such a default is changed.
    const NoteDataModel& plain = song.eventList[1];
    const NoteDataModel defaults;
    EXPECT_EQ(plain.NoteID, SoundType::Monney);
    EXPECT_EQ(plain.NoteValue, defaults.NoteValue);
    EXPECT_EQ(plain.Value, 100);
    EXPECT_EQ(plain.Step, 2);
    EXPECT_FLOAT_EQ(plain.DraggedPosition, -100.f);

    // Written back with the range as {"x","y"} and enumerations as integers.
    const std::string written = engine::ToJsonText(saw);
    // The search relies on compact output, with no spaces after colons and commas.
    EXPECT_NE(written.find(R"("MinAndMaxRange":{"x":-2.5,"y":2.5})"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("NoteID":23)"), std::string::npos) << written;
}

TEST(JsonReaderParse, unusable_files_fail_with_a_logged_reason) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Some cases cannot be read, some have the wrong shape, and some lose every note to the
    // checks. The 50000 open brackets must end in an ordinary error and not exhaust the stack.
    // 1e400 is past the largest double, about 1.8e308. Byte c3 opens a two-byte character that 28
    // cannot complete. A start at 1e9 s is too late even though no song length is given.
    const Case cases[] = {
        {"not JSON", "{\"eventList\": [ {\"NoteID\": 1,"},
        {"nested far too deep", R"({"eventList": [{"StartTime": 1}], "x": )" +
                                    std::string(50000, '[') + std::string(50000, ']') + "}"},
        {"a number beyond double", R"({"eventList": [{"StartTime": 1e400}]})"},
        {"not UTF-8", "{\"Name\": \"\xc3\x28\", \"eventList\": [{\"StartTime\": 1}]}"},
        {"only notes after the end", R"({"eventList": [{"StartTime": 1e9}]})"},
        {"not an object", "[1, 2, 3]"},
        {"no note list", R"({"ID": 3})"},
        {"note list not an array", R"({"eventList": {"NoteID": 1}})"},
        {"empty note list", R"({"eventList": []})"},
        {"only bad notes", R"({"eventList": [{"NoteID": 24}, {"StartTime": -1}]})"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so that an earlier case's error line cannot count for this one.
        LogCapture log;
        SongDataModel song;
        std::string error;
        EXPECT_FALSE(JsonReader::ParseSongData(c.text, song, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A failed parse leaves no notes behind, also when the list was read and each note was
        // then refused.
        EXPECT_TRUE(song.eventList.empty()) << c.name;
        bool logged = false;
        for (const auto& [level, line] : log.lines) {
            logged = logged || (level == engine::LogLevel::Error &&
                                line.find("JsonReader") != std::string::npos);
        }
        EXPECT_TRUE(logged) << c.name;
    }
}

TEST(JsonReaderParse, notes_after_the_end_of_the_run_are_skipped) {
    // A 100 s song: its run ends at 102 s.
    const float latest = JsonReader::LatestNoteTime(100.0f);
    EXPECT_FLOAT_EQ(latest, 102.0f);
    // With the limit at 102 s, the starts at 1.0 and 101.5 stay. 102.5, 1e9 and 3.4e38 are too
    // late, and the note at 50 goes because its end time of 1e9 is checked as well: four in all.
    // 3.4e38 still fits a float, so it is the limit that drops it, not the number range.
    const std::string text = R"({"eventList": [
        {"StartTime": 1.0},
        {"StartTime": 101.5},
        {"StartTime": 102.5},
        {"NoteID": 12, "StartTime": 50.0, "EndTime": 1e9},
        {"StartTime": 1e9},
        {"StartTime": 3.4e38}
    ]})";
    LogCapture log;
    SongDataModel song;
    ASSERT_TRUE(JsonReader::ParseSongData(text, song, nullptr, latest));
    EXPECT_EQ(Times(song), (std::vector<float>{1.f, 101.5f}));
    int beyond = 0;
    for (const auto& [level, line] : log.lines) {
        if (line.find("beyond the end of the song") != std::string::npos) ++beyond;
    }
    EXPECT_EQ(beyond, 4);

    // Without a known length, and for lengths no run may have, the longest run bounds them.
    const float longest = GildrunConfig::MaxSongLength + GildrunConfig::EndTimeToFinish;
    // NaN is false in every ordering comparison, so a range check has to be written to refuse it
    // and not merely to look for values that are too large.
    for (const float length : {0.0f, -1.0f, 1e9f, std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FLOAT_EQ(JsonReader::LatestNoteTime(length), longest) << length;
    }
    // No limit is passed, so the longest run applies: 102.5 now stays, while the notes with 1e9
    // and 3.4e38 are still dropped.
    ASSERT_TRUE(JsonReader::ParseSongData(text, song));
    EXPECT_EQ(Times(song), (std::vector<float>{1.f, 101.5f, 102.5f}));
}

TEST(JsonReaderParse, bad_notes_are_skipped_and_the_rest_sorted_by_start_time) {
    // Nine of the thirteen entries are bad: ids 24 and -1 are out of range, "gate" and 2.5 are not
    // integers, a start is negative, beyond float or text, an end time is -3, and the bare 7 is
    // not an object. The starts left, 4, 2, 3 and 2, become 2, 2, 3, 4.
    const std::string text = R"({"eventList": [
        {"NoteID": 0, "StartTime": 4.0},
        {"NoteID": 24, "StartTime": 1.0},
        {"NoteID": -1, "StartTime": 1.0},
        {"NoteID": "gate", "StartTime": 1.0},
        {"NoteID": 2.5, "StartTime": 1.0},
        {"NoteID": 1, "StartTime": -0.5},
        {"NoteID": 1, "StartTime": 1e39},
        {"NoteID": 1, "StartTime": "soon"},
        {"NoteID": 12, "StartTime": 2.0, "EndTime": -3.0},
        7,
        {"NoteID": 4, "StartTime": 2.0},
        {"NoteID": 12, "StartTime": 3.0, "EndTime": 5.0},
        {"NoteID": 5, "StartTime": 2.0}
    ]})";
    LogCapture log;
    SongDataModel song;
    ASSERT_TRUE(JsonReader::ParseSongData(text, song));
    EXPECT_EQ(Times(song), (std::vector<float>{2.f, 2.f, 3.f, 4.f}));
    // Equal times keep their file order.
    EXPECT_EQ(song.eventList[0].NoteID, SoundType::RectanglePortTrue);
    // Ids 4 and 5 both start at 2.0, so this needs a stable sort; std::sort does not promise to
    // keep their order.
    EXPECT_EQ(song.eventList[1].NoteID, SoundType::RectanglePortFalse);

    int skipped = 0;
    bool sortedLine = false;
    for (const auto& [level, line] : log.lines) {
        if (line.find("skipped") != std::string::npos) ++skipped;
        if (line.find("sorted") != std::string::npos) sortedLine = true;
    }
    // Each bad entry logs one line of its own, and none of them makes the whole file fail.
    EXPECT_EQ(skipped, 9);
    EXPECT_TRUE(sortedLine);
}

class JsonReaderComponentTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The sources are static and their closures refer to locals of the test body, so they must
        // be dropped before a later test activates a reader.
        JsonReader::SetSongDataSource(nullptr);
        JsonReader::SetSongLengthSource(nullptr);
    }

    engine::World world;
};

class FailureCounter : public engine::Component {
  public:
    int failures = 0;
    void OnFailed() { ++failures; }
};

TEST_F(JsonReaderComponentTest, activation_reads_the_loaded_note_file_and_reports_failure) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<FailureCounter>();
    // Registered before the reader exists, because adding the reader already loads the file and
    // could raise the event.
    RegisterListener(counter, HxEventID::LoadSongFailed,
                     MakeCallback(counter, &FailureCounter::OnFailed));

    std::string text =
        R"({"eventList": [{"StartTime": 1.0}, {"StartTime": 2.0, "IsHandEdited": true}]})";
    // Captures `text` by reference, so assigning to it changes what the next activation reads.
    JsonReader::SetSongDataSource([&text] { return text; });
    auto* object = engine::GameObject::Create("JsonReader");
    auto* reader = object->AddComponent<JsonReader>();
    EXPECT_TRUE(reader->IsLoaded());
    EXPECT_EQ(reader->Data.eventList.size(), 2u);
    // One hand-edited note is enough to clear this flag; the next file has none and sets it again.
    EXPECT_FALSE(reader->IsfileOriginal);
    EXPECT_EQ(counter->failures, 0);

    // Each activation reads again.
    text = R"({"eventList": [{"StartTime": 1.0}]})";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(reader->IsfileOriginal);
    // One note, not three: a new read replaces the old notes and does not add to them.
    EXPECT_EQ(reader->Data.eventList.size(), 1u);

    LogCapture log;
    text = "not json";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(reader->IsLoaded());
    // The song from the last good read must not remain after a failed one.
    EXPECT_TRUE(reader->Data.eventList.empty());
    // Three activations so far and one event: only the failed read raises it.
    EXPECT_EQ(counter->failures, 1);

    // The loaded song's length decides which notes the run can reach.
    float length = 10.0f;
    // Until now no length source was set and files still loaded. A 10 s song has its limit at 12
    // s, which keeps the note at 5 and drops the one at 50; at 60 s the limit is 62 and both stay.
    JsonReader::SetSongLengthSource([&length] { return length; });
    text = R"({"eventList": [{"StartTime": 5.0}, {"StartTime": 50.0}]})";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(reader->Data.eventList.size(), 1u);
    length = 60.0f;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(reader->Data.eventList.size(), 2u);
}

TEST(ListSongServersConfig, looks_songs_up_by_id_list_and_tag) {
    ListSongServersConfig catalogue;
    ASSERT_TRUE(engine::FromJsonText(R"({"Version": 3, "ListSong": [
        {"ID": 10, "Tags": [6]}, {"ID": 11, "Tags": [5, 6]}, {"ID": 12, "Tags": [5]},
        {"ID": 11, "Name": "duplicate"}]})",
                                     catalogue));
    EXPECT_EQ(catalogue.Version, 3);
    ASSERT_NE(catalogue.GetSongData(11), nullptr);
    // Id 11 occurs twice and only the later entry has a name, so the blank name shows that the
    // first one wins.
    EXPECT_TRUE(catalogue.GetSongData(11)->Name.empty());
    EXPECT_EQ(catalogue.GetSongData(99), nullptr);

    // The result follows the order of the ids asked for, not that of the catalogue, and leaves out
    // the unknown 99.
    const int ids[] = {12, 99, 10};
    auto byIds = catalogue.GetListSong(ids);
    ASSERT_EQ(byIds.size(), 2u);
    EXPECT_EQ(byIds[0].ID, 12);
    EXPECT_EQ(byIds[1].ID, 10);

    // Tag 6 is Pop, which songs 10 and 11 carry, and they come in catalogue order. The second
    // entry with id 11 has no tags, so it does not appear.
    auto pop = catalogue.GetListSong(SongTag::Pop);
    ASSERT_EQ(pop.size(), 2u);
    EXPECT_EQ(pop[0].ID, 10);
    EXPECT_EQ(pop[1].ID, 11);
    EXPECT_TRUE(catalogue.GetListSong(SongTag::Jazz).empty());
}

}  // namespace
}  // namespace Harbix::Gildrun
