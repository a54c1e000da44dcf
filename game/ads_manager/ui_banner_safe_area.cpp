/*
 * Tells a canvas which strip of the screen the visible banner covers. Both banner events and
 * OnEnable lead to Refresh, which reads the state from the ads manager, and Apply passes it to the
 * canvas only when it has changed. Disabling stops the listening but leaves the last strip in
 * place until Refresh runs again.
 */
#include "game/ads_manager/ui_banner_safe_area.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/ads_manager/ads_manager.h"
#include "game/base/event_dispatcher_extension.h"

namespace Harbix::Gildrun {

UIBannerSafeArea* UIBannerSafeArea::AddTo(engine::GameObject& canvasObject) {
    if (!canvasObject.GetComponent<engine::ui::Canvas>()) {
        engine::Log::Warning("[UI] " + canvasObject.Name() +
                             " has no canvas to keep clear of the banner");
        return nullptr;
    }
    if (auto* existing = canvasObject.GetComponent<UIBannerSafeArea>()) return existing;
    return canvasObject.AddComponent<UIBannerSafeArea>();
}

void UIBannerSafeArea::OnEnable() {
    RegisterListener(this, HxEventID::BannerShown, MakeCallback(this, &UIBannerSafeArea::Refresh));
    RegisterListener(this, HxEventID::BannerHidden, MakeCallback(this, &UIBannerSafeArea::Refresh));
    // A banner that came or went while this screen was away.
    Refresh();
}

void UIBannerSafeArea::OnDisable() {
    // These removals mirror the registrations in OnEnable; an event added there needs its removal
    // here.
    RemoveListener(this, HxEventID::BannerShown, MakeCallback(this, &UIBannerSafeArea::Refresh));
    RemoveListener(this, HxEventID::BannerHidden, MakeCallback(this, &UIBannerSafeArea::Refresh));
}

void UIBannerSafeArea::Refresh() {
    // Without an ads manager there is no banner to make room for.
    const AdsManager* ads = AdsManager::InstanceIfExists();
    const float height = ads ? static_cast<float>(ads->VisibleBannerHeight()) : 0.0f;
    const bool top = ads && ads->IsBannerAtTop();
    // The whole height goes to one edge and the other gets 0: 120 px at the top becomes Apply(0,
    // 120). Without a manager both are 0, which uncovers the canvas.
    Apply(top ? 0.0f : height, top ? height : 0.0f);
}

void UIBannerSafeArea::Apply(float bottom, float top) {
    // Both fields start at 0, so a first refresh without a banner neither logs nor touches the
    // canvas.
    if (bottom == m_bottom && top == m_top) return;
    m_bottom = bottom;
    m_top = top;
    engine::Log::Info("[UI] " + gameObject().Name() + " keeps " +
                      std::to_string(static_cast<int>(bottom + top)) + " px " +
                      (top > 0.0f ? "at the top" : "at the bottom") + " clear of the banner");
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) {
        canvas->coveredBottom = bottom;
        canvas->coveredTop = top;
    }
}

}  // namespace Harbix::Gildrun
