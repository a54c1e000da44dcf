/*
 * Delivers a click in two passes: the first gathers handles to the click-handling components that
 * are active and enabled, the second resolves each handle again just before calling it.
 */
#include "engine/input/pointer_click_handler.h"

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

int SendPointerClick(GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return 0;
    // Collected first: a handler may add or destroy components while it runs.
    std::vector<Handle<Component>> targets;
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && !c->IsDestroyed() &&
            ComponentCast<PointerClickHandler>(c.get())) {
            targets.emplace_back(c.get());
        }
    }
    int called = 0;
    for (const auto& h : targets) {
        Component* c = h.Get();
        // An earlier handler may have disabled or destroyed this one; it is then skipped and not
        // counted.
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
        ComponentCast<PointerClickHandler>(c)->OnPointerClick();
        ++called;
    }
    return called;
}

}  // namespace engine
