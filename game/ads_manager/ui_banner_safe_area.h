#pragma once
// Keeps a screen clear of the ad banner: on a root canvas, while the banner shows, the canvas is
// told that the banner's strip (its height in screen pixels, at the bottom or the top) is
// covered, and lays its whole tree out in the rest of the screen; when the banner goes, the
// canvas has the whole screen again. It follows HxEventID::BannerShown and BannerHidden, and
// reads the banner's state when it is enabled.
//
//   UIBannerSafeArea::AddTo(*canvasObject);  // each screen canvas a banner may cover
//
// Main thread only.
#include <string_view>

#include "engine/core/component.h"
#include "game/base/event_callback.h"

namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

class UIBannerSafeArea : public engine::Component {
  public:
    // Adds the component to a root canvas's object; null (and a warning) without a canvas.
    static UIBannerSafeArea* AddTo(engine::GameObject& canvasObject);

    // Reads the banner's state and sets the canvas's covered strips from it.
    void Refresh();
    // The covered strips, in screen pixels, as last set.
    float CoveredBottom() const { return m_bottom; }
    float CoveredTop() const { return m_top; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "UIBannerSafeArea"; }

  private:
    void Apply(float bottom, float top);

    float m_bottom = 0.0f;
    float m_top = 0.0f;
};

}  // namespace Harbix::Gildrun
