/*
 * Builds the rating popup and handles its buttons. Those made by AddButton hold a handle to the
 * popup and call one OnButton method, which acts on the answer and closes the popup; only a submit
 * with no text keeps it open. Typing flows through the input field into m_contentReview, which a
 * submit packs into m_rateData with the last star and the day. "Never" and a high star both mark
 * the profile as rated.
 */
#include "game/home/ui_pop_up_rate_us.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/input_field.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;

void LogEvent(std::string_view name) {
    Ports::Analytics().LogEvent(name);
}

// Notification texts pass through here, so WRITE_YOUR_FEEDBACK appears under that very name if the
// localization returns nothing for it.
std::string Localized(std::string_view term) {
    // The popup shows what it gets, so a term without a text shows as itself.
    std::string text = Ports::Localization().Text(term);
    return text.empty() ? std::string(term) : text;
}

// Without a popup manager the message is dropped with a warning; the caller isn't told and carries
// on.
void Notify(std::string_view title, std::string_view description) {
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) {
        engine::Log::Warning("[UI] no popup manager for the notification " + std::string(title));
        return;
    }
    manager->CreateNotificationPopUp(Localized(title), Localized(description));
}

// Zero padding keeps month and day two digits wide, so month 4 and day 9 end the text as 0409.
// With a four-digit year the text takes eight characters and the terminator.
std::string Today() {
    const engine::DateTime now = engine::WallClock::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.year, now.month, now.day);
    return text;
}

// The listener keeps a handle rather than a pointer, so a tap that comes after the popup is gone
// finds null and does nothing.
template <class Handler>
GameObject* AddButton(GameObject* popup, std::string name, engine::Handle<UIPopUpRateUs> self,
                      Handler handler) {
    auto* button = GameObject::Create(std::move(name), popup)->AddComponent<UIButton>();
    button->AddListener([self, handler] {
        if (UIPopUpRateUs* p = self.Get()) handler(*p);
    });
    return &button->gameObject();
}

// A panel: five gold stars, a review line, submit, and "never" / "cancel" under it.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{940.0f, 1120.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpRateUs::UI_POPUP_RATE_US)), parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpRateUs>();
    // The close button goes into the inherited field and gets no listener here, unlike the buttons
    // made by AddButton.
    popup->m_btnClosePopUp = GameObject::Create("ButtonClose", root)->AddComponent<UIButton>();
    Style::DressCloseButton(popup->m_btnClosePopUp->gameObject(), kPanel);
    Style::Title(root, "RATE GILDRUN", kPanel.y);
    Style::Label(root, "TxtInfo", "Tap a star to rate us", {0.0f, 310.0f, 0.0f}, 46.0f);
    engine::Handle<UIPopUpRateUs> self(popup);
    Style::DressButton(
        *AddButton(root, "ButtonNever", self, [](UIPopUpRateUs& p) { p.OnButtonNever(); }),
        {-210.0f, -430.0f, 0.0f}, {360.0f, 130.0f}, Style::kGrey, "NEVER", 48.0f);
    for (int star = 1; star <= UIPopUpRateUs::kStarButtons; ++star) {
        // Steps of 170 centred on zero: star 1 lands at -340, star 3 at 0 and star 5 at 340.
        const float x = -340.0f + 170.0f * static_cast<float>(star - 1);
        Style::DressButton(*AddButton(root, "ButtonStar" + std::to_string(star), self,
                                      [star](UIPopUpRateUs& p) { p.OnButtonStar(star); }),
                           {x, 160.0f, 0.0f}, {160.0f, 160.0f}, Style::kGold, "\u2605", 96.0f);
    }
    Style::DressButton(
        *AddButton(root, "ButtonCancel", self, [](UIPopUpRateUs& p) { p.OnButtonCancel(); }),
        {210.0f, -430.0f, 0.0f}, {360.0f, 130.0f}, Style::kPurple, "CANCEL", 48.0f);
    Style::DressButton(
        *AddButton(root, "ButtonSubmit", self, [](UIPopUpRateUs& p) { p.OnButtonSubmit(); }),
        {0.0f, -240.0f, 0.0f}, {560.0f, 150.0f}, Style::kGreen, "SUBMIT");

    // The review line: a tap focuses it, typing goes to OnReviewChanged.
    GameObject* review = GameObject::Create("InputReview", root);
    review->transform().SetLocalPosition({0.0f, -30.0f, 0.0f});
    Style::Panel(*review, {800.0f, 140.0f}, Style::kPurpleDark, 40.0f);
    auto* field = review->AddComponent<engine::ui::InputField>();
    field->characterLimit = 200;
    field->placeholder = Style::Label(review, "Placeholder", "Write your feedback...",
                                      glm::vec3(0.0f), 42.0f, Style::kGrey);
    field->textComponent = Style::Label(review, "Text", "", glm::vec3(0.0f), 42.0f);
    field->onValueChanged = [self](const std::string& text) {
        if (UIPopUpRateUs* p = self.Get()) p->OnReviewChanged(text);
    };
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

// Marks the profile as rated although no star was given, the same mark a high rating leaves.
void UIPopUpRateUs::OnButtonNever() {
    ProfileManager::Instance().SetIsRated(true);
    ClosePopUp(true);
}

// Any star is logged and closes the popup. With the limit at 3, stars 4 and 5 also mark the
// profile as rated and ask for the store review, while 3 and below leave that mark as it was.
void UIPopUpRateUs::OnButtonStar(int index) {
    starRate = index;
    Ports::Analytics().LogEvent("popup_rate_rating", {{"id", std::to_string(index)}});
    if (index > kHighRatingAbove) {
        ProfileManager::Instance().SetIsRated(true);
        Ports::Review().RequestReview();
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

// An empty text returns first, so m_rateData keeps what it held. Otherwise the data is packed
// before the popup closes, and the thanks follow as a separate notification.
void UIPopUpRateUs::OnButtonSubmit() {
    if (m_contentReview.empty()) {
        Notify("FAILED", "WRITE_YOUR_FEEDBACK");
        return;
    }
    m_rateData = RateDataModel{starRate, m_contentReview, Today()};
    ClosePopUp(true);
    Notify("SUCCESS", "THANKS_FOR_REVIEW");
    LogEvent("popup_rate_review");
}

}  // namespace Harbix::Gildrun
