#pragma once
// The run's note file reader, on the main game scene: each time its object is activated it maps
// the loaded note file onto Data. The road reads Data.eventList.
//
// A note file that is not JSON, or has no usable note, is a failed load: LoadFile logs it and
// posts HxEventID::LoadSongFailed, and Data keeps no notes. Single bad notes (a kind outside
// the 24, a negative or non-finite time, a time after the end of the run) are logged and
// skipped; the rest end up in StartTime order.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/rules/song_data_model.h"

namespace Harbix::Gildrun {

class JsonReader : public engine::Component {
  public:
    // Where the note file text comes from: the sound layer's SongDataString.
    using TextSource = std::function<std::string()>;
    static void SetSongDataSource(TextSource source);
    static std::string ReadSongDataSource();
    // The loaded song's length in seconds (0 when unknown): the sound layer's SoundLength.
    using LengthSource = std::function<float()>;
    static void SetSongLengthSource(LengthSource source);

    // Where the run of a song of `songLength` seconds (0 or less: unknown) ends; notes after it
    // are invalid. Never more than GildrunConfig::MaxSongLength + EndTimeToFinish.
    static float LatestNoteTime(float songLength);

    // Parses a note file onto `out` (which it resets first); notes with a time after
    // `latestTime` are skipped. False, with the reason logged and in `error`, when the text is
    // unusable; `out` then holds what could be read, no notes.
    static bool ParseSongData(std::string_view text, SongDataModel& out,
                              std::string* error = nullptr,
                              float latestTime = LatestNoteTime(0.0f));

    SongDataModel Data;
    // No note is marked hand-edited.
    bool IsfileOriginal = true;

    // sender is not used.
    bool LoadFile(const void* sender = nullptr);
    bool LoadText(std::string_view text);
    bool CheckIsFileOrigin() const;
    bool IsLoaded() const { return m_isLoaded; }

    std::string_view TypeName() const override { return "JsonReader"; }
    void OnEnable() override { LoadFile(); }

  private:
    bool m_isLoaded = false;
};

}  // namespace Harbix::Gildrun
