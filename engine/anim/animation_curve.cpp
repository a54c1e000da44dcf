/*
 * Builds keyframe curves and samples them with cubic Hermite interpolation. Both key-taking
 * constructors pass through Normalize, so Evaluate can rely on finite keys in time order and find
 * its segment by binary search.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) {
    Normalize();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Normalize();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Linear(0, 0, 2, 1) gives a slope of 0.5 on both keys; equal times get slope 0 instead of a
    // division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

void AnimationCurve::Normalize() {
    // Tangents are checked too, since they enter the sum in Evaluate, and a NaN time would break
    // the ordering the sort needs.
    const auto bad = [](const Keyframe& k) {
        return !std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
               !std::isfinite(k.outTangent);
    };
    const auto before = m_keys.size();
    std::erase_if(m_keys, bad);
    if (m_keys.size() != before) {
        Log::Warning("AnimationCurve: dropped " + std::to_string(before - m_keys.size()) +
                     " key(s) with non-finite numbers");
    }
    // Stable, so keys with equal times keep the order they were given in, which decides the value
    // on each side of a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // For a time strictly between the first and last keys, next is the first key later than time,
    // so it has a predecessor. With keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis; tangents are slopes per unit time, so they scale with the span.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // EaseInOut(0, 0, 1, 1) at 0.25 has only the h01 term left: -2 * 0.015625 + 3 * 0.0625 =
    // 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
