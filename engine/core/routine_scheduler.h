#pragma once
// Steps the routines of a world. Internal to the engine: game code uses Component's
// StartCoroutine/StopCoroutine.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();

    // After Update: every wait but the end-of-frame one.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    std::size_t RunningCount() const;

  private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    std::vector<RoutineTask*> m_active;
    std::vector<std::unique_ptr<RoutineTask>> m_storage;
    std::vector<RoutineTask*> m_free;
    std::uint32_t m_nextId = 1;
    int m_passDepth = 0;
};

}  // namespace engine
