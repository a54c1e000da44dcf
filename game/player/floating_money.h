#pragma once
// "+N" and "-N" over the runner's head for every change of the run's money, shown the way the
// score is (in hundreds): green for a gain, red for a loss, rising and fading over
// kLifeSeconds. The labels are a fixed pool made once at start; when all are showing, the
// oldest is taken again. While the dirty floor drains, its shares add up in one running label
// instead of a stream of small ones.
//
// Lives on an object under a screen canvas. Listens while enabled: "OnUpdateScore" -> one label,
// "onplayerstartdirty" -> the label just shown joins the floor's running one.
#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

class EventPayload;

namespace Harbix::Gildrun {

class FloatingMoney : public engine::Component {
  public:
    static constexpr std::size_t kPoolSize = 8;
    static constexpr float kLifeSeconds = 0.8f;
    // Canvas units a label climbs over its life.
    static constexpr float kRise = 160.0f;
    // The score is shown in hundreds; so is each change.
    static constexpr long long kShownPerPoint = 100;

    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::GameObject> m_runner;
    engine::Handle<engine::ui::Canvas> m_canvas;
    // Where on the runner a label starts: above its head.
    glm::vec3 m_headOffset{0.0f, 2.3f, 0.0f};
    glm::vec4 m_gainColor{0.22f, 0.78f, 0.33f, 1.0f};
    glm::vec4 m_lossColor{0.91f, 0.30f, 0.30f, 1.0f};
    float m_fontSize = 76.0f;

    // Shows a change of `points` (score units) at the runner; zero shows nothing.
    void Show(int points);
    // The label just shown becomes (or joins) the dirty floor's running total.
    void JoinRunningLoss();

    // The pool's labels, for the view and for checks.
    const std::array<engine::Handle<engine::ui::Text>, kPoolSize>& Labels() const {
        return m_labels;
    }
    // The label shown last, or null before the first.
    engine::ui::Text* Newest() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string_view TypeName() const override { return "FloatingMoney"; }

  private:
    struct Slot {
        float age = 0.0f;
        long long amount = 0;  // shown units
        glm::vec2 from{0.0f};  // canvas position at the start of its life
        bool live = false;
    };

    void MakeLabels();
    void Write(std::size_t slot);
    void Place(std::size_t slot);
    glm::vec2 RunnerCanvasPoint(float stagger) const;
    void OnScore(const EventPayload& payload);
    void OnDirty(const EventPayload& payload);

    std::array<engine::Handle<engine::ui::Text>, kPoolSize> m_labels;
    std::array<Slot, kPoolSize> m_slots;
    std::size_t m_next = 0;             // slot the next change takes
    std::size_t m_newest = kPoolSize;   // none yet
    std::size_t m_running = kPoolSize;  // the dirty floor's label, if one is showing
    int m_shown = 0;                    // changes shown, for the sideways stagger
};

}  // namespace Harbix::Gildrun
