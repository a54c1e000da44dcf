#pragma once
// A simple particle effect (sparkles, coins, dust) named by `kind`. Play restarts it; it runs for
// `duration` seconds unless it loops. The renderer draws what is playing.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class ParticleEffect : public Component {
  public:
    std::string kind;
    glm::vec4 color{1.0f};
    float duration = 1.0f;
    bool loop = false;
    // Size and spread of the particles against the kind's own (a burst on a beat is bigger).
    float scale = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds since the last Play.
    float Elapsed() const { return m_elapsed; }
    int PlayCount() const { return m_playCount; }

    void Update() override;
    void OnDisable() override { m_playing = false; }
    std::string_view TypeName() const override { return "ParticleEffect"; }

  private:
    bool m_playing = false;
    float m_elapsed = 0.0f;
    int m_playCount = 0;
};

}  // namespace engine
