#pragma once
// Gate labels use the engine's world text.
#include "engine/render/text_mesh.h"

namespace Harbix::Gildrun {

using TextMesh = engine::TextMesh;

}  // namespace Harbix::Gildrun
