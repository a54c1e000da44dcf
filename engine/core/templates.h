#pragma once
// Named builders of object trees (what a prefab is elsewhere): "UI/UI_PopUp_Revive",
// "Modul_Money". The registry is process-wide and filled once at start-up; the object pool and
// scene builders instantiate by name.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Templates {
  public:
    // Creates the tree under parent (null: a root of the active scene) and returns its root.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    // A second registration under the same name replaces the first (with a warning).
    static void Register(std::string name, Builder builder);
    // Runs the builder inside a build scope, so Awake sees the fields it set. Null and an error
    // line for an unknown name or a failing builder.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static bool Exists(std::string_view name);
    static void Clear();
};

}  // namespace engine
