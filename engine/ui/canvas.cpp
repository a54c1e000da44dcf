#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"

namespace engine::ui {
namespace {
std::uint64_t g_wakeCounter = 0;
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    const float factor = GetComponent<CanvasScaler>()
                             ? GetComponent<CanvasScaler>()->ScaleFactorFor(screenSize)
                             : scaleFactor;
    return factor > 0.0f ? factor : 1.0f;
}

bool Canvas::IsRoot() const {
    for (const Transform* t = gameObject().transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::Awake() {
    m_wakeSerial = ++g_wakeCounter;
}

// The world's event system keeps the list of canvases that the draw list and taps walk; the
// first canvas brings it into being, so headless worlds get taps without extra set-up.
void Canvas::OnEnable() {
    World::Current().System<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    World* world = World::CurrentOrNull();
    if (EventSystem* events = world ? world->FindSystem<EventSystem>() : nullptr) {
        events->RemoveCanvas(*this);
    }
}

}  // namespace engine::ui
