/*
 * Turns the text of a note file into a SongDataModel. OnEnable leads to LoadFile, which pulls the
 * text from the process-wide source and hands it to LoadText; that parses into Data, updates the
 * two state flags and posts the failure event. The source must therefore be set before the object
 * is enabled, or the load fails. ParseSongData is static and touches no reader, so it can also be
 * used alone.
 */
#include "game/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "game/run/gameplay_enums.h"
#include "game/shell/event_dispatcher_extension.h"

namespace Harbix::Gildrun {
namespace {

using Json = engine::json_detail::Json;

// The reset lambda calls Source() again, but only when the reset runs; calling it while
// `registered` is being initialised would re-enter that initialisation.
JsonReader::TextSource& Source() {
    static JsonReader::TextSource source;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { Source() = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

// Why a note cannot be used, or empty when it can.
std::string CheckNote(const Json& note) {
    if (!note.is_object()) return "is not an object";
    // A note without a NoteID passes, as does one without a time below; only members that are
    // present are checked.
    if (auto id = note.find("NoteID"); id != note.end()) {
        if (!id->is_number_integer() && !id->is_number_unsigned())
            return "has a non-integer NoteID";
        // Compared at 64 bits so that a large number is not cut down to a valid kind: 4294967296
        // is rejected instead of becoming 0.
        const auto kind = id->get<std::int64_t>();
        if (kind < 0 || kind >= static_cast<std::int64_t>(SoundTypeCount)) {
            return "has NoteID " + std::to_string(kind) + " outside 0.." +
                   std::to_string(SoundTypeCount - 1);
        }
    }
    for (const char* member : {"StartTime", "EndTime"}) {
        auto time = note.find(member);
        if (time == note.end()) continue;
        if (!time->is_number()) return std::string("has a non-numeric ") + member;
        const double value = time->get<double>();
        // Beyond the float range it would be read as infinity.
        if (!std::isfinite(value) || value < 0.0 || value > std::numeric_limits<float>::max()) {
            return std::string("has ") + member + " " + time->dump() + " (must be finite, >= 0)";
        }
    }
    return {};
}

// Returns false so that a caller can log, fill `error` and leave in one statement. The log line
// comes first because the move empties `reason`.
bool Fail(std::string reason, std::string* error) {
    engine::Log::Error("JsonReader: note file unusable: " + reason);
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

void JsonReader::SetSongDataSource(TextSource source) {
    Source() = std::move(source);
}

std::string JsonReader::ReadSongDataSource() {
    const TextSource& source = Source();
    // Calling an empty std::function would throw, so a missing source reads as empty text, which
    // ParseSongData turns down as not JSON.
    return source ? source() : std::string();
}

bool JsonReader::ParseSongData(std::string_view text, SongDataModel& out, std::string* error) {
    out = SongDataModel{};
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        return Fail(std::string("not JSON (") + e.what() + ")", error);
    }
    if (!json.is_object()) return Fail("expected a JSON object", error);

    auto events = json.find("eventList");
    if (events == json.end() || !events->is_array()) {
        return Fail("no eventList array", error);
    }
    // The other members map as usual; the notes are taken one by one so that one bad note
    // costs only itself.
    Json rest = json;
    // Erased from the copy only: `events` points into `json`, which must stay unchanged until the
    // loop ends.
    rest.erase("eventList");
    rest.get_to(out);

    out.eventList.reserve(events->size());
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const Json& element = (*events)[i];
        // With five notes of which number 2 is bad, four are kept in file order and skipped is 1;
        // the logged index is the position in the file.
        if (std::string problem = CheckNote(element); !problem.empty()) {
            engine::Log::Warning("JsonReader: note " + std::to_string(i) + " " + problem +
                                 "; skipped");
            ++skipped;
            continue;
        }
        NoteDataModel note;
        element.get_to(note);
        out.eventList.push_back(note);
    }
    auto byTime = [](const NoteDataModel& a, const NoteDataModel& b) {
        return a.StartTime < b.StartTime;
    };
    // Comparing with < needs times that are not NaN, which CheckNote ensures for those given. The
    // stable sort keeps file order among equal times: 2, 1a, 1b becomes 1a, 1b, 2.
    if (!std::is_sorted(out.eventList.begin(), out.eventList.end(), byTime)) {
        engine::Log::Warning("JsonReader: notes are not in StartTime order; sorted");
        std::stable_sort(out.eventList.begin(), out.eventList.end(), byTime);
    }
    if (out.eventList.empty()) {
        return Fail(skipped > 0 ? "every note is invalid" : "the note list is empty", error);
    }
    return true;
}

bool JsonReader::LoadFile(const void* /*sender*/) {
    return LoadText(ReadSongDataSource());
}

bool JsonReader::LoadText(std::string_view text) {
    m_isLoaded = ParseSongData(text, Data);
    // Has to follow the parse because it reads the new Data. After a failed load the note list is
    // empty, so this is true; check IsLoaded as well.
    IsfileOriginal = CheckIsFileOrigin();
    // Posted last, so a listener that looks at this reader finds both flags already updated.
    if (!m_isLoaded) PostEvent(this, HxEventID::LoadSongFailed);
    return m_isLoaded;
}

bool JsonReader::CheckIsFileOrigin() const {
    return std::none_of(Data.eventList.begin(), Data.eventList.end(),
                        [](const NoteDataModel& note) { return note.IsHandEdited; });
}

}  // namespace Harbix::Gildrun
