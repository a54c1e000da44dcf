#pragma once
// A 2-vector as data files write it: {"x": .., "y": ..}.
#include <glm/vec2.hpp>

#include "engine/io/json_record.h"

namespace Harbix {

struct Vector2Data {
    float x = 0.0f;
    float y = 0.0f;

    glm::vec2 ToVec2() const { return {x, y}; }
    friend bool operator==(const Vector2Data&, const Vector2Data&) = default;
};
GILDRUN_JSON_TEXT(Vector2Data)  // mapped in rules_json.cpp

}  // namespace Harbix
