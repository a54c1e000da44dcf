/*
 * Converts between lanes and x, and draws random values that avoid a given range or set. Both
 * draws work by redrawing until a value is allowed, so each first handles the inputs for which
 * that loop might not end.
 */
#include "game/rules/gildrun_config.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Harbix::Gildrun {
namespace {

bool Contains(std::span<const int> values, std::int64_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Among excluded.size() + 1 consecutive values one is always free, so this stops early.
bool AnyAllowed(int minValue, int maxValue, std::span<const int> excluded) {
    // The 64-bit counter can step past the largest int without overflowing. An empty range
    // (minValue above maxValue) yields false.
    for (std::int64_t v = minValue; v <= maxValue; ++v) {
        if (!Contains(excluded, v)) return true;
    }
    return false;
}

}  // namespace

float GildrunConfig::GetXPositionByIndex(int index) {
    if (index == 0) return LeftPosLimit;
    if (index == 2) return RightPosLimit;
    return 0.0f;
}

// The boundaries lie halfway between lanes, at -1.5 and 1.5: -1.5 gives lane 0, 1.5 gives lane 1
// and 1.6 gives lane 2.
int GildrunConfig::GetIndexByXPosition(float position) {
    if (position <= LeftPosLimit * 0.5f) return 0;
    if (position <= RightPosLimit * 0.5f) return 1;
    return 2;
}

float GildrunConfig::RandomDifferentInRange(float minRange, float maxRange) {
    if (minRange <= LeftPosLimit && maxRange >= RightPosLimit) {
        // Only the exact limits can lie outside such a range, and a float draw practically
        // never hits them: pick a limit that is outside instead of drawing forever.
        const bool leftOutside = minRange == LeftPosLimit;
        const bool rightOutside = maxRange == RightPosLimit;
        // For (-3, 3) both limits remain, for (-3, 5) only -3, for (-4, 3) only 3, and for (-4, 5)
        // nothing, which falls through to the warning.
        if (leftOutside && rightOutside) {
            return engine::Random::RangeInclusive(0, 1) == 0 ? LeftPosLimit : RightPosLimit;
        }
        if (leftOutside) return LeftPosLimit;
        if (rightOutside) return RightPosLimit;
        engine::Log::Warning("RandomDifferentInRange: (" + std::to_string(minRange) + ", " +
                             std::to_string(maxRange) +
                             ") covers the whole road, using the left limit");
        return LeftPosLimit;
    }
    // The ends of the range are allowed: (-1, 1) accepts x up to -1 or from 1 on.
    float x = engine::Random::Range(LeftPosLimit, RightPosLimit);
    while (minRange < x && x < maxRange) x = engine::Random::Range(LeftPosLimit, RightPosLimit);
    return x;
}

int GildrunConfig::RandomDifferentElements(int minValue, int maxValue,
                                           std::span<const int> element) {
    // Without this check the redraw loop below would never end when every value is excluded. The
    // fallback minValue may then itself be an excluded value.
    if (!AnyAllowed(minValue, maxValue, element)) {
        engine::Log::Warning("RandomDifferentElements: no value of [" + std::to_string(minValue) +
                             ", " + std::to_string(maxValue) + "] is allowed, using " +
                             std::to_string(minValue));
        return minValue;
    }
    int value = engine::Random::RangeInclusive(minValue, maxValue);
    while (Contains(element, value)) value = engine::Random::RangeInclusive(minValue, maxValue);
    return value;
}

}  // namespace Harbix::Gildrun
