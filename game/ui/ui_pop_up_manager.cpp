/*
 * Keeps one object per popup name: the first request builds it from its template and later ones
 * show the same object again. CreatePopUp finds or makes the object, plays its entry animation and
 * records whether it asked for a dim; DisablePopUp hides it. Both then place the dim again from
 * what is still active, and both keep the back stack in step. Showing or hiding a popup directly
 * would bypass that bookkeeping. m_listPopUp runs from the most recently requested popup to the
 * oldest.
 */
#include "game/ui/ui_pop_up_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "game/ui/button_back_stack.h"
#include "game/ui/ui_pop_up.h"
#include "game/ui/ui_pop_up_notification.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {

using engine::GameObject;
using engine::Handle;

void UIPopUpManager::Awake() {
    // The initialiser of a function-local static runs once per process, so later Awakes do not
    // register the reset again.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { m_instance.Reset(); });
        return true;
    }();
    (void)resetRegistered;
    m_instance = Handle<UIPopUpManager>(this);

    // A canvas that fits the whole reference on the screen needs no shrink of its own; one that
    // keeps the reference width shrinks popups on screens wider than the reference.
    const auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    if (scaler && scaler->mode == engine::ui::ScaleMode::Fit) {
        m_targetScaleX = 1.0f;
    } else {
        const float screenRatio = static_cast<float>(engine::DeviceInfo::ScreenHeight()) /
                                  static_cast<float>(engine::DeviceInfo::ScreenWidth());
        // Height over width, compared with the reference and capped at 1. If the reference were
        // 1080 x 1920, a 1536 x 2048 screen would give 1.333 / 1.778 = 0.75, and a taller 1080 x
        // 2400 one would stay at 1.
        m_targetScaleX = std::min(screenRatio / (m_targetScreenHeight / m_targetScreenWidth), 1.0f);
    }
    m_targetScale = glm::vec3(m_targetScaleX, m_targetScaleX, 1.0f);
}

void UIPopUpManager::OnDestroy() {
    // Clears only its own registration: an old manager destroyed after a new one has awoken leaves
    // the new one in place.
    if (m_instance.Get() == this) m_instance.Reset();
}

// "UI/Board/Shop" gives "Shop", and a path without a slash is returned whole. Two paths with the
// same last part therefore share one popup. The result is a view into the caller's string and must
// not outlive it.
std::string_view UIPopUpManager::PopUpName(std::string_view resourcesPath) {
    const std::size_t slash = resourcesPath.find_last_of('/');
    return slash == std::string_view::npos ? resourcesPath : resourcesPath.substr(slash + 1);
}

GameObject* UIPopUpManager::CreatePopUp(std::string_view resourcesPath, PopUpAppearType appearType,
                                        float timeAnimationAppear, glm::vec3 newPos, bool keepScale,
                                        bool hasBlackBG, bool isBoardFull) {
    // Checked before the background is touched, so a wrong path does not dim the screen. A popup
    // already in the list passes without its template being looked up.
    if (!FindInList(PopUpName(resourcesPath)) && !engine::Templates::Exists(resourcesPath)) {
        engine::Log::Error("[UI] no popup template \"" + std::string(resourcesPath) + "\"");
        return nullptr;
    }
    GameObject* background = m_objBlackBG.Get();
    if (hasBlackBG && background && !background->ActiveSelf()) background->SetActive(true);

    GameObject* popup = FindOrMakePopUp(resourcesPath, keepScale, isBoardFull);
    if (!popup) {
        // A failing builder must not leave the screen dimmed with nothing on it.
        DisablePopUp(nullptr);
        return nullptr;
    }
    if (appearType != PopUpAppearType::None) {
        PopUpAppear(popup, appearType, timeAnimationAppear, newPos);
    }
    // Taking the old entry out before adding a new one avoids duplicates and lets the latest
    // request decide: a popup shown again without hasBlackBG no longer holds the dim.
    std::erase_if(m_dimmedPopUps, [popup](const Handle<GameObject>& h) {
        const GameObject* o = h.Get();
        return !o || o == popup;
    });
    if (hasBlackBG) m_dimmedPopUps.emplace_back(popup);
    PlaceStackDim();
    return popup;
}

// Puts one tap-blocking dim directly beneath the topmost popup that asked for a dim and has
// another active object below it. With dimmed popups A and B showing, B above A, it goes under B;
// once B closes, A has nothing below it and the dim is hidden.
void UIPopUpManager::PlaceStackDim() {
    const auto dimmed = [this](const GameObject* o) {
        return std::any_of(m_dimmedPopUps.begin(), m_dimmedPopUps.end(),
                           [o](const Handle<GameObject>& h) { return h.Get() == o; });
    };
    // The parents in draw order; a popup over a showing one anywhere below it needs the dim.
    GameObject* over = nullptr;
    bool showingBelow = false;
    for (GameObject* parent : {m_tranParent.Get(), m_tranBoardFull.Get()}) {
        if (!parent) continue;
        for (engine::Transform* child : parent->transform().Children()) {
            GameObject& o = child->gameObject();
            // The dim is a child of these parents too; if it were counted, it would pass for a
            // showing object beneath the popup.
            if (&o == m_stackDim.Get() || !o.ActiveSelf() || o.IsDestroyed()) continue;
            // Tested before showingBelow is set, so the lowest active object never qualifies.
            // Later matches overwrite earlier ones, which leaves the topmost.
            if (showingBelow && dimmed(&o)) over = &o;
            showingBelow = true;
        }
    }
    GameObject* dim = m_stackDim.Get();
    if (!over) {
        if (dim && dim->ActiveSelf()) dim->SetActive(false);
        return;
    }
    if (!dim) {
        dim = GameObject::Create("StackDim", over->transform().Parent()
                                                 ? &over->transform().Parent()->gameObject()
                                                 : nullptr);
        // Far larger than any screen, so it covers whatever the canvas scales to.
        auto* image = dim->AddComponent<engine::ui::Image>();
        image->size = {100000.0f, 100000.0f};
        image->color = UIStyle::kDim;
        image->raycastTarget = true;
        m_stackDim = dim;
    }
    dim->transform().SetParent(over->transform().Parent(), false);
    // Read after SetParent, since moving the dim to this parent can change the sibling order.
    const int at = over->transform().GetSiblingIndex();
    const int from = dim->transform().GetSiblingIndex();
    // Lifting the dim out shifts the siblings above it down by one. With the dim at 1 and the
    // popup at 4, the popup drops to 3, so the dim goes in at 3; with the dim at 6, it goes in at
    // 4 and pushes the popup to 5.
    dim->transform().SetSiblingIndex(from < at ? at - 1 : at);
    if (!dim->ActiveSelf()) dim->SetActive(true);
}

GameObject* UIPopUpManager::FindInList(std::string_view name) {
    // Dead entries go first, so the loop below can dereference each handle without a null check.
    std::erase_if(m_listPopUp, [](const Handle<GameObject>& h) {
        const GameObject* o = h.Get();
        return !o || o->IsDestroyed();
    });
    for (const Handle<GameObject>& h : m_listPopUp) {
        if (h->Name() == name) return h.Get();
    }
    return nullptr;
}

GameObject* UIPopUpManager::FindOrMakePopUp(std::string_view resourcesPath, bool keepScale,
                                            bool isBoardFull) {
    const std::string_view name = PopUpName(resourcesPath);
    GameObject* popup = FindInList(name);
    if (popup) {
        auto it = std::find(m_listPopUp.begin(), m_listPopUp.end(), Handle<GameObject>(popup));
        // Moves the entry to the front and keeps the order of the rest: [A, B, C] becomes [C, A,
        // B] when C is requested. CloseNewestPopUp depends on this order.
        std::rotate(m_listPopUp.begin(), it, it + 1);
    } else {
        GameObject* parent = isBoardFull ? m_tranBoardFull.Get() : m_tranParent.Get();
        if (!parent) {
            engine::Log::Warning("[UI] popup parent not set; " + std::string(name) +
                                 " goes to the scene root");
        }
        popup = engine::Templates::Instantiate(resourcesPath, parent);
        if (!popup) return nullptr;
        // FindInList compares against this name, so it has to be the one PopUpName gives;
        // otherwise the next request would build a second object.
        popup->SetName(std::string(name));
        m_listPopUp.insert(m_listPopUp.begin(), Handle<GameObject>(popup));
        // keepScale and isBoardFull matter only when the object is made; a popup found in the list
        // keeps its parent and its current scale.
        popup->transform().SetLocalScale(keepScale ? glm::vec3(1.0f) : m_targetScale);
    }
    popup->transform().SetAsLastSibling();
    popup->SetActive(true);
    TrackBackKey(*popup, true);
    return popup;
}

void UIPopUpManager::PopUpAppear(GameObject* popup, PopUpAppearType type, float timeAnimation,
                                 glm::vec3 pos) {
    namespace Tweens = engine::Tweens;
    using engine::Ease;
    // A popup asked for again mid-animation starts over from where it is now.
    Tweens::KillTweensOf(popup);
    engine::Transform& t = popup->transform();
    switch (type) {
        case PopUpAppearType::None:
            break;
        case PopUpAppearType::MoveDownToUp:
            // x jumps to 0 and z is kept, so only y is animated.
            t.SetLocalPosition({0.0f, -1000.0f, t.LocalPosition().z});
            Tweens::LocalMoveY(popup, 0.0f, timeAnimation).SetEase(Ease::OutQuad);
            break;
        case PopUpAppearType::MoveUpToDown:
            t.SetLocalPosition({0.0f, 1500.0f, t.LocalPosition().z});
            Tweens::LocalMoveY(popup, 0.0f, timeAnimation).SetEase(Ease::OutQuad);
            break;
        case PopUpAppearType::ScaleSmallToBig: {
            const glm::vec3 scale = t.LocalScale();
            t.SetLocalScale(scale * 0.7f);
            Tweens::Scale(popup, scale, timeAnimation).SetEase(Ease::OutQuad);
            break;
        }
        case PopUpAppearType::ScaleFromButton:
            // pos is a world position here, unlike the local ones above. Both tweens last equally
            // long, so the popup reaches the origin just as it reaches full size.
            t.SetPosition(pos);
            t.SetLocalScale({0.2f, 0.2f, 1.0f});
            Tweens::Scale(popup, m_targetScale, timeAnimation).SetEase(Ease::InOutQuad);
            Tweens::Move(popup, glm::vec3(0.0f), timeAnimation).SetEase(Ease::InOutQuad);
            break;
        default:
            engine::Log::Warning("[UI] unknown popup entry animation " +
                                 std::to_string(static_cast<int>(type)));
            break;
    }
}

// A null or unlisted object hides nothing but still refreshes the dims, which is what CreatePopUp
// needs after a failed build.
void UIPopUpManager::DisablePopUp(GameObject* obj) {
    if (obj && std::find(m_listPopUp.begin(), m_listPopUp.end(), Handle<GameObject>(obj)) !=
                   m_listPopUp.end()) {
        // Closed mid-animation: finish it, so the next plain show is not left half-grown.
        engine::Tweens::KillTweensOf(obj, true);
        obj->SetActive(false);
        TrackBackKey(*obj, false);
    }
    // Comes after SetActive(false), so the popup just closed no longer counts as showing.
    PlaceStackDim();
    // The dim stays while a showing popup asked for it; a panel shown without one (the home
    // panel under a closed settings popup) is left undimmed.
    const bool dimWanted =
        std::any_of(m_dimmedPopUps.begin(), m_dimmedPopUps.end(), [](const Handle<GameObject>& h) {
            const GameObject* o = h.Get();
            // Hidden popups stay in m_dimmedPopUps, so being listed is not enough; the popup must
            // also be active.
            return o && !o->IsDestroyed() && o->ActiveSelf();
        });
    if (dimWanted) return;
    DisableBlackImage();
}

void UIPopUpManager::DisableBlackImage() {
    if (GameObject* background = m_objBlackBG.Get(); background && background->ActiveSelf()) {
        background->SetActive(false);
    }
}

void UIPopUpManager::CreateNotificationPopUp(std::string title, std::string description,
                                             std::function<void()> action) {
    // With no template set, the notification is dropped and its action never runs.
    if (m_prefBoardNotify.empty()) return;
    auto* notification =
        CreatePopUp<UIPopUpNotification>(m_prefBoardNotify, PopUpAppearType::ScaleSmallToBig,
                                         kDefaultAppearTime, glm::vec3(0.0f), true, true, false);
    if (notification)
        notification->SetUp(std::move(title), std::move(description), std::move(action));
}

void UIPopUpManager::PlayButtonSound() {
    if (OnPlayButtonSound) OnPlayButtonSound();
}

bool UIPopUpManager::IsAnyPopupActive() const {
    return std::any_of(m_listPopUp.begin(), m_listPopUp.end(), [](const Handle<GameObject>& h) {
        const GameObject* o = h.Get();
        // Looks at the popup's own flag, unlike CloseNewestPopUp, so one under a hidden parent
        // still counts.
        return o && !o->IsDestroyed() && o->ActiveSelf();
    });
}

void UIPopUpManager::CloseNewestPopUp() {
    for (const Handle<GameObject>& h : m_listPopUp) {
        GameObject* o = h.Get();
        if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        if (UIPopUp* popup = o->GetComponent<UIPopUp>()) {
            // Going through the virtual ClosePopUp lets a derived popup run its own closing steps;
            // the first argument keeps the close silent.
            popup->ClosePopUp(false, true);
        } else {
            DisablePopUp(o);
        }
        return;  // the close may have changed the list
    }
}

void UIPopUpManager::TrackBackKey(GameObject& popupObject, bool shown) {
    ButtonBackStack* stack = ButtonBackStack::Installed();
    UIPopUp* popup = popupObject.GetComponent<UIPopUp>();
    // Without an installed stack, or for an object with no UIPopUp, there is nothing to track.
    if (!stack || !popup) return;
    if (shown) {
        stack->MoveToTop(popup->BackAction());
    } else {
        // BackAction makes a new callback each time, so removal relies on two callbacks for the
        // same popup and method comparing equal.
        stack->RemoveButtonBackAction(popup->BackAction());
    }
}

void UIPopUpManager::LogMissingComponent(const GameObject& popup, std::string_view type) const {
    engine::Log::Error("[UI] popup " + popup.Name() + " has no component " + std::string(type));
}

}  // namespace Harbix::Gildrun
