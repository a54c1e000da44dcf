/*
 * Turns a song's note text into a SongDataModel whose notes are checked and in StartTime order.
 * The text and the song length come from two process-wide sources that other code installs.
 * LoadFile fetches the text and passes it to LoadText, which derives the latest allowed note time,
 * parses, and stores the outcome in m_isLoaded. A note refused by CheckNote costs a warning, while
 * broken JSON, a missing eventList or a list with no usable note fails the whole load and posts
 * LoadSongFailed.
 */
#include "game/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_text.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/rules_json.h"

namespace Harbix::Gildrun {
namespace {

using Json = engine::json_detail::Json;

// One process-wide source of each kind, emptied when the process statics are reset.
template <class SourceType>
SourceType& Installed() {
    // The template argument picks the slot, so the text and length sources are held apart. A reset
    // assigns nullptr, which is why callers test a source before calling it.
    static SourceType source;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { Installed<SourceType>() = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

JsonReader::TextSource& Source() {
    return Installed<JsonReader::TextSource>();
}

JsonReader::LengthSource& Length() {
    return Installed<JsonReader::LengthSource>();
}

// Why a note cannot be used, or empty when it can. `latestTime` is where the run ends.
std::string CheckNote(const Json& note, float latestTime) {
    if (!note.is_object()) return "is not an object";
    // An absent NoteID is accepted; one that is present must be an integer within range.
    if (auto id = note.find("NoteID"); id != note.end()) {
        if (!id->is_number_integer() && !id->is_number_unsigned())
            return "has a non-integer NoteID";
        const auto kind = id->get<std::int64_t>();
        // Compared in 64 bits, so a large id is not cut down to one that looks valid.
        // SoundTypeCount itself is refused, being one past the last kind.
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
        if (!std::isfinite(value) || value < 0.0) {
            return std::string("has ") + member + " " + engine::DumpJsonText(*time) +
                   " (must be finite, >= 0)";
        }
        // The run never reaches it, and the road must not size itself by it.
        if (value > latestTime) {
            return std::string("has ") + member + " " + engine::DumpJsonText(*time) +
                   " beyond the end of the song (" + std::to_string(latestTime) + " s)";
        }
    }
    return {};
}

// Returns false so that a caller can end with `return Fail(...)`. The reason is logged first
// because the move empties it.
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
    return source ? source() : std::string();
}

void JsonReader::SetSongLengthSource(LengthSource source) {
    Length() = std::move(source);
}

float JsonReader::LatestNoteTime(float songLength) {
    // A zero, negative or non-finite length counts as unknown and falls back to MaxSongLength, the
    // same cap that applies to longer songs. The finishing time is added after the cap, so a
    // length of 0 gives MaxSongLength + EndTimeToFinish.
    const float length = std::isfinite(songLength) && songLength > 0.0f
                             ? std::min(songLength, GildrunConfig::MaxSongLength)
                             : GildrunConfig::MaxSongLength;
    return length + GildrunConfig::EndTimeToFinish;
}

bool JsonReader::ParseSongData(std::string_view text, SongDataModel& out, std::string* error,
                               float latestTime) {
    // Cleared before parsing, so a failed load does not leave the previous song's notes behind.
    out = SongDataModel{};
    Json json;
    if (std::string problem; !engine::ParseJsonText(text, json, &problem)) {
        return Fail("not JSON (" + problem + ")", error);
    }
    if (!json.is_object()) return Fail("expected a JSON object", error);

    auto found = json.find("eventList");
    if (found == json.end() || !found->is_array()) {
        return Fail("no eventList array", error);
    }
    // The notes are taken out and read one by one, so that one bad note costs only itself; the
    // other members map as usual.
    const Json events = std::move(*found);
    // Erasing invalidates `found`, so the array has to be moved out before this.
    json.erase("eventList");
    try {
        engine::FromJson(json, out);
        out.eventList.clear();
        out.eventList.reserve(events.size());
    } catch (const std::exception& e) {
        // The exception may have come halfway through the mapping, so the partly filled record is
        // dropped.
        out = SongDataModel{};
        return Fail(std::string("unreadable (") + e.what() + ")", error);
    }
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Json& element = events[i];
        if (std::string problem = CheckNote(element, latestTime); !problem.empty()) {
            engine::Log::Warning("JsonReader: note " + std::to_string(i) + " " + problem +
                                 "; skipped");
            ++skipped;
            continue;
        }
        NoteDataModel note;
        engine::FromJson(element, note);
        out.eventList.push_back(note);
    }
    auto byTime = [](const NoteDataModel& a, const NoteDataModel& b) {
        return a.StartTime < b.StartTime;
    };
    if (!std::is_sorted(out.eventList.begin(), out.eventList.end(), byTime)) {
        engine::Log::Warning("JsonReader: notes are not in StartTime order; sorted");
        // Stable, so notes with equal times keep their file order: times 2, 1 (a), 1 (b) become 1
        // (a), 1 (b), 2.
        std::stable_sort(out.eventList.begin(), out.eventList.end(), byTime);
    }
    if (out.eventList.empty()) {
        // The count tells the two cases apart: three refused notes leave skipped at 3, an empty
        // array leaves it at 0.
        return Fail(skipped > 0 ? "every note is invalid" : "the note list is empty", error);
    }
    return true;
}

bool JsonReader::LoadFile(const void* /*sender*/) {
    return LoadText(ReadSongDataSource());
}

bool JsonReader::LoadText(std::string_view text) {
    const LengthSource& length = Length();
    // With no length source, 0 is passed, which LatestNoteTime takes as unknown and not as a song
    // without length.
    m_isLoaded = ParseSongData(text, Data, nullptr, LatestNoteTime(length ? length() : 0.0f));
    // Reads Data, so it must follow the parse. After a failure the list is empty and this becomes
    // true, so the flag has meaning only together with m_isLoaded.
    IsfileOriginal = CheckIsFileOrigin();
    if (!m_isLoaded) PostEvent(this, HxEventID::LoadSongFailed);
    return m_isLoaded;
}

bool JsonReader::CheckIsFileOrigin() const {
    // One hand-edited note is enough for false; skipped notes do not count, since they were not
    // added to Data.
    return std::none_of(Data.eventList.begin(), Data.eventList.end(),
                        [](const NoteDataModel& note) { return note.IsHandEdited; });
}

}  // namespace Harbix::Gildrun
