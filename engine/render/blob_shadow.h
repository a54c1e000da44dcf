#pragma once
// A soft dark disc on the ground under its object: the cheap shadow of a low-poly world, which
// ties a runner or an item to the road. The renderer lays it flat at groundY under the object's
// position and batches every one of a frame into one draw; it fades as the object rises above
// restHeight (a jump, a collected coin flying off) and is gone fadeHeight higher.
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class BlobShadow : public Component {
  public:
    float radius = 0.5f;  // world units
    float opacity = 0.35f;
    float groundY = 0.0f;     // the world height of the ground it lies on
    float restHeight = 0.0f;  // the object's usual height above the ground
    float fadeHeight = 2.5f;

    std::string_view TypeName() const override { return "BlobShadow"; }
};

}  // namespace engine
