#include "engine/platform/haptics.h"

#include <array>
#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

std::array<std::atomic<int>, 3> g_counts{};

std::size_t IndexOf(HapticImpact impact) {
    const auto i = static_cast<std::size_t>(impact);
    return i < g_counts.size() ? i : 0;
}

const char* NameOf(HapticImpact impact) {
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
    Log::Info(std::string("Haptics: ") + NameOf(impact) + " impact");
}

int Haptics::Count(HapticImpact impact) {
    return g_counts[IndexOf(impact)].load();
}

int Haptics::TotalCount() {
    int total = 0;
    for (const auto& c : g_counts) total += c.load();
    return total;
}

void Haptics::ResetCounts() {
    for (auto& c : g_counts) c.store(0);
}

}  // namespace engine
