#pragma once
// Keys the game reads. Back is the phone's back button; desktops map Escape to it.

namespace engine {

enum class Key { Back, Count };

}  // namespace engine
