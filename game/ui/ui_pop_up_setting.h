#pragma once
// Sound, music and vibration switches. Each switch image shows one of two sprites: index 0 a
// switch that is off, index 1 one that is on.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpSetting : public UIPopUp {
  public:
    static constexpr int kSound = 0;
    static constexpr int kMusic = 1;
    static constexpr int kVibration = 2;

    std::string_view TypeName() const override { return "UIPopUpSetting"; }

    void Start() override;
    void LoadSettingState();
    // 0 sound, 1 music, 2 vibration.
    void OnButtonSound(int state);

    // Sprite each switch image shows, by switch.
    std::array<std::string, 3> m_arrayToggles;
    std::array<std::string, 2> m_toggleState = {"ui_toggle_off", "ui_toggle_on"};
    // Whether "music_status" is 1, which means the music is switched off.
    bool m_isMusicOn = true;
    // Each switch's face and caption, set by the template; they show what m_arrayToggles says.
    std::array<engine::Handle<engine::ui::Image>, 3> m_imageToggles;
    std::array<engine::Handle<engine::ui::Text>, 3> m_txtToggles;

  private:
    const std::string& Sprite(bool on) const { return m_toggleState[on ? 1 : 0]; }
    void ShowToggle(int state, bool on);
};

}  // namespace Harbix::Gildrun
