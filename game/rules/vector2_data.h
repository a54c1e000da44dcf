#pragma once
// A 2-vector as data files write it: {"x": .., "y": ..}.
#include <glm/vec2.hpp>

#include "engine/io/json_mapping.h"

namespace Harbix {

struct Vector2Data {
    float x = 0.0f;
    float y = 0.0f;

    glm::vec2 ToVec2() const { return {x, y}; }
    friend bool operator==(const Vector2Data&, const Vector2Data&) = default;
};
GILDRUN_JSON_RECORD_INLINE(Vector2Data, x, y)

}  // namespace Harbix
