#pragma once
// Lays the visible road plates ahead of the runner and recycles them as they pass behind,
// leaving holes under swings and after the end of the song.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/content/json_reader.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

class RoadController : public engine::Component {
  public:
    // Plates hidden after the song's last plate.
    static constexpr int kEndHoleCount = 14;

    std::vector<engine::Handle<engine::GameObject>> m_arrayPlate;
    engine::Handle<engine::GameObject> m_posCreateRoad;
    float m_roadView = 200.0f;
    engine::Handle<JsonReader> m_jsonReader;
    float MoveSpeed = GildrunConfig::RoadSpeed;
    bool IsMoving = true;
    // Plates also move outside the Playing state.
    bool AlwayMove = false;
    float m_arrayPlateCount = 0.0f;
    // Sequence number of the next plate laid or recycled.
    int m_currentIndexRoad = 0;
    // A plate's sequence number minus this is its key in m_listIndex.
    int m_firsRoadIDInSong = 5;
    float m_totalRoadsDistance = 0.0f;
    // Plate key -> road distance at which the plate begins.
    std::map<int, float> m_listIndex;
    // Plate sequence numbers to hide.
    std::vector<int> m_listIdDisableRoad;

    void InitRoad();
    void InitArrayDisableRoad();
    void MovingObject();
    // Moves a plate that passed behind the runner to the front.
    void GeneratePositionObject(engine::GameObject& panel);

    std::string_view TypeName() const override { return "RoadController"; }
    void Start() override;
    void Update() override;

  private:
    bool IsHole(int sequence) const;
};

}  // namespace Harbix::Gildrun
