/*
 * Keeps a process-wide list of reset callbacks and runs them in registration order; the list
 * survives, so resets can repeat.
 */
#include "engine/core/process_statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetProcessStatics() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
