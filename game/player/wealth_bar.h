#pragma once
// The wealth bar of the HUD: how far the run's money has come through the current wealth band,
// between the icon of the band's look and the icon of the look it leads to, with both names
// on the bar ("BROKE > DECENT"). It follows the score manager, so it always shows the new score,
// and it lives on the screen canvas, so it never hides the road.
//
// The view's children are shown from the run's start ("ondisablehandtutorial") until the
// finale's camera takes over ("onsetcameraendgame").
#include <array>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_score_manager.h"
#include "game/rules/gameplay_enums.h"

class EventPayload;

namespace Harbix::Gildrun {

class WealthBar : public engine::Component {
  public:
    engine::Handle<PlayerScoreManager> m_score;
    engine::Handle<engine::GameObject> m_view;  // hidden until the run starts
    engine::Handle<engine::ui::Image> m_fill;   // horizontal fill
    engine::Handle<engine::ui::Text> m_caption;
    engine::Handle<engine::ui::Image> m_fromIcon;
    engine::Handle<engine::ui::Text> m_fromGlyph;
    engine::Handle<engine::ui::Image> m_toIcon;
    engine::Handle<engine::ui::Text> m_toGlyph;
    // One per wealth band, in band order: the colour of the band's look.
    std::array<glm::vec4, PlayerStateCount> m_lookColors{};

    // The band's name as the bar writes it; "BILLIONAIRE" for the band above the last.
    static std::string_view BandName(int band);
    // The share (0..1) of the current band the score has covered.
    float Progress() const { return m_progress; }

    void Refresh();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "WealthBar"; }

  private:
    void OnScore(const EventPayload& payload);
    void OnStartRun(const EventPayload& payload);
    void OnEndRun(const EventPayload& payload);

    float m_progress = 0.0f;
    int m_shownBand = -1;
};

}  // namespace Harbix::Gildrun
