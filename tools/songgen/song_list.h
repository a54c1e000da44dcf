#pragma once
// The five songs of the game in level order: their catalogue entries and how each is composed.
// One list feeds the audio, the charts and the catalogue, so names and lengths cannot drift.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace songgen {

enum class SectionKind { Intro, Verse, Chorus, Bridge, Outro };

struct Section {
    SectionKind kind;
    int bars;
};

struct SongDefinition {
    int id = 0;
    std::string name;
    std::string author;
    double bpm = 120.0;
    int rootMidi = 48;  // the bass's tonic
    bool minor = false;
    std::uint64_t seed = 1;
    bool isLocal = true;
    int priceType = 4;  // PriceType: Free 4, Ads 1, Coin 2
    int priceValue = 0;
    std::vector<int> tags;  // SongTag values
    std::vector<Section> sections;
    // Scale degrees (0-based), one chord per bar, cycled through each section.
    std::array<int, 4> verseChords{};
    std::array<int, 4> chorusChords{};
    std::array<int, 4> bridgeChords{};
    // Props this song's chart uses, as SoundType values, in the order they are handed out.
    std::vector<int> props;
};

// The audio's trailing ring-out after the last bar, in seconds.
inline constexpr double kTailSeconds = 1.5;

const std::vector<SongDefinition>& Songs();

// File stem of a song's audio and note files: lower case, spaces to "_", and the characters
// @ & ' ( ) < > # - ? removed.
std::string DownloadName(std::string_view name);

double SecondsPerBeat(const SongDefinition& song);
int TotalBars(const SongDefinition& song);
// Length of the rendered audio in seconds.
double SongLength(const SongDefinition& song);

}  // namespace songgen
