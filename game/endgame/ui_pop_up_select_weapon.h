#pragma once
// Counts the run's score up a gauge to pick the finale weapon: money flies into the gauge while
// it fills, passing marks at 50, 70 and 140 uncovers each level and ticks it. At the end a count
// below 50 loses the run; otherwise the weapon class of the count starts the finale.
//
// The run manager opens it and calls SetUpScore right after.
//
// Its template (RegisterTemplate):
//   UI_PopUp_SelectWeapon/Gauge/Fill, Gauge/Shadow0 .. Shadow2, Gauge/Tick0 .. Tick2,
//   UI_PopUp_SelectWeapon/Money/Money0 .. Money29
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/endgame/side_game_tuning.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpSelectWeapon : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpSelectWeapon = "UI/UI_PopUp_SelectWeapon";

    static void RegisterTemplate();

    // Weapon class (TypeOfWeapon value) for a final count of `index` (50 or more).
    static int WeaponClassForCount(int index);

    std::string_view TypeName() const override { return "UIPopUpSelectWeapon"; }

    void OnEnable() override;
    void Update() override;

    void SetUpScore(int score, int star);

    // Set by the template. Flight points are in the popup's own units (local to the money pool).
    engine::Handle<engine::ui::Image> m_imgFill;
    std::array<engine::Handle<engine::ui::Image>, 3> m_listShadow;
    std::array<engine::Handle<engine::GameObject>, 3> m_gobjTick_true;
    std::vector<engine::Handle<engine::GameObject>> m_gobjMoney;
    glm::vec3 m_vtstartPosition{0.0f};
    glm::vec3 m_vtendPosition{0.0f};
    int m_value = 0;
    int m_index = 0;
    int count = 0;
    bool m_isUpdate = true;

  private:
    void Step();
    void FlyMoney();
    void Finish();
    void ResetView();
};

}  // namespace Harbix::Gildrun
