#pragma once
// The rating prompt: stars, a review text, "never" and "cancel". Nothing in the game opens it
// yet. Its template (buttons as children: ButtonClose, ButtonNever, ButtonStar1 .. ButtonStar5
// passing 1 .. 5, ButtonCancel, ButtonSubmit) is registered by RegisterTemplate.
#include <string>
#include <string_view>

#include "game/profile/reward_data_model.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpRateUs : public UIPopUp {
  public:
    static constexpr std::string_view UI_POPUP_RATE_US = "Prefabs/UI_PopUp_RateUs";
    static constexpr int kStarButtons = 5;
    // Stars above this count as a high rating and lead to the store's review.
    static constexpr int kHighRatingAbove = 3;

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpRateUs"; }

    void OnButtonNever();
    void OnButtonStar(int index);
    void OnButtonCancel();
    // An empty review keeps the popup open with a notification.
    void OnButtonSubmit();
    void OnReviewChanged(std::string str);

    void TrackingShowPopup() override;
    void TrackingClosePopup() override;

    int starRate = -1;
    std::string m_contentReview;
    // What the last submit collected.
    RateDataModel m_rateData;
};

}  // namespace Harbix::Gildrun
