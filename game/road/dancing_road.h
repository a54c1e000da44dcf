#pragma once
// The dance floor (adds) and the dirty floor (removes): while the runner is on the floor, each
// marker it passes posts a share of the floor's value; markers passed while off the floor are
// lost. The markers live under the road, so they scroll with it.
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_effect.h"
#include "game/road/track_tuning.h"
#include "game/road/trigger_base.h"

namespace Harbix::Gildrun {

class DancingRoad : public TriggerBase {
  public:
    int Value = TrackTuning::DanceFloorValue;
    int Step = TrackTuning::DanceFloorStep;
    engine::Handle<engine::ParticleEffect> m_effectOnPlayerTrigger;
    bool m_isAdd = true;
    float m_lengthRoad = TrackTuning::FloorLength;

    engine::Handle<engine::GameObject> m_tranPlayer;
    bool m_isStarted = false;
    bool m_isCancer = true;
    int m_currrentID = 0;
    int m_countListPositon = 0;
    std::vector<engine::Handle<engine::GameObject>> m_positionLocation;

    using TriggerBase::SetUp;
    // A note's floor at road z zPos; also what makes a floor from the pool start clean.
    void SetUp(int value, int step, float zPos);
    // Lays out Step markers over the floor, reusing the ones made before.
    void SetUpList(float zPos);
    // A marker's share; 0 without markers.
    int ShareValue() const { return Step > 0 ? Value / Step : 0; }

    void OnTriggerPlayer(engine::GameObject* player) override;
    void CancelTrigger(engine::GameObject* player) override;
    void Update() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "DancingRoad"; }

  private:
    // World z of marker i, or "never reached" for a marker that is gone.
    float MarkerZ(int i) const;

    // Every marker this floor has made, so a reuse lays out the same objects again.
    std::vector<engine::Handle<engine::GameObject>> m_markers;
};

}  // namespace Harbix::Gildrun
