/*
 * Renders a song to stereo audio from its definition alone. The Arranger first draws three melodic
 * figures, one each for verse, chorus and bridge, then goes through the sections bar by bar, and
 * Bar picks the instruments for the section kind. Each instrument method mixes its tones or hits
 * into the one shared buffer at times counted from the song's start. Pitches go from chord and
 * scale step through ScaleNote to a frequency. Mastering comes last, when every part is in the
 * buffer.
 */
#include "tools/songgen/composer.h"

#include <array>
#include <cstdint>
#include <vector>

#include "tools/songgen/rng.h"

namespace songgen {
namespace {

// Semitones above the root for each of the seven scale steps.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// One note of a two-bar melodic figure, in eighth steps; `interval` is in scale steps above the
// bar's chord root, so the figure follows the harmony wherever it is played.
struct MotifNote {
    int step;
    int length;
    int interval;
};
using Motif = std::vector<MotifNote>;

// Walks through 16 eighth steps, placing a note or a rest at each stop. Every fourth step is
// strong: it sounds nine times in ten and jumps to a chord tone, while the others sound with the
// given density and move one scale step from the last pitch. The result may be empty, which Lead
// plays as silence.
Motif MakeMotif(Rng& rng, double density) {
    constexpr std::array<int, 4> kChordTones = {0, 2, 4, 7};
    Motif motif;
    // Matters only when step 0 stays silent: the first weak note then moves away from this pitch.
    int interval = kChordTones[static_cast<std::size_t>(rng.Below(3))];
    for (int step = 0; step < 16;) {
        const bool strong = step % 4 == 0;
        if (!rng.Chance(strong ? 0.9 : density)) {
            ++step;
            continue;
        }
        if (strong) {
            interval = kChordTones[static_cast<std::size_t>(rng.Below(4))];
        } else {
            interval += rng.Chance(0.5) ? 1 : -1;
            // Turns the walk back at its edges, keeping intervals between -2 and 8: a step down
            // from -2 reaches -3 and becomes -1, a step up from 8 becomes 7.
            if (interval < -2) interval = -1;
            if (interval > 8) interval = 7;
        }
        int length = rng.Chance(0.3) ? 2 : 1;
        if (step == 14) length = 2;
        motif.push_back({step, length, interval});
        // A long note skips the step it covers, even a strong one: length 2 at step 3 goes on at
        // 5, with no draw for step 4.
        step += length;
    }
    return motif;
}

class Arranger {
  public:
    explicit Arranger(const SongDefinition& song)
        : m_song(song),
          m_beat(SecondsPerBeat(song)),
          m_scale(song.minor ? kMinor : kMajor),
          m_rng(song.seed),
          m_out(SongLength(song)) {
        // Faster songs get fewer weak notes. The three figures share one generator, so changing
        // how the verse figure draws also changes the chorus and bridge figures.
        const double busy = song.bpm >= 130.0 ? 0.35 : 0.5;
        m_verseMotif = MakeMotif(m_rng, busy);
        m_chorusMotif = MakeMotif(m_rng, busy + 0.1);
        m_bridgeMotif = MakeMotif(m_rng, 0.25);
    }

    // Can run only once, as the buffer is moved out at the end. The bar number runs on through all
    // sections, so after the loop it names the first bar past the song, where the closing chord
    // goes.
    StereoBuffer Render() {
        int bar = 0;
        for (const Section& section : m_song.sections) {
            for (int i = 0; i < section.bars; ++i, ++bar) {
                const bool last = i == section.bars - 1;
                Bar(section.kind, bar, i, section.bars, last);
            }
        }
        // Final tonic chord rings into the tail.
        Pad(bar, 0, 0.11f, 1.5);
        AddKick(m_out, BarTime(bar), 0.8f);
        Master(m_out, 1.7f, kTailSeconds + 0.5);
        return std::move(m_out);
    }

  private:
    // Uses the same SecondsPerBeat as the chart, so bar 3 starts at beat 12 in both and the notes
    // stay on the music.
    double BarTime(int bar) const { return bar * 4 * m_beat; }

    int ScaleNote(int base, int degree) const {
        // Rounds down for negative steps too, so index stays between 0 and 6. In major, step 8 is
        // octave 1, index 1, or base + 14; step -1 is octave -1, index 6, or base - 12 + 11, one
        // semitone below the base.
        int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        int index = degree - octave * 7;
        return base + octave * 12 + m_scale[static_cast<std::size_t>(index)];
    }

    // Chords repeat every four bars from the start of the section, so each chord list needs four
    // entries. An outro's last bar goes to the tonic, ready for the closing chord.
    int ChordFor(SectionKind kind, int barInSection, int sectionBars) const {
        switch (kind) {
            case SectionKind::Chorus:
                return m_song.chorusChords[static_cast<std::size_t>(barInSection % 4)];
            case SectionKind::Bridge:
                return m_song.bridgeChords[static_cast<std::size_t>(barInSection % 4)];
            case SectionKind::Outro:
                return barInSection == sectionBars - 1
                           ? 0
                           : m_song.verseChords[static_cast<std::size_t>(barInSection % 4)];
            case SectionKind::Intro:
            case SectionKind::Verse:
                break;
        }
        return m_song.verseChords[static_cast<std::size_t>(barInSection % 4)];
    }

    void Bar(SectionKind kind, int bar, int barInSection, int sectionBars, bool lastOfSection) {
        const int chord = ChordFor(kind, barInSection, sectionBars);
        // Used by the intro, where bass and kick join halfway: in four bars from the third, in
        // five from the fourth.
        const bool secondHalf = barInSection * 2 >= sectionBars;
        switch (kind) {
            case SectionKind::Intro:
                Pad(bar, chord, 0.07f, 4.0);
                Hats(bar, false, 0.10f);
                if (secondHalf) {
                    Bass(bar, chord, false);
                    AddKick(m_out, BarTime(bar), 0.8f);
                    AddKick(m_out, BarTime(bar) + 2 * m_beat, 0.8f);
                }
                if (lastOfSection)
                    AddNoiseSweep(m_out, BarTime(bar), 4 * m_beat, 0.12f, 300.0f, 6000.0f,
                                  Seed(bar));
                break;
            case SectionKind::Verse:
                Pad(bar, chord, 0.05f, 4.0);
                Beat(bar, false);
                Bass(bar, chord, false);
                Lead(bar, chord, m_verseMotif, barInSection, 0.10f, false);
                break;
            case SectionKind::Chorus:
                // The XOR gives this accent another seed than the first hit of Hats, which also
                // uses Seed(bar) in this bar.
                if (barInSection == 0) AddHat(m_out, BarTime(bar), 0.3f, true, Seed(bar) ^ 0x77u);
                Pad(bar, chord, 0.08f, 4.0);
                Beat(bar, true);
                Bass(bar, chord, true);
                Lead(bar, chord, m_chorusMotif, barInSection, 0.13f, true);
                break;
            case SectionKind::Bridge:
                Pad(bar, chord, 0.09f, 4.0);
                HalfTime(bar);
                BassLong(bar, chord);
                Lead(bar, chord, m_bridgeMotif, barInSection, 0.09f, false);
                if (lastOfSection)
                    AddNoiseSweep(m_out, BarTime(bar), 4 * m_beat, 0.18f, 200.0f, 9000.0f,
                                  Seed(bar));
                break;
            case SectionKind::Outro:
                Pad(bar, chord, 0.08f, 4.0);
                AddKick(m_out, BarTime(bar), 0.8f);
                Hats(bar, false, 0.07f);
                BassLong(bar, chord);
                break;
        }
    }

    // Gives each hit its own noise, the same on every render. A bar has 64 slots, so hit must stay
    // below 64: bar 2 with hit 64 would equal bar 3 with hit 0. Callers use separate numbers, 0 to
    // 15 for Hats, 20 to 23 for the offbeat hats and 40 to 42 for snares. Unsigned overflow just
    // wraps.
    std::uint32_t Seed(int bar, int hit = 0) const {
        return static_cast<std::uint32_t>(m_song.seed) * 2654435761u +
               static_cast<std::uint32_t>(bar * 64 + hit);
    }

    void Hats(int bar, bool sixteenths, float gain) {
        const int steps = sixteenths ? 16 : 8;
        const double step = 4 * m_beat / steps;
        for (int s = 0; s < steps; ++s) {
            // Stresses the hit on each beat: every second of 8 steps, every fourth of 16.
            const float accent = (s % (steps / 4)) == 0 ? 1.0f : 0.7f;
            AddHat(m_out, BarTime(bar) + s * step, gain * accent, false, Seed(bar, s));
        }
    }

    void Beat(int bar, bool full) {
        const double t = BarTime(bar);
        if (full) {
            for (int b = 0; b < 4; ++b) AddKick(m_out, t + b * m_beat, 0.9f);
            for (int b = 0; b < 4; ++b)
                AddHat(m_out, t + (b + 0.5) * m_beat, 0.13f, true, Seed(bar, 20 + b));
        } else {
            AddKick(m_out, t, 0.9f);
            AddKick(m_out, t + 2 * m_beat, 0.9f);
            // Counts bars from the song's start, not the section's, so a verse starting on an odd
            // bar has the extra kick in its first bar.
            if (bar % 2 == 1) AddKick(m_out, t + 2.5 * m_beat, 0.6f);
        }
        AddSnare(m_out, t + m_beat, 0.55f, Seed(bar, 40));
        AddSnare(m_out, t + 3 * m_beat, 0.55f, Seed(bar, 41));
        Hats(bar, !full && m_song.bpm < 130.0, 0.12f);
    }

    void HalfTime(int bar) {
        const double t = BarTime(bar);
        AddKick(m_out, t, 0.85f);
        AddSnare(m_out, t + 2 * m_beat, 0.5f, Seed(bar, 42));
        for (int b = 0; b < 4; ++b) AddHat(m_out, t + b * m_beat, 0.09f, false, Seed(bar, b));
    }

    void Bass(int bar, int chord, bool octaves) {
        const int root = ScaleNote(m_song.rootMidi, chord);
        const double step = m_beat / 2;
        for (int s = 0; s < 8; ++s) {
            Tone tone;
            tone.start = BarTime(bar) + s * step;
            tone.length = step * 0.7;
            // With octaves on, every second eighth jumps up 12 semitones.
            tone.frequency = MidiToFrequency(root + (octaves && s % 2 == 1 ? 12 : 0));
            tone.gain = s % 2 == 0 ? 0.34f : 0.26f;
            tone.wave = Wave::Saw;
            tone.cutoff = 350.0f;
            tone.cutoffDecay = 900.0f;
            tone.decay = 0.08;
            tone.sustain = 0.6f;
            tone.release = 0.03;
            AddTone(m_out, tone);
        }
    }

    void BassLong(int bar, int chord) {
        Tone tone;
        tone.start = BarTime(bar);
        tone.length = 4 * m_beat * 0.9;
        tone.frequency = MidiToFrequency(ScaleNote(m_song.rootMidi, chord));
        tone.gain = 0.3f;
        tone.wave = Wave::Triangle;
        tone.cutoff = 500.0f;
        tone.attack = 0.02;
        tone.decay = 0.4;
        tone.sustain = 0.7f;
        tone.release = 0.1;
        AddTone(m_out, tone);
    }

    void Pad(int bar, int chord, float gain, double beats) {
        const int base = m_song.rootMidi + 24;
        for (int voice = 0; voice < 3; ++voice) {
            Tone tone;
            tone.start = BarTime(bar);
            tone.length = beats * m_beat - 0.05;
            // Stacks scale steps 0, 2 and 4 on the chord root. For roots above 3 the top voice
            // drops an octave to keep the chord low: chord 4 in major gives 7, 11 and 14
            // semitones, and the 14 becomes 2.
            tone.frequency = MidiToFrequency(ScaleNote(base, chord + voice * 2) -
                                             12 * (voice == 2 && chord > 3));
            tone.gain = gain;
            tone.pan = voice == 0 ? -0.5f : (voice == 1 ? 0.5f : 0.0f);
            tone.wave = Wave::Saw;
            tone.detune = 9.0;
            tone.cutoff = 1100.0f;
            tone.attack = 0.25;
            tone.decay = 0.6;
            tone.sustain = 0.8f;
            tone.release = 0.4;
            AddTone(m_out, tone);
        }
    }

    // Plays one bar of the two-bar figure over the current chord. Even bars of the section take
    // steps 0 to 7 and odd bars 8 to 15, so the figure starts afresh with each section; step 11
    // sounds in an odd bar, 1.5 beats in.
    void Lead(int bar, int chord, const Motif& motif, int barInSection, float gain, bool bright) {
        const int half = barInSection % 2;  // which bar of the two-bar figure
        const int base = m_song.rootMidi + 24;
        const double step = m_beat / 2;
        for (const MotifNote& note : motif) {
            if (note.step / 8 != half) continue;
            Tone tone;
            tone.start = BarTime(bar) + (note.step % 8) * step;
            tone.length = note.length * step * 0.85;
            tone.frequency = MidiToFrequency(ScaleNote(base, chord + note.interval));
            tone.gain = gain;
            tone.pan = 0.2f;
            tone.wave = m_song.minor ? Wave::Square : Wave::Pulse;
            tone.cutoff = bright ? 3200.0f : 1800.0f;
            tone.cutoffDecay = bright ? 2500.0f : 1200.0f;
            tone.attack = 0.008;
            tone.decay = 0.15;
            tone.sustain = 0.6f;
            tone.release = 0.08;
            // Only notes longer than one eighth get vibrato.
            tone.vibratoDepth = note.length > 1 ? 0.006 : 0.0;
            AddTone(m_out, tone);
        }
    }

    const SongDefinition& m_song;
    double m_beat;
    std::array<int, 7> m_scale;
    Rng m_rng;
    StereoBuffer m_out;
    Motif m_verseMotif;
    Motif m_chorusMotif;
    Motif m_bridgeMotif;
};

}  // namespace

StereoBuffer RenderSong(const SongDefinition& song) {
    return Arranger(song).Render();
}

}  // namespace songgen
