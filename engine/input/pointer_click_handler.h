#pragma once
// What a tappable component implements, next to engine::Component:
//
//   class PlayButton : public engine::Component, public engine::PointerClickHandler { ... };
//
// Scripts (and later the UI toolkit's hit testing) deliver clicks through SendPointerClick.
namespace engine {

class GameObject;

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

// Calls OnPointerClick on each active and enabled click-handling component of `object`, in
// component order. Returns how many were called: 0 when the object is inactive in the hierarchy
// or nothing on it handles clicks.
int SendPointerClick(GameObject& object);

}  // namespace engine
