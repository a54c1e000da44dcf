#pragma once
// On-screen frame-time display: smoothed frame time and the text a UI label shows. Hidden in
// debug mode (an active display shows in release builds only).
#include <string>
#include <string_view>

#include "engine/core/component.h"

class FPS : public engine::Component {
  public:
    static constexpr float kSmoothing = 0.1f;

    // Smoothed frame time, in seconds.
    float deltaTime = 0.0f;
    // "16.7 ms (60 fps)"
    std::string m_showFps;

    FPS();
    std::string_view TypeName() const override { return "FPS"; }
    void Start() override;
    void Update() override;
};
