/*
 * Sets the match value of the CanvasScaler on the same object from the screen's height-to-width
 * ratio.
 */
#include "game/ui/canvas_auto_scaler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas_scaler.h"

namespace Harbix::Gildrun {

void CanvasAutoScaler::Awake() {
    if (!m_isManualScale) DoScale();
}

void CanvasAutoScaler::DoScale() {
    auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Warning("[CanvasAutoScaler] no CanvasScaler on " + gameObject().Name());
        return;
    }
    // The casts keep the fraction: 1920 by 1080 gives about 1.78 and takes m_scaleMobile, 2048 by
    // 1536 gives 1.33 and takes m_scaleTablet.
    const float ratio = static_cast<float>(engine::DeviceInfo::ScreenHeight()) /
                        static_cast<float>(engine::DeviceInfo::ScreenWidth());
    scaler->matchWidthOrHeight = ratio < TABLET_RATIO ? m_scaleTablet : m_scaleMobile;
}

}  // namespace Harbix::Gildrun
