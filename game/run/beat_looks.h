#pragma once
// What moves with the music in a run: lights along both road edges that flash on each beat
// (gold on downbeats), the finish line and arch of the end piece, the HUD score's size and a
// small zoom of the drawn picture. Reads the beat clock in LateUpdate, after the camera has
// followed. Built once; per frame it only sets colours, scales and positions of what it holds,
// none of which a collider or the steering reads.
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace Harbix::Gildrun {

class BeatClock;
class MapLoaderController;

class BeatLooks : public engine::Component {
  public:
    // Light spacing along the road, and the stretch they cover ahead of the runner.
    static constexpr float kLightSpacing = 3.0f;
    static constexpr float kLightsBehind = -6.0f;
    static constexpr int kLightsPerSide = 20;
    // Largest zoom of the picture and growth of the score, on a downbeat's peak.
    static constexpr float kCameraZoom = 0.018f;
    static constexpr float kScoreGrowth = 0.2f;
    static constexpr int kMaxFinishParts = 8;

    static constexpr glm::vec4 kLightRest{0.22f, 0.16f, 0.42f, 1.0f};
    static constexpr glm::vec4 kLightBeat{0.35f, 0.95f, 1.0f, 1.0f};
    static constexpr glm::vec4 kLightDownbeat{1.0f, 0.86f, 0.30f, 1.0f};

    engine::Handle<BeatClock> m_clock;
    engine::Handle<MapLoaderController> m_mapLoader;
    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::GameObject> m_score;
    // World z of the runner: the lights scroll past it with the road.
    float m_runnerZ = 0.0f;

    // A light at this x; its place along the road is the next free slot of its side.
    void AddLight(engine::MeshRenderer* light, float x);

    std::string_view TypeName() const override { return "BeatLooks"; }
    void Start() override;
    void LateUpdate() override;

  private:
    struct Light {
        engine::Handle<engine::MeshRenderer> renderer;
        float x = 0.0f;
        float slot = 0.0f;
        float baseHeight = 1.0f;
    };
    struct FinishPart {
        engine::Handle<engine::MeshRenderer> renderer;
        glm::vec4 color{1.0f};
    };

    void DriveLights(float strength, bool downbeat, float roadTravel);
    void FindFinish();
    void DriveFinish(float strength);

    std::vector<Light> m_lights;
    int m_slotsLeft = 0;
    int m_slotsRight = 0;
    std::array<FinishPart, kMaxFinishParts> m_finish{};
    int m_finishCount = 0;
    engine::Handle<engine::GameObject> m_finishPiece;
    glm::vec3 m_scoreScale{1.0f};
    float m_lastStrength = -1.0f;
    bool m_afterEnd = false;
    float m_afterClock = 0.0f;
};

}  // namespace Harbix::Gildrun
