#pragma once
// One in-run emitter of an audio event, on a child object named "Sfx". The audio layer keeps
// one voice per event path, so the emitter holds a claim on that voice: it counts as playing
// while it holds the claim and the voice still sounds.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class SoundIngameEmitter : public engine::Component {
  public:
    std::string m_event;

    // Starts the event's voice, unless the player switched sound off.
    void Play();
    // Gives up the claim; the voice goes on for any other emitter of the event.
    void Release() { m_claimed = false; }
    bool IsClaimed() const { return m_claimed; }
    bool IsPlaying() const;

    void OnDisable() override;
    std::string_view TypeName() const override { return "SoundIngameEmitter"; }

  private:
    bool m_claimed = false;
};

}  // namespace Harbix::Gildrun
