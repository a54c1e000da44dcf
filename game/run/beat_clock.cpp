/*
 * Turns a song's tempo or note times into a beat grid and samples that grid against the road
 * clock. The grid is built once, in Start or in the first Update if that comes earlier; each
 * Update then samples it, decides whether the beat is live and silences it if not. The finished
 * sample is copied to one process-wide slot, which Latest hands to other objects. A grid without a
 * beat has period 0 and yields default samples throughout.
 */
#include "game/run/beat_clock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/process_statics.h"
#include "game/content/json_reader.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/run/map_loader_controller.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Share of the gaps at half the median period that shows the notes' beat is the shorter one.
constexpr float kSubdivisionShare = 0.25f;
constexpr float kHalfTolerance = 0.12f;

// The slot is reset by assignment, so references handed out by Latest stay valid.
BeatSample& Published() {
    static BeatSample latest;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { Published() = BeatSample{}; });
        return true;
    }();
    (void)registered;
    return latest;
}

// Unlike %, never negative for a positive divisor: beat -1 in a bar of 4 gives 3.
int FloorMod(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

float FoldIntoTempo(float period) {
    const float shortest = 60.0f / BeatGrid::kMaxBpm;
    const float longest = 60.0f / BeatGrid::kMinBpm;
    while (period > longest) period *= 0.5f;
    while (period < shortest) period *= 2.0f;
    return period;
}

}  // namespace

BeatGrid BeatGrid::FromBpm(float bpm, float firstBeat) {
    BeatGrid grid;
    // Bad input leaves the grid silent. A valid tempo is used as given, without folding.
    if (std::isfinite(bpm) && bpm > 0.0f && std::isfinite(firstBeat)) {
        grid.m_period = 60.0f / bpm;
        grid.m_firstBeat = firstBeat;
    }
    return grid;
}

BeatGrid BeatGrid::FromNotes(const std::vector<NoteDataModel>& notes) {
    std::vector<float> onsets;
    onsets.reserve(notes.size());
    for (const NoteDataModel& note : notes) {
        if (std::isfinite(note.StartTime) && note.StartTime >= 0.0f) {
            onsets.push_back(note.StartTime);
        }
    }
    std::sort(onsets.begin(), onsets.end());
    std::vector<float> gaps;
    gaps.reserve(onsets.size());
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        const float gap = onsets[i] - onsets[i - 1];
        // Near-simultaneous notes add no gap, yet each still counts towards the phase below.
        if (gap > kSameOnset) gaps.push_back(gap);
    }
    BeatGrid grid;
    if (gaps.size() < 2) return grid;

    std::vector<float> sorted = gaps;
    // Only the middle element is needed, so no full sort; an even count takes the upper median.
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    float period = FoldIntoTempo(sorted[sorted.size() / 2]);
    const float half = period * 0.5f;
    if (half >= 60.0f / kMaxBpm) {
        // A period of 0.8 is halved to 0.4 when at least a quarter of the gaps lie within 0.352 to
        // 0.448.
        const auto halves = std::count_if(gaps.begin(), gaps.end(), [half](float gap) {
            return std::fabs(gap - half) <= half * kHalfTolerance;
        });
        if (static_cast<float>(halves) >= kSubdivisionShare * static_cast<float>(gaps.size())) {
            period = half;
        }
    }

    // The phase where the onsets sit, as an angle on the beat's circle.
    double sx = 0.0;
    double sy = 0.0;
    for (float t : onsets) {
        // Averaging angles handles wrap-around: with period 0.5, onsets 0.49 and 0.51 average to
        // phase 0, where plain remainders would give 0.25.
        const double angle = kTwoPi * std::fmod(static_cast<double>(t), period) / period;
        sx += std::cos(angle);
        sy += std::sin(angle);
    }
    // In (-half, half] of a beat: the beat nearest the song's start is a downbeat.
    const double turn = std::atan2(sy, sx) / kTwoPi;
    grid.m_period = period;
    grid.m_firstBeat = static_cast<float>(turn * period);
    return grid;
}

BeatSample BeatGrid::At(float songTime) const {
    BeatSample sample;
    if (!HasBeat() || !std::isfinite(songTime)) return sample;
    const double beats = (static_cast<double>(songTime) - m_firstBeat) / m_period;
    // Floor keeps the phase non-negative before the first beat: -0.2 beats is beat -1, phase 0.8.
    const double whole = std::floor(beats);
    sample.beat = static_cast<int>(whole);
    // Narrowing to float can round up to 1, hence the upper clamp.
    sample.phase = std::clamp(static_cast<float>(beats - whole), 0.0f, 0.99999f);
    // Sharp attack, fast fall: a flash on the beat, quiet half-way.
    const float fall = 1.0f - sample.phase;
    sample.pulse = fall * fall * fall * fall;
    sample.downbeat = FloorMod(sample.beat, kBeatsPerBar) == 0;
    const int nearest = sample.phase < 0.5f ? sample.beat : sample.beat + 1;
    sample.nearestDownbeat = FloorMod(nearest, kBeatsPerBar) == 0;
    sample.strength = sample.pulse * (sample.downbeat ? 1.0f : kOffbeatStrength);
    return sample;
}

float BeatGrid::BurstScale(const BeatSample& sample) {
    // At leaves live false, so only samples that Update marked live can enlarge a burst: 1.8 on a
    // downbeat, 1.44 on other beats.
    if (!sample.live) return 1.0f;
    const float near = sample.Nearness();
    return 1.0f + kBurstGrowth * near * near * (sample.nearestDownbeat ? 1.0f : kOffbeatStrength);
}

const BeatSample& BeatClock::Latest() {
    return Published();
}

BeatSample BeatClock::AtRoadClock(float roadClock) const {
    return m_grid.At(roadClock - GildrunConfig::FirstTimeToPlay);
}

void BeatClock::BuildGrid() {
    const JsonReader* reader = m_jsonReader.Get();
    if (m_bpm > 0.0f) {
        m_grid = BeatGrid::FromBpm(m_bpm);
    } else if (reader) {
        m_grid = BeatGrid::FromNotes(reader->Data.eventList);
    }
    // Set even when neither tempo nor reader was there, so Update doesn't retry each frame.
    m_gridBuilt = true;
}

void BeatClock::Start() {
    BuildGrid();
}

void BeatClock::Update() {
    if (!m_gridBuilt) BuildGrid();
    const MapLoaderController* loader = m_mapLoader.Get();
    const float roadClock = loader ? loader->TimeCurrentRoad : 0.0f;
    m_current = AtRoadClock(roadClock);
    // Nothing pulses before the song starts, in a pause or after the road ends.
    const bool live = loader && MainGameState::MainGamePlayState == GameState::Playing &&
                      roadClock >= GildrunConfig::FirstTimeToPlay;
    m_current.live = live && m_grid.HasBeat();
    // Beat and phase keep their values; only the visible strengths are silenced.
    if (!m_current.live) {
        m_current.pulse = 0.0f;
        m_current.strength = 0.0f;
    }
    Published() = m_current;
}

void BeatClock::OnDisable() {
    // Otherwise Latest would keep returning the last live beat.
    Published() = BeatSample{};
}

}  // namespace Harbix::Gildrun
