#pragma once
// State that lives for the whole process (a game's statics) registers a reset here, so that a
// headless "restart" (end the game as the OS would, launch again) starts as a fresh process does.
#include <functional>

namespace engine {

void RegisterStaticReset(std::function<void()> reset);
void ResetProcessStatics();

}  // namespace engine
