/*
 * Holds the pending back-key actions in one vector and a process-wide pointer to the stack in use.
 * ButtonBackControl polls the key each frame and hands a press to ExcuteButtonBackAction, which
 * takes the front entry. Pushes, removals and the scene-load clear edit the same vector.
 */
#include "game/ui/button_back_stack.h"

#include <algorithm>
#include <utility>

#include "engine/core/process_statics.h"
#include "engine/input/input.h"

namespace Harbix::Gildrun {
namespace {

ButtonBackStack* g_installed = nullptr;

}  // namespace

ButtonBackStack* ButtonBackStack::Installed() {
    return g_installed;
}

void ButtonBackStack::Install(ButtonBackStack* stack) {
    // The static initialiser registers the reset once, on the first Install; the reset only nulls
    // the pointer and deletes no stack.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { g_installed = nullptr; });
        return true;
    }();
    (void)resetRegistered;
    g_installed = stack;
}

bool ButtonBackStack::Contains(const Action& action) const {
    return std::find(m_executionQueue.begin(), m_executionQueue.end(), action) !=
           m_executionQueue.end();
}

void ButtonBackStack::MoveToTop(Action action) {
    // RemoveButtonBackAction reads an invalid action as "remove the top", so without this check
    // another screen's entry would be lost.
    if (!action.IsValid()) return;
    RemoveButtonBackAction(action);
    AddButtonBackAction(std::move(action));
}

void ButtonBackStack::AddButtonBackAction(Action action) {
    m_executionQueue.insert(m_executionQueue.begin(), std::move(action));
}

void ButtonBackStack::RemoveButtonBackAction(const Action& action) {
    if (!action.IsValid()) {
        if (!m_executionQueue.empty()) m_executionQueue.erase(m_executionQueue.begin());
        return;
    }
    auto it = std::find(m_executionQueue.begin(), m_executionQueue.end(), action);
    if (it != m_executionQueue.end()) m_executionQueue.erase(it);
}

void ButtonBackStack::ExcuteButtonBackAction() {
    if (m_executionQueue.empty()) return;
    // Removed before it runs, so the action may push or remove others.
    const Action top = std::move(m_executionQueue.front());
    m_executionQueue.erase(m_executionQueue.begin());
    // An entry whose receiver is gone still uses up the press; the one below waits for the next.
    if (top.IsReceiverAlive()) top(EventPayload{});
}

void ButtonBackStack::ButtonBackControl() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) ExcuteButtonBackAction();
}

void ButtonBackStack::ResetActionChangeScene(const engine::Scene& /*scene*/) {
    ClearButtonBackAction();
}

}  // namespace Harbix::Gildrun
