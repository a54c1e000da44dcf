/*
 * Takes the ad's height off one edge of the main board, at Start when auto resize is on and again
 * on each ResizeBoard call. The position comes from the remote config; DoResizeBoard sizes the
 * placeholder and moves the board's edge, then SetupTopOptional hides top pieces that are not
 * needed. It listens for no banner events, so a later change needs another call.
 */
#include "game/ads_manager/ui_banner_auto_resize.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/ads_manager/ads_manager.h"
#include "game/content/remote_config.h"
#include "game/ui/excute_rec_tranform.h"
#include "game/ui/ui_extensions.h"

namespace Harbix::Gildrun {

void UIBannerAutoResize::Start() {
    if (m_isAutoResize) ResizeBoard();
}

void UIBannerAutoResize::ResizeBoard() {
    DoResizeBoard(RemoteConfig::Current().BannerPosition, m_isMREC);
    SetupTopOptional();
}

float UIBannerAutoResize::AdHeightInCanvasUnits(bool isMrec) const {
    // Without an ads manager there is no banner to make room for.
    AdsManager* ads = AdsManager::InstanceIfExists();
    const int pixels = !ads ? 0 : (isMrec ? ads->GetMRECHeight() : ads->GetBannerHeight());
    float scale = 1.0f;
    if (const engine::ui::Canvas* canvas = m_mainCanvas.Get()) {
        // A scaler's computed factor is preferred to the canvas's own; with no canvas the scale
        // stays 1 and units equal pixels.
        if (const auto* scaler = canvas->gameObject().GetComponent<engine::ui::CanvasScaler>()) {
            scale = UIExtensions::GetScaleFactor(*scaler);
        } else {
            scale = canvas->scaleFactor;
        }
    }
    // For example, 150 px at scale 1.5 is 100 units; a scale of zero or less gives 0 instead of a
    // bad division.
    return scale > 0.0f ? static_cast<float>(pixels) / scale : 0.0f;
}

void UIBannerAutoResize::DoResizeBoard(int bannerPosition, bool isMrec) {
    m_isMREC = isMrec;
    if (bannerPosition == BANNER_NONE) return;
    const float height = AdHeightInCanvasUnits(isMrec);
    engine::ui::RectTransform* board = m_boardResizer.Get();
    if (bannerPosition == BANNER_TOP) {
        if (auto* top = m_topAd.Get()) ExcuteRecTranform::SetHeight(*top, height);
        // Negative because the top edge moves down. The offset is set, not added to, so repeated
        // calls do not shrink the board further.
        if (board) board->SetOffsetMax({board->OffsetMax().x, -height});
    } else {
        if (auto* bottom = m_bottomAd.Get()) ExcuteRecTranform::SetHeight(*bottom, height);
        if (board) board->SetOffsetMin({board->OffsetMin().x, height});
    }
}

void UIBannerAutoResize::SetupTopOptional() {
    AdsManager* ads = AdsManager::InstanceIfExists();
    const bool bannerAvailable = ads && ads->IsBannerAvailable();
    if (engine::GameObject* safeArea = m_topSafeArea.Get(); safeArea && !bannerAvailable) {
        safeArea->SetActive(false);
    }
    if (RemoteConfig::Current().BannerDisableDisplay) {
        if (auto* top = m_topAd.Get()) top->gameObject().SetActive(false);
    }
}

}  // namespace Harbix::Gildrun
