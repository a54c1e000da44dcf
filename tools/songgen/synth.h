#pragma once
// Voices that add themselves into a stereo buffer: drums from shaped noise and swept sines,
// pitched voices from simple oscillators with envelopes and a one-pole filter.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace songgen {

inline constexpr int kSampleRate = 44100;

struct StereoBuffer {
    explicit StereoBuffer(double seconds);
    std::size_t Frames() const { return left.size(); }
    std::vector<float> left;
    std::vector<float> right;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

struct Tone {
    double start = 0.0;    // seconds
    double length = 0.25;  // held time in seconds, before the release
    double frequency = 440.0;
    float gain = 0.2f;
    float pan = 0.0f;  // -1 left .. 1 right
    Wave wave = Wave::Saw;
    double attack = 0.005;
    double decay = 0.1;
    float sustain = 0.7f;
    double release = 0.05;
    float cutoff = 4000.0f;     // one-pole low-pass, Hz
    float cutoffDecay = 0.0f;   // extra cutoff at the onset, falling off over the decay
    double vibratoDepth = 0.0;  // fraction of the frequency
    double vibratoRate = 5.5;
    double detune = 0.0;  // a second oscillator this many cents up, at the same level
};

double MidiToFrequency(double midi);

void AddTone(StereoBuffer& out, const Tone& tone);
void AddKick(StereoBuffer& out, double start, float gain);
void AddSnare(StereoBuffer& out, double start, float gain, std::uint32_t seed);
void AddHat(StereoBuffer& out, double start, float gain, bool open, std::uint32_t seed);
// A sweep of filtered noise, for risers and whooshes.
void AddNoiseSweep(StereoBuffer& out, double start, double length, float gain, float fromHz,
                   float toHz, std::uint32_t seed);

// Soft limit and fade the ends so the file starts and stops without a click.
void Master(StereoBuffer& buffer, float drive, double fadeOutSeconds);

}  // namespace songgen
