/*
 * Spawns a row of plates as children of this object, slides the object toward the runner and moves
 * plates that fall behind to the front. Plates are numbered in the order they are laid or
 * recycled. InitRoad must fill the plates and their distance table before InitArrayDisableRoad
 * turns swing times and the song length into a list of numbers to hide. Update then drives
 * MovingObject, which hands passed plates to GeneratePositionObject, where that list is consulted.
 */
#include "game/run/road_controller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "game/rules/main_game_state.h"
#include "game/run/run_song.h"

namespace Harbix::Gildrun {

void RoadController::Start() {
    // Set before InitRoad, because the swing holes are worked out from MoveSpeed.
    MoveSpeed = GildrunConfig::RoadSpeed;
    InitRoad();
}

void RoadController::InitRoad() {
    engine::ObjectPool& pool = engine::World::Current().System<engine::ObjectPool>();
    const int count = static_cast<int>(std::trunc(m_roadView / GildrunConfig::DistanceEachRoad));
    const float height = m_posCreateRoad ? m_posCreateRoad->transform().Position().y : 0.0f;
    const auto plateName = GildrunConfig::RoadName[GildrunConfig::IdRoad];
    m_arrayPlate.clear();
    m_arrayPlate.reserve(static_cast<std::size_t>(count));
    m_listIndex.clear();
    m_listIdDisableRoad.clear();
    for (int k = 0; k < count; ++k) {
        const glm::vec3 position{0.0f, height,
                                 GildrunConfig::BackPositionLimitTree +
                                     GildrunConfig::DistanceEachRoad * static_cast<float>(k + 1)};
        engine::GameObject* plate =
            pool.Spawn(plateName, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
        if (plate) m_arrayPlate.emplace_back(plate);
        m_listIndex[k] = GildrunConfig::DistanceEachRoad * static_cast<float>(k);
        m_currentIndexRoad = k + 1;
    }
    m_arrayPlateCount = static_cast<float>(count);
    InitArrayDisableRoad();
}

void RoadController::InitArrayDisableRoad() {
    const JsonReader* reader = m_jsonReader.Get();
    // Without notes the hole list stays empty, so plates recycle with no gap and no end.
    if (!reader || reader->Data.eventList.empty()) return;
    const std::vector<NoteDataModel>& notes = reader->Data.eventList;
    const float step = GildrunConfig::DistanceEachRoad;

    // The reader drops notes after the end of the run; the bound holds whatever filled Data.
    float lastTime = notes.back().StartTime;
    // Written as a negated comparison because every comparison with NaN is false, so NaN ends up
    // as 0 here too.
    if (!(lastTime >= 0.0f)) lastTime = 0.0f;  // NaN too
    // Caps the time that sizes the table below, so a stray huge note time can't overflow the int
    // conversion or grow the map without limit.
    lastTime = std::min(lastTime, JsonReader::LatestNoteTime(0.0f));
    m_totalRoadsDistance = GildrunConfig::RoadSpeed * lastTime;
    const int laid = static_cast<int>(m_listIndex.size());
    const int songPlates = static_cast<int>(std::trunc(m_totalRoadsDistance / step));
    for (int key = laid; key < laid + songPlates; ++key) {
        m_listIndex[key] = step * static_cast<float>(key);
    }

    // No plates under a swing's zip line.
    const int keys = static_cast<int>(m_listIndex.size());
    for (const NoteDataModel& note : notes) {
        if (note.NoteID != SoundType::Swing) continue;
        // Stopping m_firsRoadIDInSong keys early keeps k + 1 inside the table; operator[] on a map
        // would insert a missing key.
        for (int k = 0; k < keys - m_firsRoadIDInSong; ++k) {
            // A plate counts only if it lies wholly between one second after the swing's start and
            // its end: for a swing from 10 s to 14 s, the road of seconds 11 to 14. With the
            // offset of 5, key 20 hides plate 25.
            if (m_listIndex[k] > (note.StartTime + 1.0f) * MoveSpeed &&
                m_listIndex[k + 1] < note.EndTime * MoveSpeed) {
                const int sequence = k + m_firsRoadIDInSong;
                m_listIdDisableRoad.push_back(sequence);
                // Plates already laid are switched off here, since the hole list is otherwise read
                // only on recycling.
                if (sequence < static_cast<int>(m_arrayPlate.size())) {
                    if (engine::GameObject* plate =
                            m_arrayPlate[static_cast<std::size_t>(sequence)].Get()) {
                        plate->SetActive(false);
                    }
                }
            }
        }
    }

    // The road ends after the song.
    const float length = RunSong::LengthForRun(notes);
    // If the song covers 100 whole plates, last is 102 and the hidden numbers run from 107 to 120.
    const int last = static_cast<int>(std::trunc(length * GildrunConfig::RoadSpeed / step)) + 2;
    for (int i = 0; i < kEndHoleCount; ++i) {
        m_listIdDisableRoad.push_back(last + m_firsRoadIDInSong + i);
    }
}

bool RoadController::IsHole(int sequence) const {
    return std::find(m_listIdDisableRoad.begin(), m_listIdDisableRoad.end(), sequence) !=
           m_listIdDisableRoad.end();
}

void RoadController::GeneratePositionObject(engine::GameObject& panel) {
    glm::vec3 local = panel.transform().LocalPosition();
    // Adding the row's full length, instead of setting a fixed position, keeps the overshoot of
    // this frame and so the even spacing.
    local.z += m_arrayPlateCount * GildrunConfig::DistanceEachRoad;
    panel.transform().SetLocalPosition(local);
    panel.SetActive(!IsHole(m_currentIndexRoad));
    ++m_currentIndexRoad;
}

void RoadController::MovingObject() {
    glm::vec3 position = transform().Position();
    position.z -= engine::Time::DeltaTime() * MoveSpeed * GildrunConfig::GamePlaySpeed;
    transform().SetPosition(position);
    for (const auto& handle : m_arrayPlate) {
        engine::GameObject* plate = handle.Get();
        if (plate && plate->transform().Position().z < GildrunConfig::BackPositionLimitTree) {
            GeneratePositionObject(*plate);
        }
    }
}

void RoadController::Update() {
    if (!IsMoving) return;
    if (MainGameState::MainGamePlayState != GameState::Playing && !AlwayMove) return;
    MovingObject();
}

}  // namespace Harbix::Gildrun
