#pragma once
// The song's beat for looks that move with the music. BeatGrid is the beat itself: a period and
// the time of one beat, from the song's tempo or, when the song gives none, estimated from its
// note times. BeatClock samples it each frame at the song time the road clock stands for (road
// clock - FirstTimeToPlay), so the beat stops with a pause, goes back with a rewind and jumps
// with the road's stall catch-up; it is silent while the run is not playing.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/rules/note_data_model.h"

namespace Harbix::Gildrun {

class JsonReader;
class MapLoaderController;

struct BeatSample {
    // Beats from the grid's first beat (negative before it).
    int beat = 0;
    // How far through the beat, in [0, 1).
    float phase = 0.0f;
    // 1 on the beat, falling to 0 well before the next one.
    float pulse = 0.0f;
    // The first beat of a bar.
    bool downbeat = false;
    // The nearest beat (this one or the next) is a downbeat.
    bool nearestDownbeat = false;
    // What the looks scale by: the pulse, weaker on the beats between downbeats.
    float strength = 0.0f;
    // The song is playing in a running run; otherwise pulse and strength are 0.
    bool live = false;
    // 1 on a beat, 0 half-way between two.
    float Nearness() const { return 1.0f - 2.0f * (phase < 0.5f ? phase : 1.0f - phase); }
};

class BeatGrid {
  public:
    static constexpr int kBeatsPerBar = 4;
    // Tempi outside this range are taken as a half or double of the felt beat.
    static constexpr float kMinBpm = 60.0f;
    static constexpr float kMaxBpm = 200.0f;
    // A beat's strength between downbeats, against 1 on a downbeat.
    static constexpr float kOffbeatStrength = 0.55f;
    // Notes closer than this count as one onset (a line of money or a gate pair).
    static constexpr float kSameOnset = 0.04f;

    // No beat: every sample is silent.
    BeatGrid() = default;
    // `firstBeat`: song seconds of a downbeat.
    static BeatGrid FromBpm(float bpm, float firstBeat = 0.0f);
    // The period is the median gap between onsets folded into kMinBpm..kMaxBpm (halved once
    // more when many gaps are half of it); the phase is the circular mean of the onsets on that
    // period, and the downbeat the beat of that phase nearest the song's start. Fewer than three
    // onsets give no beat.
    static BeatGrid FromNotes(const std::vector<NoteDataModel>& notes);

    bool HasBeat() const { return m_period > 0.0f; }
    float Period() const { return m_period; }
    float FirstBeat() const { return m_firstBeat; }
    float Bpm() const { return m_period > 0.0f ? 60.0f / m_period : 0.0f; }

    BeatSample At(float songTime) const;
    // How much bigger a burst set off at this sample is: up to kBurstGrowth on a downbeat, less
    // on the other beats, nothing half-way between beats or when not live.
    static constexpr float kBurstGrowth = 0.8f;
    static float BurstScale(const BeatSample& sample);

  private:
    float m_period = 0.0f;
    float m_firstBeat = 0.0f;
};

class BeatClock : public engine::Component {
  public:
    engine::Handle<MapLoaderController> m_mapLoader;
    engine::Handle<JsonReader> m_jsonReader;
    // Beats per minute the song gives; 0: estimated from its notes.
    float m_bpm = 0.0f;

    const BeatGrid& Grid() const { return m_grid; }
    // This frame's beat.
    const BeatSample& Current() const { return m_current; }
    // The beat of the running clock's last frame, for effects made by other objects; silent
    // when no clock runs.
    static const BeatSample& Latest();
    // The beat at this road clock.
    BeatSample AtRoadClock(float roadClock) const;

    std::string_view TypeName() const override { return "BeatClock"; }
    void Start() override;
    // After the map loader's, which moves the road clock (made after it).
    void Update() override;
    void OnDisable() override;

  private:
    void BuildGrid();

    BeatGrid m_grid;
    BeatSample m_current;
    bool m_gridBuilt = false;
};

}  // namespace Harbix::Gildrun
