#pragma once
// The short effect sounds of the game's sound events, one per event path.
#include <string>
#include <string_view>
#include <vector>

#include "tools/songgen/synth.h"

namespace songgen {

struct EffectSound {
    std::string_view eventPath;
    StereoBuffer audio;
};

// Every effect path of the sound manager plus the button click, in a fixed order.
const std::vector<std::string_view>& EffectPaths();

// Renders the sound of one event path (an unknown path gives a short blip).
StereoBuffer RenderEffect(std::string_view eventPath);

// The file name under "Sounds/" when no manifest names one: the path's last segment + ".ogg".
std::string DefaultEffectFileName(std::string_view eventPath);

}  // namespace songgen
