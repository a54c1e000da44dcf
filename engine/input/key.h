#pragma once
// Keys the game reads. Back is the phone's back button; desktops map Escape to it. Backspace and
// Return edit the focused input field.

namespace engine {

enum class Key { Back, Backspace, Return, Count };

}  // namespace engine
