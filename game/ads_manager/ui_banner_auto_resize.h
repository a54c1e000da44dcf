#pragma once
// Keeps a screen's main board clear of the ad banner: the board gives up the banner's height at
// the top or bottom (the remote BannerPosition: 0 none, 2 top, else bottom), and a placeholder
// as tall as the banner fills that space. The banner (or medium rectangle) height comes from the
// ads manager in screen pixels and is turned into canvas units.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Harbix::Gildrun {

class UIBannerAutoResize : public engine::Component {
  public:
    static constexpr int BANNER_NONE = 0;
    static constexpr int BANNER_TOP = 2;

    bool m_isAutoResize = true;
    engine::Handle<engine::ui::Canvas> m_mainCanvas;
    engine::Handle<engine::ui::RectTransform> m_boardResizer;
    engine::Handle<engine::ui::RectTransform> m_topAd;
    engine::Handle<engine::ui::RectTransform> m_bottomAd;
    engine::Handle<engine::GameObject> m_topSafeArea;  // may be absent
    bool m_isMREC = false;

    void ResizeBoard();
    void DoResizeBoard(int bannerPosition, bool isMrec);
    void SetupTopOptional();

    void Start() override;
    std::string_view TypeName() const override { return "UIBannerAutoResize"; }

  private:
    float AdHeightInCanvasUnits(bool isMrec) const;
};

}  // namespace Harbix::Gildrun
