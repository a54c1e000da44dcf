#pragma once
// The row of numbered balloons over the end road of the throw finale, with the road plates under
// them and the end marker after the last one. The strength and distance upgrades add balloons
// when the row is made; the balloons appear one by one as the end road comes closer, all at once
// when the runner reaches the end trigger, and are armed for the weapon when it is thrown.
//
// A balloon template holds its visible body in a child named "Body", a ParticleEffect (the pop)
// and a ScoreToSprite (its number) somewhere below it; a plate template holds its number display
// as its first child and its renderer on its root.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Harbix::Gildrun {

class ListBallon : public engine::Component {
  public:
    static constexpr float BALLON_SPACING = 9.66f;
    // Local heights of added balloons (under the row), plates (under their parent) and the end
    // marker (under the row).
    static constexpr float BALLON_LOCAL_Y = -3.8f;
    static constexpr float ROAD_LOCAL_Y = -6.88f;
    static constexpr float END_LOCAL_Y = -3.856f;
    static constexpr glm::vec3 ROAD_LOCAL_EULER{-90.0f, 90.0f, 180.0f};
    static constexpr int FIRST_NUMBER = 11;
    // The first balloon shows once the row's parent is this close (world z); each next one
    // REVEAL_STEP later.
    static constexpr float REVEAL_START_Z = 48.0f;
    static constexpr float REVEAL_STEP = 4.0f;
    // Upgrade levels far beyond any reachable one still make a row of bounded size.
    static constexpr int MAX_ADDED_PER_UPGRADE = 300;

    std::vector<engine::Handle<engine::GameObject>> m_listBallon;
    std::vector<engine::Handle<engine::GameObject>> m_listRoad;
    std::vector<engine::Handle<engine::GameObject>> m_gobjlistBallon;
    std::vector<engine::Handle<engine::ParticleEffect>> m_listParticle;
    // The lit colour of each plate.
    std::vector<glm::vec4> m_listMaterial;
    std::vector<engine::Handle<engine::MeshRenderer>> m_listMeshRenderer;
    // Template names: balloons used in turn, and the plate.
    std::vector<std::string> m_prefabsBongBay;
    std::vector<engine::Handle<engine::GameObject>> m_numberRoad;
    std::string m_prefabsRoad;
    engine::Handle<engine::GameObject> m_gobjEnd;
    engine::Handle<engine::GameObject> m_gobjParentRoad;
    bool isStart = false;
    int m_index = 0;
    int m_baseDistane = FIRST_NUMBER;
    int m_numberDistane = FIRST_NUMBER;
    int m_addIndexNew = 0;
    int m_addIndexDistance = 0;

    // Extra balloons for the upgrade levels.
    static int AddedForStrength(int strengthLevel);
    static int AddedForDistance(int distanceLevel);

    // Appends a balloon with its body and pop effect, in road order.
    void AddBallon(engine::GameObject* balloon);
    // Appends a plate with its number display and renderer, lighting up in `litColor`.
    void AddRoad(engine::GameObject* plate, const glm::vec4& litColor);

    // Shows every balloon with its number, every plate and the end marker; ends the reveal.
    void ActiveBallon();
    // Arms every balloon for the weapon.
    void OnSetUpBallon();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string_view TypeName() const override { return "ListBallon"; }

  private:
    void AddUpgradeBallons();
    // A plate from the template after the last one; false when none could be made.
    bool CreateRoad(int index);
    void ShowNumber(engine::GameObject* holder, int number) const;
    float RevealZ() const;

    int m_distanceLevel = 0;
};

}  // namespace Harbix::Gildrun
