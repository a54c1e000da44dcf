/*
 * Renders tones, drums and noise sweeps by adding samples to a stereo buffer. Each Add function
 * asks Span for its sample range, computes its voice there and adds it to what the buffer already
 * holds, so the order of voices does not matter beyond float rounding. Master must come last and
 * once, since it scales, clips and fades the finished mix in place. Noise is seeded per call, so
 * equal arguments give equal samples.
 */
#include "tools/songgen/synth.h"

#include <algorithm>
#include <cmath>

namespace songgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: cheap, deterministic noise.
struct Noise {
    // Xorshift never leaves state zero, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x1234567u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
    std::uint32_t state;
};

// Gives the share of the distance to the input that a low-pass moves per sample. The clamp keeps
// it between 0 and 1, where the filter stays stable, even when a cutoff sum runs out of range.
float OnePoleCoefficient(float cutoffHz) {
    const float c = std::clamp(cutoffHz, 20.0f, 18000.0f);
    return 1.0f - std::exp(static_cast<float>(-kTwoPi) * c / kSampleRate);
}

// Takes the phase in cycles and keeps its fraction. The triangle, for example, gives -1 at 0, 0 at
// 0.25 and 1 at 0.5.
float Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Pulse:
            // High for a quarter of the cycle and -0.33 for the rest, which averages close to
            // zero: 0.25 - 0.2475.
            return p < 0.25 ? 1.0f : -0.33f;
    }
    return 0.0f;
}

// Equal-power pan gains.
void PanGains(float pan, float& left, float& right) {
    // Maps pan -1 to 1 onto 0 to a quarter turn; the centre gives 0.7071 on both sides.
    const float angle =
        (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(kTwoPi) * 0.5f;
    left = std::cos(angle);
    right = std::sin(angle);
}

// Sample range [first, last) of a sound starting at `start` lasting `seconds`, clipped to the
// buffer.
bool Span(const StereoBuffer& out, double start, double seconds, std::size_t& first,
          std::size_t& last) {
    // A negative start must be refused before the cast to an unsigned index.
    if (start < 0.0) return false;
    first = static_cast<std::size_t>(start * kSampleRate);
    last = std::min(out.Frames(), first + static_cast<std::size_t>(seconds * kSampleRate));
    // False when nothing falls inside the buffer, and the callers then add nothing. A 0.45 s sound
    // starting at 0.9 s in a 1 s buffer keeps only its first 0.1 s.
    return first < last;
}

}  // namespace

// A negative length gives an empty buffer. The right channel copies the left one's size, so left
// must be declared first.
StereoBuffer::StereoBuffer(double seconds)
    : left(static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate), 0.0f),
      right(left.size(), 0.0f) {}

// Note 69 is 440 Hz and twelve notes down halve it, so 57 gives 220 Hz.
double MidiToFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Runs oscillator, low-pass and envelope for each sample. The attack must be shorter than the
// length: the release starts from a level that only the hold stage records.
void AddTone(StereoBuffer& out, const Tone& tone) {
    std::size_t first = 0;
    std::size_t last = 0;
    const double total = tone.length + tone.release;
    if (!Span(out, tone.start, total, first, last)) return;
    float panL = 0.0f;
    float panR = 0.0f;
    PanGains(tone.pan, panL, panR);
    const double step = tone.frequency / kSampleRate;
    const double detuneRatio = std::pow(2.0, tone.detune / 1200.0);
    // Halving the two detuned voices keeps their sum within the peak of a single one.
    const float mix = tone.detune != 0.0 ? 0.5f : 1.0f;
    double phase = 0.0;
    // Starts the second voice a quarter cycle away so that the pair is not in step.
    double phase2 = 0.25;
    float filtered = 0.0f;
    float releaseFrom = 0.0f;
    // Exponentials as running products: one multiply per sample instead of exp().
    const double decayStep = std::exp(-3.0 / (std::max(tone.decay, 1e-4) * kSampleRate));
    // After tone.decay seconds this product has fallen to e^-3, about 0.05. With a sustain of 0.4
    // the envelope is then 0.4 + 0.6 × 0.05 = 0.43.
    double decayTerm = 1.0;
    const float cutoffStep32 =
        static_cast<float>(std::exp(-32.0 / (std::max(tone.decay, 1e-3) * kSampleRate)));
    float cutoffExtra = tone.cutoffDecay;
    float coefficient = OnePoleCoefficient(tone.cutoff + cutoffExtra);
    const std::size_t attackEnd = first + static_cast<std::size_t>(tone.attack * kSampleRate);
    const std::size_t holdEnd = first + static_cast<std::size_t>(tone.length * kSampleRate);
    // At least one frame, because the release divides by it.
    const std::size_t releaseFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(tone.release * kSampleRate));
    for (std::size_t i = first; i < last; ++i) {
        float env;
        if (i < attackEnd) {
            env = static_cast<float>(i - first) / static_cast<float>(attackEnd - first);
        } else if (i < holdEnd) {
            env = tone.sustain + (1.0f - tone.sustain) * static_cast<float>(decayTerm);
            decayTerm *= decayStep;
            // Remembered so that the release continues from the level reached, without a jump.
            releaseFrom = env;
        } else {
            const float r = static_cast<float>(i - holdEnd) / static_cast<float>(releaseFrames);
            env = releaseFrom * std::max(0.0f, 1.0f - r);
        }
        double rate = step;
        if (tone.vibratoDepth > 0.0) {
            const double t = static_cast<double>(i - first) / kSampleRate;
            // Vibrato waits 0.12 s, so shorter notes stay steady; a depth of 0.05 swings the
            // frequency by 5 %.
            if (t > 0.12) rate *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
        }
        phase += rate;
        if (phase >= 1.0) phase -= 1.0;
        float sample = Oscillator(tone.wave, phase);
        if (tone.detune != 0.0) {
            phase2 += rate * detuneRatio;
            if (phase2 >= 1.0) phase2 -= 1.0;
            sample = mix * (sample + Oscillator(tone.wave, phase2));
        }
        // The filter coefficient needs an exp(), so a moving cutoff is updated only every 32
        // samples; cutoffStep32 is the decay over that span.
        if (tone.cutoffDecay != 0.0f && ((i - first) & 31u) == 0) {
            coefficient = OnePoleCoefficient(tone.cutoff + cutoffExtra);
            cutoffExtra *= cutoffStep32;
        }
        filtered += coefficient * (sample - filtered);
        const float v = filtered * env * tone.gain;
        out.left[i] += v * panL;
        out.right[i] += v * panR;
    }
}

void AddKick(StereoBuffer& out, double start, float gain) {
    std::size_t first = 0;
    std::size_t last = 0;
    if (!Span(out, start, 0.45, first, last)) return;
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        // The pitch drops from 158 Hz towards 48 Hz and is near 53.5 Hz after 0.1 s. Adding it up
        // in the phase keeps the wave continuous while it falls.
        const double frequency = 48.0 + 110.0 * std::exp(-t * 30.0);
        phase += frequency / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t * 7.0);
        // A 4 ms ramp from 0.5 to 0 gives the hit its edge.
        const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.5 : 0.0;
        const float v = static_cast<float>((body + click) * gain);
        out.left[i] += v * 0.7071f;
        out.right[i] += v * 0.7071f;
    }
}

void AddSnare(StereoBuffer& out, double start, float gain, std::uint32_t seed) {
    std::size_t first = 0;
    std::size_t last = 0;
    if (!Span(out, start, 0.25, first, last)) return;
    Noise noise(seed);
    float low = 0.0f;
    const float a = OnePoleCoefficient(1800.0f);
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const float n = noise.Next();
        low += a * (n - low);
        const float bright = n - low;  // high-passed noise for the snares' rattle
        phase += 185.0 / kSampleRate;
        // The 185 Hz body fades faster than the rattle, at rate 30 against 18, so the noise is
        // left at the end.
        const float tone = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 30.0));
        const float v =
            (bright * static_cast<float>(std::exp(-t * 18.0)) * 0.8f + tone * 0.5f) * gain;
        out.left[i] += v * 0.75f;
        out.right[i] += v * 0.65f;
    }
}

void AddHat(StereoBuffer& out, double start, float gain, bool open, std::uint32_t seed) {
    std::size_t first = 0;
    std::size_t last = 0;
    // The rates suit the two lengths: an open hat is down to about 4 % when cut at 0.35 s, a
    // closed one to about 2 % at 0.09 s.
    const double decay = open ? 9.0 : 45.0;
    if (!Span(out, start, open ? 0.35 : 0.09, first, last)) return;
    Noise noise(seed);
    float low = 0.0f;
    const float a = OnePoleCoefficient(7000.0f);
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const float n = noise.Next();
        low += a * (n - low);
        const float v = (n - low) * static_cast<float>(std::exp(-t * decay)) * gain;
        out.left[i] += v * 0.55f;
        out.right[i] += v * 0.8f;
    }
}

void AddNoiseSweep(StereoBuffer& out, double start, double length, float gain, float fromHz,
                   float toHz, std::uint32_t seed) {
    std::size_t first = 0;
    std::size_t last = 0;
    if (!Span(out, start, length, first, last)) return;
    Noise noise(seed);
    float low = 0.0f;
    // Measured on the clipped range, so a sweep cut short by the buffer still reaches toHz and
    // fades out.
    const double n = static_cast<double>(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const double x = static_cast<double>(i - first) / n;
        const float cutoff = fromHz + (toHz - fromHz) * static_cast<float>(x);
        low += OnePoleCoefficient(cutoff) * (noise.Next() - low);
        // Half a sine wave: silent at the start, full in the middle and back near zero at the end.
        const float env = static_cast<float>(std::sin(x * kTwoPi * 0.5));
        const float v = low * env * gain;
        out.left[i] += v;
        out.right[i] += v;
    }
}

// Raises the mix by drive, bends it into range, then applies a 10 ms fade-in and the requested
// fade-out. At drive 3 a sample of 1 becomes 3 / (1 + 3) = 0.75. The fades follow the clip, so
// they stay linear.
void Master(StereoBuffer& buffer, float drive, double fadeOutSeconds) {
    const std::size_t frames = buffer.Frames();
    const std::size_t fadeIn = std::min<std::size_t>(frames, kSampleRate / 100);
    // A fade longer than the buffer is limited to the whole buffer.
    const std::size_t fadeOut =
        std::min(frames, static_cast<std::size_t>(fadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        float g = 1.0f;
        if (i < fadeIn) g = static_cast<float>(i) / static_cast<float>(fadeIn);
        if (i + fadeOut >= frames && fadeOut > 0) {
            g *= static_cast<float>(frames - i) / static_cast<float>(fadeOut);
        }
        for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
            const float x = (*channel)[i] * drive;
            (*channel)[i] = g * x / (1.0f + std::fabs(x));  // soft clip, never above 1
        }
    }
}

}  // namespace songgen
