#pragma once
// The scene's popup manager: shows popups from their templates, reuses a hidden instance by
// name, keeps the dimming background behind them and plays their entry animations. One object
// of each scene that shows popups carries it; it is not carried across scene loads.
//
//   auto* setting = UIPopUpManager::Instance()->CreatePopUp<UIPopUpSetting>(
//       "UI/UI_PopUp_Setting", PopUpAppearType::None, 0.4f, {}, true, false);
//
// A popup is named after the last segment of its template path ("UI_PopUp_Setting"), so that it
// can be found by object path; two templates with that same name share one instance.
//
// A shown popup's back entry (UIPopUp::BackAction) is on the back stack until it is hidden.
//
// Popups draw in the order they were last asked for, each above the ones before it. The dimming
// background lies under all of them; a popup that asks for it while other popups are showing
// (settings over the home panel) also gets a dim of its own right beneath it ("StackDim", in
// its parent), so the popup reads as above the panels it covers and they take no taps.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/pop_up_appear_type.h"

namespace Harbix::Gildrun {

class UIPopUpManager : public engine::Component {
  public:
    static constexpr float m_targetScreenHeight = 1920.0f;
    static constexpr float m_targetScreenWidth = 1080.0f;
    static constexpr float kDefaultAppearTime = 0.4f;

    // The current manager, or null when the scene has none.
    static UIPopUpManager* Instance() { return m_instance.Get(); }

    std::string_view TypeName() const override { return "UIPopUpManager"; }
    void Awake() override;
    void OnDestroy() override;

    // Null (and an error line) when the path names no template or the instance lacks T; the
    // background is not shown for a popup that could not be made.
    engine::GameObject* CreatePopUp(std::string_view resourcesPath,
                                    PopUpAppearType appearType = PopUpAppearType::None,
                                    float timeAnimationAppear = kDefaultAppearTime,
                                    glm::vec3 newPos = glm::vec3(0.0f), bool keepScale = true,
                                    bool hasBlackBG = true, bool isBoardFull = false);
    template <class T>
    T* CreatePopUp(std::string_view resourcesPath,
                   PopUpAppearType appearType = PopUpAppearType::None,
                   float timeAnimationAppear = kDefaultAppearTime,
                   glm::vec3 newPos = glm::vec3(0.0f), bool keepScale = true,
                   bool hasBlackBG = true, bool isBoardFull = false);

    void DisablePopUp(engine::GameObject* obj);
    void DisableBlackImage();
    void CreateNotificationPopUp(std::string title, std::string description,
                                 std::function<void()> action = {});
    void PlayButtonSound();
    bool IsAnyPopupActive() const;
    void CloseNewestPopUp();

    // Every instance made so far, the most recently requested first.
    const std::vector<engine::Handle<engine::GameObject>>& PopUps() const { return m_listPopUp; }
    static std::string_view PopUpName(std::string_view resourcesPath);

    // Set by the scene.
    engine::Handle<engine::GameObject> PopupCanvas;
    std::function<void()> OnPlayButtonSound;
    engine::Handle<engine::GameObject> m_objBlackBG;
    engine::Handle<engine::GameObject> m_tranParent;
    engine::Handle<engine::GameObject> m_tranBoardFull;
    std::string m_prefBoardNotify;  // template path of the notification popup

    // Scale of popups that do not keep their own: narrower-than-reference screens shrink them.
    float m_targetScaleX = 1.0f;
    glm::vec3 m_targetScale{1.0f};

  private:
    engine::GameObject* FindOrMakePopUp(std::string_view resourcesPath, bool keepScale,
                                        bool isBoardFull);
    engine::GameObject* FindInList(std::string_view name);
    void PopUpAppear(engine::GameObject* popup, PopUpAppearType type, float timeAnimation,
                     glm::vec3 pos);
    void LogMissingComponent(const engine::GameObject& popup, std::string_view type) const;
    // The back key reaches the newest shown popup first (ButtonBackStack).
    void TrackBackKey(engine::GameObject& popupObject, bool shown);
    // Shows the stack dim beneath the newest showing popup that asked for a dim over other
    // showing popups, or hides it.
    void PlaceStackDim();

    std::vector<engine::Handle<engine::GameObject>> m_listPopUp;
    // The popups whose latest showing asked for the dimming background.
    std::vector<engine::Handle<engine::GameObject>> m_dimmedPopUps;
    engine::Handle<engine::GameObject> m_stackDim;  // made the first time it is needed

    static inline engine::Handle<UIPopUpManager> m_instance;
};

template <class T>
T* UIPopUpManager::CreatePopUp(std::string_view resourcesPath, PopUpAppearType appearType,
                               float timeAnimationAppear, glm::vec3 newPos, bool keepScale,
                               bool hasBlackBG, bool isBoardFull) {
    engine::GameObject* popup = CreatePopUp(resourcesPath, appearType, timeAnimationAppear, newPos,
                                            keepScale, hasBlackBG, isBoardFull);
    if (!popup) return nullptr;
    T* component = popup->GetComponent<T>();
    if (!component) LogMissingComponent(*popup, typeid(T).name());
    return component;
}

}  // namespace Harbix::Gildrun
