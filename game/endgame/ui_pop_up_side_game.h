#pragma once
// The throw at the end of a won classic run: a needle swings over a half dial of power bands;
// a touch (or the needle stopping by itself) fixes how far the runner throws the weapon, the
// weapon flies down the balloon road, the camera follows it, and the reward popups follow.
//
// The result stage opens it hidden (SetUpDefault, SetUpScore) and shows it with the weapon once
// the finale camera has placed it (SetUpWeapon). One throw per popup: touches after the pick
// start nothing, and a weapon destroyed during the throw only skips its own flight.
//
// Its template (RegisterTemplate):
//   UI_PopUp_SideGame/Content, Content/TxtTap, Content/TxtForce,
//   UI_PopUp_SideGame/Content/Dial/Needle, Dial/Hub, Dial/Band0 .. Band28 (left end to right end)
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/endgame/side_game_tuning.h"
#include "game/rules/gameplay_enums.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpSideGame : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpSideGame = "UI/UI_PopUp_SideGame";

    static void RegisterTemplate();

    // Needle position for ping-pong progress p in [0, 1]: z angle from m_vtLeft to m_vtRight.
    static glm::vec3 NeedleAngles(const glm::vec3& left, const glm::vec3& right, float p);
    // Triangle wave of t between 0 and 1, rising first.
    static float PingPong(double t);
    // Power shown for a needle at `angle` degrees (either 0..360 or -180..180): 0 at the ends,
    // 100 in the middle.
    static int PowerPercent(float angle);
    // Force level 1..15 for a needle at `angle` degrees; 0 beyond either end.
    static int ForceLevel(float angle);
    // Entry of forceDefault a throw at `level` uses.
    static int ForceIndex(TypeOfWeapon type, int level, int baseStrength);

    std::string_view TypeName() const override { return "UIPopUpSideGame"; }

    void OnEnable() override;
    void Update() override;

    void SetUpDefault(int idWeapon);
    void SetUpScore(int score, int star);
    void SetUpWeapon(engine::GameObject* weapon);

    // The force has been fixed and the throw has started.
    bool HasPicked() const { return m_isPicked; }

    // Set by the template.
    engine::Handle<engine::GameObject> m_gobjContent;
    engine::Handle<engine::GameObject> m_rectClockWise;
    engine::Handle<engine::ui::Text> m_txtForce;
    float m_speed = SideGameTuning::kNeedleSpeed;
    float m_time = SideGameTuning::kBaseThrowTime;
    float m_force = 0.0f;
    TypeOfWeapon typeOfWeapon = TypeOfWeapon::Broke;
    std::vector<float> forceDefault = SideGameTuning::ForceDefaults();
    engine::AnimationCurve ease = SideGameTuning::FlightEase();
    bool m_isSpin = false;
    glm::vec3 m_vtRight{0.0f, 0.0f, SideGameTuning::kNeedleLimit};
    glm::vec3 m_vtLeft{0.0f, 0.0f, -SideGameTuning::kNeedleLimit};
    int m_idWeapon = 0;
    engine::Handle<engine::GameObject> m_objThrow;
    int m_playerScore = 0;
    int m_baseStrength = 0;
    float m_timeAutoPick = SideGameTuning::kTimeAutoPick;

  private:
    void ReadBaseStrength();
    void GrowForces();
    void ShowPercent(float angle);
    void SetForce();
    // Fixes the force and starts the throw; `how` is "auto" or "manual".
    void Pick(std::string_view how);
    engine::Routine IEThrow();
    void Release(engine::GameObject& weapon);

    bool m_isPicked = false;
    // The primary pointer has been up since the needle began to swing.
    bool m_isPointerLifted = false;
    int m_shownPercent = -1;
};

}  // namespace Harbix::Gildrun
