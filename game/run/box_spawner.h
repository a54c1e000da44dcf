#pragma once
// Spawns one note at a time from the object pool onto the road container, at the distance that
// matches its song time, gives the special kinds their set-up, and every 0.5 s returns items
// far behind the runner to the pool.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/base/event_payload.h"
#include "game/content/json_reader.h"
#include "game/player/player_swing_controller.h"

namespace Harbix::Gildrun {

class BoxSpawner : public engine::Component {
  public:
    // Index of the next note to spawn; 0 at scene start.
    static inline int BoxCouting = 0;
    // Items arrive this much before their song time.
    static constexpr float m_latencyTime = 0.1f;
    // World z behind which a spawned item goes back to the pool.
    static constexpr float kDespawnZ = -45.0f;
    static constexpr float kDespawnInterval = 0.5f;
    static constexpr int kTutorialArrowCount = 10;

    // Scene references.
    engine::Handle<engine::GameObject> m_posCreateBox;
    engine::Handle<engine::GameObject> m_parentRoad;
    engine::Handle<engine::GameObject> m_playerPosition;
    // The runner's swing module: where the zip line hangs.
    engine::Handle<PlayerSwingController> m_swingController;
    // The song whose notes are spawned.
    engine::Handle<JsonReader> m_jsonReader;

    engine::Handle<engine::GameObject> m_curentBoxParameter;
    std::vector<engine::Handle<engine::GameObject>> m_listBoxSpawned;
    float m_deltaTimeCreateNote = kDespawnInterval;
    float m_originalRoadPosition = 0.0f;
    // Sized for every money note of the song when the list is initialised: a rich man spawned
    // mid-run adds to it without allocating.
    std::vector<int> m_listMoneySpawByRichMan;
    int m_countOfTutorialArrow = 0;
    // Song seconds of the last swing spawned; none yet.
    float m_timeStartInSwing = -1.0f;
    float m_timeOutInSwing = -1.0f;
    // Notes put on the road and notes given back to the pool in this scene, for run reports.
    int m_notesSpawned = 0;
    int m_notesDespawned = 0;

    // Spawns note BoxCouting of the song (tutorial arrows go under parentRoad).
    void CreateMainQues(bool isFirstTime, engine::GameObject* parentRoad);
    glm::vec3 ParseTimeNoteToZPosition(const glm::vec3& randPos,
                                       const NoteDataModel& noteData) const;
    void CheckDisableNote();
    void InitializeBoxList();
    void InitPositionParentRoad();

    // A module put an item on the road itself (a rich man's drop): swept like the notes.
    void AddDroppedItem(engine::GameObject* item);
    void OnItemDropped(const EventPayload& payload);

    std::string_view TypeName() const override { return "BoxSpawner"; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static float LanePosition(const NoteDataModel& note, int index);
    bool IsSkipped(int index) const;
    void SetUpItem(engine::GameObject& item, const NoteDataModel& note, int index, bool isFirstTime,
                   engine::GameObject* parentRoad);
};

}  // namespace Harbix::Gildrun
