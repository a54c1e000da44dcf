#pragma once
// A curve of keyframes with Hermite tangents, used as a custom ease (time and value usually in
// [0, 1]). Outside its keys the curve holds the first or last value.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a non-finite time or value are dropped (logged).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow start, slow finish.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // An empty curve evaluates to 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return m_keys; }

  private:
    void Normalize();

    std::vector<Keyframe> m_keys;
};

}  // namespace engine
