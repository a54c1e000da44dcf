/*
 * Records haptic impacts: each one raises the counter of its strength, writes a log line and
 * reports an audio cue with the strength's name and pulse length. The counters are atomics shared
 * by the whole process and keep growing until ResetCounts.
 */
#include "engine/platform/haptics.h"

#include <array>
#include <atomic>
#include <string_view>

#include "engine/core/audio_cues.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Indexed by the enum's value, so a new strength needs a larger array.
std::array<std::atomic<int>, 3> g_counts{};

// A value outside the array counts as Light, the same fallback as after the switches below.
std::size_t IndexOf(HapticImpact impact) {
    const auto i = static_cast<std::size_t>(impact);
    return i < g_counts.size() ? i : 0;
}

// Whole lines, so logging a pulse (one comes with every item touched) allocates nothing.
std::string_view MessageOf(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "Haptics: light impact";
        case HapticImpact::Medium:
            return "Haptics: medium impact";
        case HapticImpact::Heavy:
            return "Haptics: heavy impact";
    }
    return "Haptics: light impact";
}

std::string_view NameOf(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "light";
        case HapticImpact::Medium:
            return "medium";
        case HapticImpact::Heavy:
            return "heavy";
    }
    return "light";
}

}  // namespace

void Haptics::Impact(HapticImpact impact) {
    ++g_counts[IndexOf(impact)];
    Log::Info(MessageOf(impact));
    AudioCues::Report({AudioCue::Kind::Haptic, NameOf(impact), {}, DurationMs(impact)});
}

int Haptics::DurationMs(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return 20;
        case HapticImpact::Medium:
            return 40;
        case HapticImpact::Heavy:
            return 60;
    }
    return 20;
}

int Haptics::Count(HapticImpact impact) {
    return g_counts[IndexOf(impact)].load();
}

// The counters are read one after another, so an impact from another thread during the loop may be
// missed.
int Haptics::TotalCount() {
    int total = 0;
    for (const auto& c : g_counts) total += c.load();
    return total;
}

void Haptics::ResetCounts() {
    for (auto& c : g_counts) c.store(0);
}

}  // namespace engine
