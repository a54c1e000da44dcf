/*
 * Builds the rating popup and handles its buttons: stars, feedback text, cancel and refusal.
 * RegisterTemplate hands Build to the template registry, and Build creates the popup with one
 * child object per button, each calling back into the component. The handlers record the outcome
 * in the profile or in the component, report events through optional service hooks, and close the
 * popup.
 */
#include "game/profile/ui_pop_up_rate_us.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/platform/wall_clock.h"
#include "game/profile/profile_manager.h"
#include "game/profile/profile_services.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;

// The hook may be unset; the event is then dropped.
void LogEvent(std::string_view name) {
    if (auto& log = ProfileServices::Get().LogEvent) log(name);
}

// Without a localisation hook the term itself is shown.
std::string Localized(std::string_view term) {
    auto& localize = ProfileServices::Get().Localize;
    return localize ? localize(term) : std::string(term);
}

void Notify(std::string_view title, std::string_view description) {
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) {
        engine::Log::Warning("[UI] no popup manager for the notification " + std::string(title));
        return;
    }
    manager->CreateNotificationPopUp(Localized(title), Localized(description));
}

// Zero-padded year, month and day without separators, so the texts sort by date as plain strings.
std::string Today() {
    const engine::DateTime now = engine::WallClock::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.year, now.month, now.day);
    return text;
}

template <class Handler>
void AddButton(GameObject* popup, std::string name, engine::Handle<UIPopUpRateUs> self,
               Handler handler) {
    auto* button = GameObject::Create(std::move(name), popup)->AddComponent<UIButton>();
    // The listener holds a handle, not a pointer, so a click that arrives after the popup is gone
    // does nothing.
    button->AddListener([self, handler] {
        if (UIPopUpRateUs* p = self.Get()) handler(*p);
    });
}

GameObject* Build(GameObject* parent) {
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpRateUs::UI_POPUP_RATE_US)), parent);
    auto* popup = root->AddComponent<UIPopUpRateUs>();
    popup->m_btnClosePopUp = GameObject::Create("ButtonClose", root)->AddComponent<UIButton>();
    engine::Handle<UIPopUpRateUs> self(popup);
    AddButton(root, "ButtonNever", self, [](UIPopUpRateUs& p) { p.OnButtonNever(); });
    for (int star = 1; star <= UIPopUpRateUs::kStarButtons; ++star) {
        // The star number is captured by value, so each button keeps its own after the loop moves
        // on.
        AddButton(root, "ButtonStar" + std::to_string(star), self,
                  [star](UIPopUpRateUs& p) { p.OnButtonStar(star); });
    }
    AddButton(root, "ButtonCancel", self, [](UIPopUpRateUs& p) { p.OnButtonCancel(); });
    AddButton(root, "ButtonSubmit", self, [](UIPopUpRateUs& p) { p.OnButtonSubmit(); });
    return root;
}

}  // namespace

void UIPopUpRateUs::RegisterTemplate() {
    engine::Templates::Register(std::string(UI_POPUP_RATE_US), Build);
}

void UIPopUpRateUs::TrackingShowPopup() {
    LogEvent("popup_rate_show");
}

void UIPopUpRateUs::TrackingClosePopup() {
    LogEvent("popup_rate_close");
}

void UIPopUpRateUs::OnButtonNever() {
    // A refusal sets the same flag as a high rating, so the flag does not prove that a rating was
    // given.
    ProfileManager::Instance().SetIsRated(true);
    ClosePopUp(true);
}

void UIPopUpRateUs::OnButtonStar(int index) {
    starRate = index;
    if (auto& log = ProfileServices::Get().LogEventParameter) {
        log("popup_rate_rating", "id", std::to_string(index));
    }
    // Only a rating above the threshold sets the flag and asks for a store review; a lower one is
    // logged and leaves the profile unchanged.
    if (index > kHighRatingAbove) {
        ProfileManager::Instance().SetIsRated(true);
        if (auto& review = ProfileServices::Get().RequestReview) review();
    }
    ClosePopUp(true);
}

void UIPopUpRateUs::OnButtonCancel() {
    LogEvent("popup_rate_close_review");
    ClosePopUp(true);
}

void UIPopUpRateUs::OnReviewChanged(std::string str) {
    m_contentReview = std::move(str);
}

void UIPopUpRateUs::OnButtonSubmit() {
    // Only a completely empty text is refused, and the popup stays open for another try. Spaces
    // alone pass.
    if (m_contentReview.empty()) {
        Notify("FAILED", "WRITE_YOUR_FEEDBACK");
        return;
    }
    // Filled before closing; the steps after ClosePopUp touch no member, so they do not need the
    // popup to exist.
    m_rateData = RateDataModel{starRate, m_contentReview, Today()};
    ClosePopUp(true);
    Notify("SUCCESS", "THANKS_FOR_REVIEW");
    LogEvent("popup_rate_review");
}

}  // namespace Harbix::Gildrun
