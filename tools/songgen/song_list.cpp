/*
 * Holds the song table and the figures derived from it. MakeSongs fills the definitions once,
 * Songs hands out that single list, and the helpers compute file stems, bar counts and lengths
 * from a definition on demand. Because lengths follow from tempo and sections, changing either one
 * changes SongLength without another edit. Ids run from 0 in the order the songs are pushed.
 */
#include "tools/songgen/song_list.h"

#include <cctype>

namespace songgen {
namespace {

// Tag values of the catalogue: Hot 3, New 4, EDM 5, Pop 6, Rock 7, HipHop 8, Dance 10,
// Instrumentals 2.
std::vector<SongDefinition> MakeSongs() {
    using K = SectionKind;
    std::vector<SongDefinition> songs;

    SongDefinition pocket;
    pocket.id = 0;
    pocket.name = "Pocket Change";
    pocket.author = "Gildrun Band";
    pocket.bpm = 110.0;
    pocket.rootMidi = 36;  // C
    // Each song has its own seed; changing one changes whatever is drawn from it.
    pocket.seed = 0x5EED0001;
    pocket.priceType = 4;
    pocket.tags = {2, 6, 3};
    pocket.sections = {{K::Intro, 2},  {K::Verse, 8},  {K::Chorus, 8},
                       {K::Bridge, 6}, {K::Chorus, 8}, {K::Outro, 2}};
    pocket.verseChords = {0, 4, 5, 3};   // I V vi IV
    pocket.chorusChords = {3, 0, 4, 5};  // IV I V vi
    // Four chords cycle through a section of any length, so this six-bar bridge runs 5, 3, 0, 4,
    // 5, 3.
    pocket.bridgeChords = {5, 3, 0, 4};
    pocket.props = {1, 2, 3, 6, 7};
    songs.push_back(pocket);

    SongDefinition ledger;
    ledger.id = 1;
    ledger.name = "Midnight Ledger";
    ledger.author = "Gildrun Band";
    ledger.bpm = 92.0;
    ledger.rootMidi = 33;  // A
    // Degrees now count along the minor scale, so 5 is the VI chord and 2 the III.
    ledger.minor = true;
    ledger.seed = 0x5EED0002;
    ledger.priceType = 1;
    ledger.tags = {2, 8};
    ledger.sections = {{K::Intro, 2},  {K::Verse, 8},  {K::Chorus, 8},
                       {K::Bridge, 6}, {K::Chorus, 4}, {K::Outro, 2}};
    ledger.verseChords = {0, 5, 2, 6};   // i VI III VII
    ledger.chorusChords = {5, 6, 0, 0};  // VI VII i i
    ledger.bridgeChords = {3, 0, 3, 4};
    ledger.props = {8, 15, 16, 17, 18};
    songs.push_back(ledger);

    SongDefinition penny;
    penny.id = 2;
    penny.name = "Penny Rain";
    penny.author = "Gildrun Band";
    penny.bpm = 124.0;
    penny.rootMidi = 41;  // F
    penny.seed = 0x5EED0003;
    penny.priceType = 1;
    penny.tags = {2, 10, 6};
    penny.sections = {{K::Intro, 4},  {K::Verse, 8},  {K::Chorus, 8},
                      {K::Bridge, 6}, {K::Chorus, 8}, {K::Outro, 4}};
    penny.verseChords = {0, 5, 3, 4};  // I vi IV V
    penny.chorusChords = {0, 4, 5, 3};
    penny.bridgeChords = {1, 4, 0, 5};
    penny.props = {19, 20, 21, 1, 3};
    songs.push_back(penny);

    SongDefinition vault;
    vault.id = 3;
    vault.name = "Vault Runner";
    vault.author = "Gildrun Band";
    vault.bpm = 138.0;
    vault.rootMidi = 38;  // D
    vault.minor = true;
    vault.seed = 0x5EED0004;
    // A song that is not local has its audio and note file written to the store folder instead of
    // the packed one.
    vault.isLocal = false;
    // Type 2 is a coin price, so priceValue matters here; the songs above leave it at 0.
    vault.priceType = 2;
    vault.priceValue = 500;
    vault.tags = {2, 5, 7};
    vault.sections = {{K::Intro, 4},  {K::Verse, 8},  {K::Chorus, 8},
                      {K::Bridge, 8}, {K::Chorus, 8}, {K::Outro, 4}};
    vault.verseChords = {0, 0, 5, 6};
    vault.chorusChords = {0, 6, 5, 4};  // i VII VI v
    vault.bridgeChords = {3, 5, 3, 4};
    vault.props = {2, 6, 7, 8, 15};
    songs.push_back(vault);

    SongDefinition lights;
    lights.id = 4;
    lights.name = "Billion Lights";
    lights.author = "Gildrun Band";
    lights.bpm = 150.0;
    lights.rootMidi = 43;  // G
    lights.seed = 0x5EED0005;
    lights.isLocal = false;
    lights.priceType = 2;
    lights.priceValue = 800;
    lights.tags = {2, 5, 4};
    lights.sections = {{K::Intro, 4},  {K::Verse, 8},  {K::Chorus, 8},
                       {K::Bridge, 8}, {K::Chorus, 8}, {K::Outro, 4}};
    lights.verseChords = {0, 3, 5, 4};
    lights.chorusChords = {3, 4, 0, 5};
    lights.bridgeChords = {5, 4, 3, 4};
    lights.props = {16, 17, 18, 19, 20, 21};
    songs.push_back(lights);

    return songs;
}

}  // namespace

const std::vector<SongDefinition>& Songs() {
    // Built on the first call, which C++ makes thread-safe, and kept until exit, so references to
    // its songs stay valid in the render jobs.
    static const std::vector<SongDefinition> songs = MakeSongs();
    return songs;
}

// "Pocket Change" becomes "pocket_change". Removed characters leave nothing behind, so "Rock &
// Roll" would give "rock__roll" with two underscores. Names must still differ after this step, or
// two songs would write the same files.
std::string DownloadName(std::string_view name) {
    static constexpr std::string_view kRemoved = "@&'()<>#-?";
    std::string out;
    for (char c : name) {
        if (kRemoved.find(c) != std::string_view::npos) continue;
        if (c == ' ') {
            out += '_';
        } else {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // cast.
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

double SecondsPerBeat(const SongDefinition& song) {
    return 60.0 / song.bpm;
}

int TotalBars(const SongDefinition& song) {
    int bars = 0;
    for (const Section& section : song.sections) bars += section.bars;
    return bars;
}

// Counts four beats to a bar. Pocket Change has 34 bars at 110 bpm: 34 × 4 × 60 / 110 = 74.18 s,
// plus the 1.5 s tail gives 75.68 s.
double SongLength(const SongDefinition& song) {
    return TotalBars(song) * 4 * SecondsPerBeat(song) + kTailSeconds;
}

}  // namespace songgen
