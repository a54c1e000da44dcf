#pragma once
// A pair of wings on the runner's back beating slowly: each side swings about its root, the two
// in mirror.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class WingFlap : public engine::Component {
  public:
    engine::Handle<engine::GameObject> m_left;
    engine::Handle<engine::GameObject> m_right;
    float m_amplitude = 14.0f;  // degrees each way about the rest angle
    float m_rest = 12.0f;       // degrees swept back at rest, so the wings spread behind
    float m_beatsPerSecond = 1.2f;
    float m_phase = 0.0f;

    std::string_view TypeName() const override { return "WingFlap"; }
    void Update() override;
};

}  // namespace Harbix::Gildrun
