#pragma once
// Where a part of a pooled module sat on its template (parent and local pose), so the module's
// next set-up can put back what an earlier use moved away: parts re-parented to the road or
// turned towards something.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Harbix::Gildrun {

struct TemplatePose {
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::GameObject> parent;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    bool IsCaptured() const { return !object.Id().IsNull(); }

    void Capture(engine::GameObject* target) {
        object = target;
        if (!target) return;
        engine::Transform& t = target->transform();
        parent = t.Parent() ? &t.Parent()->gameObject() : nullptr;
        localPosition = t.LocalPosition();
        localRotation = t.LocalRotation();
        localScale = t.LocalScale();
    }

    // Back under its template parent with its template local values; false when it is gone.
    bool Restore() const {
        engine::GameObject* target = object.Get();
        if (!target) return false;
        engine::Transform& t = target->transform();
        engine::GameObject* home = parent.Get();
        engine::Transform* homeTransform = home ? &home->transform() : nullptr;
        if (t.Parent() != homeTransform) t.SetParent(homeTransform, false);
        t.SetLocalPosition(localPosition);
        t.SetLocalRotation(localRotation);
        t.SetLocalScale(localScale);
        return true;
    }
};

}  // namespace Harbix::Gildrun
