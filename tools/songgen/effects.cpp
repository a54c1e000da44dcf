/*
 * Builds short game sounds from synthesised tones, drums and noise, choosing the recipe by the
 * last segment of the event path. RenderEffect turns the path into a default file name, compares
 * it with fixed names, sizes a buffer for the match, mixes voices into it and finishes with one
 * Master call. The endgame loop masters itself and skips that step. A path added to EffectPaths
 * needs a branch for its last segment, or it renders as the fallback blip.
 */
#include "tools/songgen/effects.h"

#include <array>

namespace songgen {
namespace {

// Shapes a short note with a 3 ms attack, a decay over half the length towards 40 % and a 40 ms
// release. The release comes on top of the length, so a 0.2 s blip sounds for 0.24 s and its
// buffer must leave room for that. Callers change the returned tone before adding it when they
// need another colour.
Tone Blip(double start, double length, double midi, float gain, Wave wave) {
    Tone tone;
    tone.start = start;
    tone.length = length;
    tone.frequency = MidiToFrequency(midi);
    tone.gain = gain;
    tone.wave = wave;
    tone.attack = 0.003;
    tone.decay = length * 0.5;
    tone.sustain = 0.4f;
    tone.release = 0.04;
    tone.cutoff = 5000.0f;
    return tone;
}

// Starts at time 0 and gives each note 90 % of a step plus the blip's release. At a step of 0.07 s
// a note sounds for 0.103 s and so overlaps the next one by 0.033 s.
void Arpeggio(StereoBuffer& out, std::initializer_list<int> notes, double step, float gain,
              Wave wave) {
    double t = 0.0;
    for (int midi : notes) {
        AddTone(out, Blip(t, step * 0.9, midi, gain, wave));
        t += step;
    }
}

// Four bars of a calm groove that loops seamlessly: every voice ends inside the loop.
StereoBuffer EndgameLoop() {
    constexpr double kBeat = 0.5;  // 120 BPM
    // Sixteen beats of 0.5 s make 8 s. The last kick starts at 7.5 s and runs 0.45 s, so it ends
    // at 7.95 s, just inside.
    StereoBuffer out(16 * kBeat);
    constexpr std::array<int, 4> kRoots = {48, 45, 41, 43};  // C Am F G
    for (int bar = 0; bar < 4; ++bar) {
        const double t = bar * 4 * kBeat;
        const int root = kRoots[static_cast<std::size_t>(bar)];
        for (int b = 0; b < 4; ++b) {
            AddKick(out, t + b * kBeat, 0.6f);
            // Each hat gets its own seed, 1 to 4 in the first bar and 9 to 12 in the second, so no
            // two share the same noise.
            AddHat(out, t + (b + 0.5) * kBeat, 0.1f, false,
                   static_cast<std::uint32_t>(bar * 8 + b + 1));
            Tone bass = Blip(t + b * kBeat, kBeat * 0.6, root - 12, 0.25f, Wave::Saw);
            bass.cutoff = 600.0f;
            AddTone(out, bass);
        }
        for (int interval : {0, 4, 7}) {
            // Over root 45 the third drops a semitone to make the chord minor: 45 + 12 + 4 - 1 =
            // 60. The pad lasts 1.7 s plus a 0.2 s release and is gone 0.1 s before the next bar.
            Tone pad = Blip(t, 4 * kBeat - 0.3,
                            root + 12 + interval - (interval == 4 && root == 45 ? 1 : 0), 0.05f,
                            Wave::Saw);
            pad.attack = 0.1;
            pad.sustain = 0.8f;
            pad.release = 0.2;
            pad.detune = 8.0;
            pad.cutoff = 1500.0f;
            AddTone(out, pad);
        }
    }
    // A fade-out of zero keeps the last frames at full level, where a ramp would dip at the loop
    // point.
    Master(out, 1.5f, 0.0);
    return out;
}

}  // namespace

const std::vector<std::string_view>& EffectPaths() {
    // The views point at string literals, so copies held by the render jobs stay valid.
    static const std::vector<std::string_view> paths = {
        "event:/SFX/dirty_area",         "event:/SFX/eat_money",
        "event:/SFX/atm_casino",         "event:/SFX/coin",
        "event:/SFX/dancing_road",       "event:/SFX/gate_true",
        "event:/SFX/gates_false",        "event:/SFX/music_bg_endgame",
        "event:/SFX/player_change_skin", "event:/SFX/prop_normal",
        "event:/SFX/props_death",        "event:/SFX/explode_balloon",
        "event:/SFX/fireworks_shot",     "event:/SFX/fireworks_endgame",
        "event:/SFX/throw_balloon",      "event:/Master/button_sound",
    };
    return paths;
}

// Turns "event:/SFX/coin" into "coin.ogg". A path without a slash is used whole.
std::string DefaultEffectFileName(std::string_view eventPath) {
    const std::size_t slash = eventPath.find_last_of('/');
    const std::string_view stem =
        slash == std::string_view::npos ? eventPath : eventPath.substr(slash + 1);
    return std::string(stem) + ".ogg";
}

StereoBuffer RenderEffect(std::string_view path) {
    const std::string name = DefaultEffectFileName(path);
    // Returned at once because the loop is already mastered; a second pass would clip it again.
    if (name == "music_bg_endgame.ogg") return EndgameLoop();

    StereoBuffer out(1.0);
    float drive = 3.0f;
    if (name == "dirty_area.ogg") {
        out = StereoBuffer(0.7);
        AddNoiseSweep(out, 0.0, 0.6, 0.6f, 900.0f, 150.0f, 11);
        Tone squelch = Blip(0.0, 0.3, 40, 0.3f, Wave::Square);
        squelch.cutoff = 500.0f;
        squelch.vibratoDepth = 0.05;
        AddTone(out, squelch);
    } else if (name == "eat_money.ogg") {
        out = StereoBuffer(0.35);
        Arpeggio(out, {84, 91}, 0.07, 0.25f, Wave::Square);
        AddHat(out, 0.0, 0.2f, false, 5);
    } else if (name == "atm_casino.ogg") {
        out = StereoBuffer(0.75);
        Arpeggio(out, {72, 76, 79, 84, 88, 91}, 0.08, 0.2f, Wave::Pulse);
        // Continues the run's grid: six notes 0.08 s apart start at 0 to 0.40 s, so the seventh
        // falls at 0.48 s.
        AddTone(out, Blip(0.48, 0.2, 96, 0.18f, Wave::Triangle));
    } else if (name == "coin.ogg") {
        out = StereoBuffer(0.35);
        AddTone(out, Blip(0.0, 0.05, 88, 0.22f, Wave::Square));
        AddTone(out, Blip(0.05, 0.22, 95, 0.22f, Wave::Triangle));
    } else if (name == "dancing_road.ogg") {
        out = StereoBuffer(0.6);
        Arpeggio(out, {67, 71, 74, 79, 74, 79}, 0.09, 0.2f, Wave::Square);
    } else if (name == "gate_true.ogg") {
        out = StereoBuffer(0.55);
        Arpeggio(out, {72, 76, 79}, 0.1, 0.25f, Wave::Pulse);
        AddTone(out, Blip(0.3, 0.15, 84, 0.25f, Wave::Pulse));
    } else if (name == "gates_false.ogg") {
        out = StereoBuffer(0.6);
        Arpeggio(out, {64, 61, 57}, 0.14, 0.25f, Wave::Saw);
    } else if (name == "player_change_skin.ogg") {
        out = StereoBuffer(0.8);
        Arpeggio(out, {72, 79, 84, 88, 91, 96}, 0.06, 0.15f, Wave::Triangle);
        AddNoiseSweep(out, 0.0, 0.7, 0.25f, 2000.0f, 12000.0f, 21);
    } else if (name == "prop_normal.ogg") {
        out = StereoBuffer(0.2);
        Tone pop = Blip(0.0, 0.08, 76, 0.3f, Wave::Sine);
        pop.vibratoDepth = 0.0;
        AddTone(out, pop);
        AddTone(out, Blip(0.04, 0.08, 83, 0.2f, Wave::Sine));
    } else if (name == "props_death.ogg") {
        out = StereoBuffer(0.5);
        AddKick(out, 0.0, 0.8f);
        AddNoiseSweep(out, 0.0, 0.4, 0.4f, 3000.0f, 200.0f, 31);
    } else if (name == "explode_balloon.ogg") {
        out = StereoBuffer(0.35);
        AddSnare(out, 0.0, 0.9f, 41);
        AddHat(out, 0.0, 0.5f, true, 42);
    } else if (name == "fireworks_shot.ogg") {
        out = StereoBuffer(1.1);
        // The whistle ends at 0.55 + 0.04 = 0.59 s, just before the bang at 0.6 s.
        Tone whistle = Blip(0.0, 0.55, 84, 0.12f, Wave::Sine);
        whistle.vibratoDepth = 0.03;
        whistle.vibratoRate = 14.0;
        AddTone(out, whistle);
        AddKick(out, 0.6, 0.7f);
        AddSnare(out, 0.6, 0.8f, 51);
        AddHat(out, 0.62, 0.4f, true, 52);
    } else if (name == "fireworks_endgame.ogg") {
        out = StereoBuffer(2.6);
        constexpr std::array<double, 6> kBangs = {0.0, 0.35, 0.8, 1.1, 1.5, 1.9};
        for (std::size_t i = 0; i < kBangs.size(); ++i) {
            AddKick(out, kBangs[i], 0.5f);
            AddSnare(out, kBangs[i], 0.6f, static_cast<std::uint32_t>(60 + i));
            for (int c = 0; c < 5; ++c) {
                // Seeds step by 8 per bang while each bang uses five, giving 70 to 74, then 78 to
                // 82, so crackles never share noise with each other or with the snares' 60 to 65.
                AddHat(out, kBangs[i] + 0.08 + c * 0.05, 0.25f, false,
                       static_cast<std::uint32_t>(70 + i * 8 + static_cast<std::size_t>(c)));
            }
        }
    } else if (name == "throw_balloon.ogg") {
        out = StereoBuffer(0.7);
        AddNoiseSweep(out, 0.0, 0.65, 0.6f, 400.0f, 5000.0f, 81);
    } else if (name == "button_sound.ogg") {
        out = StereoBuffer(0.12);
        AddTone(out, Blip(0.0, 0.03, 88, 0.3f, Wave::Triangle));
        drive = 2.5f;
    } else {
        out = StereoBuffer(0.2);
        AddTone(out, Blip(0.0, 0.1, 81, 0.2f, Wave::Sine));
    }
    // The 20 ms fade-out brings down whatever still sounds at the buffer's end, which avoids a
    // click.
    Master(out, drive, 0.02);
    return out;
}

}  // namespace songgen
