#pragma once
// A preloaded set of sound emitters per audio event, so that quick repeats of one sound do not
// make objects during the run. PlaySound hands out a free emitter's index; StopSound stops one
// emitter or all of an event.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/road/sound_ingame_data.h"
#include "game/road/sound_ingame_emitter.h"

namespace Harbix::Gildrun {

class SoundIngameController : public engine::Component {
  public:
    static constexpr std::string_view SFX_NAME = "Sfx";

    // Set on the template.
    std::vector<SoundIngameData> m_listSound;
    std::map<std::string, std::vector<engine::Handle<SoundIngameEmitter>>, std::less<>>
        m_dicSoundInstance;
    std::map<std::string, bool, std::less<>> m_dicAllowInstantiateMore;

    // Makes the preloaded emitters of every entry with an event.
    virtual void PreloadSoundInstance();
    // The index of the emitter now playing eventPath, or -1 (unknown path, or all busy and no
    // more allowed).
    int PlaySound(std::string_view eventPath);
    // Whether anything was stopped: stopAll stops every emitter of the path, otherwise only id.
    bool StopSound(std::string_view eventPath, int id, bool stopAll);

    void Awake() override { PreloadSoundInstance(); }
    std::string_view TypeName() const override { return "SoundIngameController"; }

  private:
    SoundIngameEmitter* MakeEmitter(std::string_view eventPath);
    // Stops the event's voice once no emitter of it holds a claim.
    static void StopVoiceIfUnclaimed(std::string_view eventPath,
                                     const std::vector<engine::Handle<SoundIngameEmitter>>& list);
};

}  // namespace Harbix::Gildrun
