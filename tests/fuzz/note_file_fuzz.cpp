// A song's note file, as the run's note reader gets it from the sound layer (packed, cached or
// downloaded): whatever it holds, the reader either refuses it with no notes or hands the road
// notes it can lay out.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/json_reader.h"
#include "game/rules/gameplay_enums.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using Harbix::NoteDataModel;

bool UsableTime(float time, float latest) {
    return std::isfinite(time) && time >= 0.0f && time <= latest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    using Harbix::Gildrun::JsonReader;
    const float latest = JsonReader::LatestNoteTime(0.0f);

    Harbix::SongDataModel song;
    std::string error;
    const bool loaded = JsonReader::ParseSongData(gildrun::fuzz::AsText(data, size), song, &error);
    GILDRUN_FUZZ_CHECK(loaded == error.empty());
    GILDRUN_FUZZ_CHECK(loaded == !song.eventList.empty());
    for (const NoteDataModel& note : song.eventList) {
        GILDRUN_FUZZ_CHECK(Harbix::ToIndex(note.NoteID) < Harbix::SoundTypeCount);
        GILDRUN_FUZZ_CHECK(UsableTime(note.StartTime, latest));
        GILDRUN_FUZZ_CHECK(UsableTime(note.EndTime, latest));
    }
    GILDRUN_FUZZ_CHECK(std::is_sorted(
        song.eventList.begin(), song.eventList.end(),
        [](const NoteDataModel& a, const NoteDataModel& b) { return a.StartTime < b.StartTime; }));
    return 0;
}
