#pragma once
// The first time each kind of road module comes into view, a caption explains it for a moment
// at the top of the screen; it never stops the run. Each kind is explained once ever: the
// preference HxPlayerPrefsDefine::HINT_SEEN_ + kind remembers it. One caption at a time; a kind
// that comes into view while another is showing waits for its next module.
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/road/module_hint.h"

namespace Harbix::Gildrun {

class FirstTimeHints : public engine::Component {
  public:
    static constexpr float kShowSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.3f;
    // Road units ahead of the runner in which a module counts as in view.
    static constexpr float kViewDistance = 45.0f;

    engine::Handle<engine::GameObject> m_runner;
    engine::Handle<engine::GameObject> m_panel;  // shown while a caption is up
    engine::Handle<engine::ui::Text> m_caption;

    bool Seen(ModuleHintKind kind) const { return m_seen[static_cast<std::size_t>(kind)]; }
    // Shows the kind's caption now and remembers it; false when it was already given.
    bool Show(ModuleHintKind kind);

    void Start() override;
    void Update() override;
    std::string_view TypeName() const override { return "FirstTimeHints"; }

  private:
    void Hide();
    void SetAlpha(float alpha);

    std::array<bool, ModuleHintKindCount> m_seen{};
    bool m_allSeen = false;
    float m_left = 0.0f;  // seconds the caption stays up
};

}  // namespace Harbix::Gildrun
