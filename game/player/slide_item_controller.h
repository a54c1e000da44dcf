#pragma once
// The classic gameplay's score bar: a marker slides from the bar's start to its end as the score
// climbs to the last milestone, three icons light up at their milestones, and every gain sends
// a coin flying from the runner to the marker. In the new gameplay it does nothing.
//
// UI positions are the local positions of the bar's transforms (x along the bar); flying coins
// are parented to this object, the bar.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "game/player/player_tuning.h"

namespace Harbix::Gildrun {

class SlideItemController : public engine::Component {
  public:
    // Entry 0 is the bar's end, entry 1 its start.
    std::array<engine::Handle<engine::GameObject>, 2> m_posStartAndEnd;
    engine::Handle<engine::GameObject> m_slideBarPos;  // the moving marker
    engine::Handle<engine::GameObject> m_currentPos;   // where flying coins set off, on the canvas
    engine::Handle<engine::GameObject> m_mainCanvas;
    engine::Handle<engine::Camera> m_mainCamera;
    engine::Handle<engine::GameObject> m_playerPosition;  // the runner
    engine::Handle<engine::ui::Image> m_imgSlideFull;
    std::vector<engine::Handle<engine::ui::Image>> m_arrayIcon;
    std::vector<std::string> m_arrayItemEnable;   // sprite per icon, reached
    std::vector<std::string> m_arrayItemDisable;  // sprite per icon, not yet
    // Ascending milestones, one per icon; the last one fills the bar.
    std::vector<float> m_arrayPointValue{PlayerTuning::m_arrayPointValue.begin(),
                                         PlayerTuning::m_arrayPointValue.end()};
    engine::Handle<engine::ParticleEffect> m_effectEatMoney;
    bool m_useNewVerGamePlay = false;  // from the remote IDGamePlayVerion (> 0), at Awake
    int m_countPoint = 3;
    float m_distanceSlide = 0.0f;  // bar length: end x - start x

    void InitializeSlide();
    void UpdateScoreValue(int value);
    void CreateCoinFly();

    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override { return "SlideItemController"; }

  private:
    // The runner's place on the canvas, in the canvas's local units. The only place that knows
    // how world, screen and canvas relate.
    glm::vec3 RunnerCanvasPosition() const;
    void ShowIcons(float value);
};

}  // namespace Harbix::Gildrun
