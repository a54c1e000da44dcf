/*
 * Turns the notes of a song into pooled objects that hang under the road and ride towards the
 * runner. The map loader sets BoxCouting to 0, calls InitializeBoxList once, then calls
 * CreateMainQues for the note at that index and moves the index on itself. A spawn takes an item
 * from the pool, converts the note's start time into a local z, picks a lane and ends in
 * SetUpItem. Earlier notes shape later ones: a swing leaves a time window that lifts items, and a
 * rich man leaves a list of note indices to skip. Update periodically sweeps m_listBoxSpawned,
 * which also holds items dropped by other modules.
 */
#include "game/run/box_spawner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/dancing_road.h"
#include "game/road/double_question.h"
#include "game/road/rich_man_run.h"
#include "game/road/saw_behaviour.h"
#include "game/road/swing_behaviour.h"
#include "game/road/thief_behaviour.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

// Looked up at each call rather than kept, so the pool is that of the world current at that
// moment.
engine::ObjectPool& Pool() {
    return engine::World::Current().System<engine::ObjectPool>();
}

}  // namespace

// Must run before the road moves, because it ends by recording the road's starting z. Clearing the
// lists only forgets the handles; nothing is despawned here. Without a reader the reserves are
// skipped and the lists simply grow as needed.
void BoxSpawner::InitializeBoxList() {
    // A fresh process starts counting notes from the first again.
    static const bool registered = [] {
        // The static initialiser runs on the first call only, so later scenes do not register the
        // reset again.
        engine::RegisterStaticReset([] { BoxSpawner::BoxCouting = 0; });
        return true;
    }();
    (void)registered;
    m_listBoxSpawned.clear();
    m_listMoneySpawByRichMan.clear();
    // The lists and the road reach their size during the run, while notes spawn; room for the
    // whole song now keeps that growth out of the frames.
    if (const JsonReader* reader = m_jsonReader.Get()) {
        const std::vector<NoteDataModel>& notes = reader->Data.eventList;
        m_listBoxSpawned.reserve(notes.size());
        // The road carries the spawned notes, the tutorial arrows and the end piece.
        if (engine::GameObject* road = m_parentRoad.Get()) {
            // A road that starts with 3 children and a song of 200 notes reserves 3 + 200 + 10 + 1
            // = 214 places.
            road->transform().ReserveChildren(
                static_cast<std::size_t>(road->transform().ChildCount()) + notes.size() +
                kTutorialArrowCount + 1);
        }
        m_listMoneySpawByRichMan.reserve(static_cast<std::size_t>(std::count_if(
            notes.begin(), notes.end(),
            [](const NoteDataModel& note) { return note.NoteID == SoundType::Monney; })));
    }
    InitPositionParentRoad();
}

// Keeps the road's local z at the start of the run; ParseTimeNoteToZPosition subtracts it from
// every note's position. Calling this once the road has moved would shift all later notes.
void BoxSpawner::InitPositionParentRoad() {
    if (engine::GameObject* road = m_parentRoad.Get()) {
        m_originalRoadPosition = road->transform().LocalPosition().z;
    }
}

// A position off the road (or none at all) would put the item where no runner can reach it.
float BoxSpawner::LanePosition(const NoteDataModel& note, int index) {
    const float x = note.DraggedPosition;
    if (std::isfinite(x) && x >= GildrunConfig::LeftPosLimit && x <= GildrunConfig::RightPosLimit)
        return x;
    // A finite x goes to the limit it overshot, anything else to the middle of the road. NaN needs
    // its own branch because std::clamp would hand it straight back, all its comparisons being
    // false.
    const float clamped =
        std::isfinite(x) ? std::clamp(x, GildrunConfig::LeftPosLimit, GildrunConfig::RightPosLimit)
                         : 0.0f;
    engine::Log::Warning("BoxSpawner: note " + std::to_string(index) + " lies at x " +
                         std::to_string(x) + ", off the road; placed at " +
                         std::to_string(clamped));
    return clamped;
}

// A linear search through indices in any order; SetUpItem keeps the list short by trimming it at
// each rich man.
bool BoxSpawner::IsSkipped(int index) const {
    return std::find(m_listMoneySpawByRichMan.begin(), m_listMoneySpawByRichMan.end(), index) !=
           m_listMoneySpawByRichMan.end();
}

// Gives a z local to the road. The road's z falls by RoadSpeed per second of road time, so the
// item meets the runner when that time equals the bracketed sum. Suppose RoadSpeed 10,
// FirstTimeToPlay 3, half a frame 0.01 and both offsets 0: a note at 5 s lands at 10 * (5 + 3 -
// 0.1 - 0.01) = 78.9. The configured speed is used, not the map loader's own RoadSpeed, which a
// pause sets to 0.
glm::vec3 BoxSpawner::ParseTimeNoteToZPosition(const glm::vec3& randPos,
                                               const NoteDataModel& noteData) const {
    const float halfFrame = 0.5f * engine::Time::DeltaTime() * GildrunConfig::GamePlaySpeed;
    const float runnerZ = m_playerPosition ? m_playerPosition->transform().Position().z : 0.0f;
    const float z =
        GildrunConfig::RoadSpeed *
            (noteData.StartTime + GildrunConfig::FirstTimeToPlay - m_latencyTime - halfFrame) +
        (runnerZ - m_originalRoadPosition);
    return {randPos.x, randPos.y, z};
}

// Reads BoxCouting but never advances it; the caller does that whether or not an item came out, so
// a skipped or failed note is passed over and not tried again.
void BoxSpawner::CreateMainQues(bool isFirstTime, engine::GameObject* parentRoad) {
    JsonReader* reader = m_jsonReader.Get();
    if (!reader) return;
    const std::vector<NoteDataModel>& notes = reader->Data.eventList;
    const int index = BoxCouting;
    if (index < 0 || static_cast<std::size_t>(index) >= notes.size()) return;
    if (IsSkipped(index)) return;
    const NoteDataModel& note = notes[static_cast<std::size_t>(index)];

    const std::size_t kind = ToIndex(note.NoteID);
    if (kind >= SoundTypeCount) return;  // the reader lets no such note through
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Only the rotation of the spawn point lasts; the position is replaced below once the item
    // hangs under the road.
    if (engine::GameObject* origin = m_posCreateBox.Get()) {
        position = origin->transform().Position();
        rotation = origin->transform().Rotation();
    }
    engine::GameObject* item =
        Pool().Spawn(GildrunConfig::ListPropsName[kind], position, rotation, m_parentRoad.Get());
    if (!item) return;  // logged by the pool

    glm::vec3 local = ParseTimeNoteToZPosition(glm::vec3(0.0f), note);
    // Items inside a swing's window hang at zip-line height so they can be collected from it.
    if (note.NoteID != SoundType::Swing && note.StartTime >= m_timeStartInSwing &&
        note.StartTime <= m_timeOutInSwing) {
        // Both ends count: after a swing from 12 to 15 s, a note at 15 is lifted and one at 15.2
        // stays at height 0. The swing itself is left out, since it may fall inside the window of
        // the one before it.
        local.y = GildrunConfig::PositionInSwings;
    }
    local.x = LanePosition(note, index);
    // Has to come before SetUpItem, which reads the local position back for floors, saws and
    // tutorial arrows.
    item->transform().SetLocalPosition(local);
    m_listBoxSpawned.emplace_back(item);
    ++m_notesSpawned;
    SetUpItem(*item, note, index, isFirstTime, parentRoad);
}

// The set-up each special kind needs; a module missing from a template is logged by the pool's
// template check, so a kind without its module just rides the road.
void BoxSpawner::SetUpItem(engine::GameObject& item, const NoteDataModel& note, int index,
                           bool isFirstTime, engine::GameObject* parentRoad) {
    switch (note.NoteID) {
        case SoundType::RectanglePortTrue:
        case SoundType::RectanglePortFalse:
            if (auto* gate = item.GetComponent<DoubleQuestion>()) {
                // Both port kinds share this set-up and differ only in the sign of the second
                // argument.
                gate->SetUp(note.GateTypes, note.NoteID == SoundType::RectanglePortTrue ? 2 : -2);
            }
            m_curentBoxParameter = &item;
            break;
        case SoundType::RichMan:
            if (auto* richMan = item.GetComponent<RichManRun>()) {
                richMan->InitRichMan(note);
                // The reader needs no check here: CreateMainQues returns early without one, and
                // the note itself lives in its list.
                richMan->SetUp(m_parentRoad.Get(), index, m_jsonReader->Data);
                // Indices behind this note are never looked up again (notes spawn in order);
                // without them the list holds each money note at most once and stays within its
                // reserve.
                std::erase_if(m_listMoneySpawByRichMan,
                              [index](int skipped) { return skipped < index; });
                // With the list at {4, 9, 14} and this note at index 10, the trim above leaves
                // {14} before this call adds to it.
                richMan->AppendMoneySpawByRichMan(index, m_jsonReader->Data.eventList,
                                                  m_listMoneySpawByRichMan);
            }
            break;
        case SoundType::DanceFloor:
        case SoundType::DirtyFLoor:
            if (auto* floor = item.GetComponentInChildren<DancingRoad>()) {
                floor->SetUp(note.Value, note.Step, item.transform().LocalPosition().z);
            }
            break;
        case SoundType::Swing:
            if (auto* swing = item.GetComponent<SwingBehaviour>()) {
                const PlayerSwingController* rider = m_swingController.Get();
                const glm::vec3 zipLine = rider ? rider->GetZipLinePos() : glm::vec3(0.0f);
                swing->SetupSwing(zipLine, note.EndTime - note.StartTime, &transform());
            }
            // Set even when the template lacks its swing module. A later swing overwrites the
            // window, so only the latest one lifts items.
            m_timeStartInSwing = note.StartTime;
            m_timeOutInSwing = note.EndTime;
            break;
        case SoundType::Thief:
            if (auto* thief = item.GetComponent<ThiefBehaviour>()) {
                thief->Setup(note.typeOfLine != TypeOfLine::None);
            }
            break;
        case SoundType::SawBlade:
            if (auto* saw = item.GetComponent<SawBehaviour>()) {
                // The last argument is the lane as LanePosition left it, so it is within the road
                // limits even if the note's own x was not.
                saw->Setup(note.typeOfLine != TypeOfLine::None,
                           {note.MinAndMaxRange.x, note.MinAndMaxRange.y},
                           item.transform().LocalPosition().x);
            }
            break;
        case SoundType::Monney:
            if (isFirstTime && m_countOfTutorialArrow < kTutorialArrowCount) {
                engine::GameObject* arrow =
                    Pool().Spawn(GildrunConfig::TutInGame, glm::vec3(0.0f),
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parentRoad);
                if (arrow) {
                    // Copying a local position puts the arrow on the item only while both hang
                    // under the same parent; the map loader passes its road container as
                    // parentRoad.
                    arrow->transform().SetLocalPosition(item.transform().LocalPosition());
                    // Counts arrows that really spawned, so a failed spawn leaves its turn to a
                    // later money note.
                    ++m_countOfTutorialArrow;
                }
            }
            break;
        default:
            break;
    }
}

void BoxSpawner::AddDroppedItem(engine::GameObject* item) {
    if (item) m_listBoxSpawned.emplace_back(item);
}

void BoxSpawner::OnItemDropped(const EventPayload& payload) {
    AddDroppedItem(payload.GetGameObject());
}

void BoxSpawner::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnItemDropped,
                     MakeCallback(this, &BoxSpawner::OnItemDropped));
}

void BoxSpawner::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnItemDropped,
                   MakeCallback(this, &BoxSpawner::OnItemDropped));
}

// Walks from the back so that an erase shifts only entries already visited. An item at exactly -45
// stays, one at -45.1 goes. A handle that no longer leads to an object is dropped from the list
// without touching the pool or the counter.
void BoxSpawner::CheckDisableNote() {
    engine::ObjectPool& pool = Pool();
    for (std::size_t i = m_listBoxSpawned.size(); i-- > 0;) {
        engine::GameObject* item = m_listBoxSpawned[i].Get();
        if (item && item->transform().Position().z >= kDespawnZ) continue;
        if (item) {
            pool.Despawn(item);
            ++m_notesDespawned;
        }
        m_listBoxSpawned.erase(m_listBoxSpawned.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Sweeps whatever the game state is, pauses included. The timer restarts at the full interval, so
// the part of a frame that overshot zero is not carried over.
void BoxSpawner::Update() {
    m_deltaTimeCreateNote -= engine::Time::DeltaTime();
    if (m_deltaTimeCreateNote > 0.0f) return;
    m_deltaTimeCreateNote = kDespawnInterval;
    CheckDisableNote();
}

}  // namespace Harbix::Gildrun
